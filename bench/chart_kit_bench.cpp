// The chart kit under load: a bar chart of 500 entries and 3 series painted
// into a 1600x600 image (target: at most 16 ms), and a statistics table of
// 2,000 rows sorted by label and by value (target: at most 20 ms). Offscreen.
#include "bench_main.h"
#include "widgets/charts/zavo_bar_chart.h"
#include "widgets/charts/zavo_stat_table.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace zavo {
namespace {

QList<ZavoBarChartEntry> benchEntries(int count)
{
    QList<ZavoBarChartEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.append({QStringLiteral("Produit %1").arg(i), {1000.0 + (i * 37) % 900, 400.0 + (i * 13) % 300, double((i * 7) % 120)}});
    return entries;
}

void BM_BarChartPaint(benchmark::State &state)
{
    const QList<ZavoBarChartSeries> series{{QStringLiteral("Ventes"), QColor(0x3B82F6)},
                                           {QStringLiteral("Marge"), QColor(0x10B981)},
                                           {QStringLiteral("Colis"), QColor(0xF59E0B)}};
    ZavoBarChart chart(benchEntries(int(state.range(0))), series);
    chart.resize(1600, 600);
    // Past the entry transition: the bars at their full height.
    while (chart.isAnimating())
        QApplication::processEvents();
    QImage target(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::white);
        chart.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_BarChartPaint)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StatTableSort(benchmark::State &state)
{
    QList<ZavoStatTableRow> rows;
    for (int i = 0; i < state.range(0); ++i)
        rows.append({QStringLiteral("Article %1").arg((i * 7919) % 100000), {double((i * 104729) % 50000) / 7}});
    ZavoStatTable table(rows);
    table.resize(600, 400);
    for (auto _ : state) {
        table.tapHeader(ZavoStatTable::SortColumn::label); // by label
        table.tapHeader(ZavoStatTable::SortColumn::value); // by value
        benchmark::DoNotOptimize(table.shownRows().constData());
    }
    state.SetLabel("two sorts per iteration");
}
BENCHMARK(BM_StatTableSort)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
