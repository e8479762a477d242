// The widget builder: the distinct values picker filtering 5,000 values on
// each keystroke, the list redrawn (target: at most 16 ms); and the builder
// opened on a saved widget, up to its painted dialog (target: at most 150 ms).
// Offscreen, no server: the preview's and the picker's requests fail aside.
#include "bench_main.h"
#include "pages/stat/stat_dashboards/widget_builder_dialog.h"
#include "pages/stat/stat_dashboards/widget_pickers.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>

#include <benchmark/benchmark.h>

namespace zavo {
namespace {

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_FilterDistinctValuesPerKeystroke(benchmark::State &state)
{
    WidgetDistinctValuesPicker picker(QStringLiteral("sal_detail"), QStringLiteral("product.code"), {});
    picker.show();
    settle(300); // the request without a server fails first
    QStringList values;
    for (int i = 0; i < 5000; ++i)
        values.append(QStringLiteral("PRD%1-%2").arg(i, 5, 10, QLatin1Char('0')).arg(i % 37 ? "Famille" : "Autre"));
    picker.setValues(values, std::nullopt);
    picker.toggle(values[42]);
    picker.toggle(values[4000]);
    static const char *const typed[] = {"p", "pr", "prd", "prd0", "prd01", "prd0", "prd", "pr", "p", ""};
    QImage image(picker.size(), QImage::Format_ARGB32_Premultiplied);
    int keystroke = 0;
    for (auto _ : state) {
        picker.setSearch(QString::fromLatin1(typed[keystroke++ % 10]));
        picker.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("5,000 values, search and list repainted");
}
BENCHMARK(BM_FilterDistinctValuesPerKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

StatWidget savedWidget()
{
    StatWidget widget;
    widget.id = 41;
    widget.widgetType = QStringLiteral("bar");
    widget.title = QStringLiteral("Montant moyen par famille");
    widget.tableSlug = QStringLiteral("sal_detail");
    widget.groupBy = {QStringLiteral("lot.product.code"), QStringLiteral("warehouse.name")};
    widget.valueFields = QList<StatField>{StatField{QStringLiteral("total_excl_tax"), "avg", std::nullopt, std::nullopt},
                                          StatField{std::nullopt, "count", std::nullopt, std::nullopt}};
    widget.filters = QList<StatFilter>{StatFilter{QStringLiteral("product.code"), QStringLiteral("in"),
                                                  QStringList{QStringLiteral("BOEU01"), QStringLiteral("VOLA02")}}};
    widget.colSpan = 4;
    widget.rowSpan = 2;
    return widget;
}

void BM_OpenBuilderOnSavedWidget(benchmark::State &state)
{
    const StatWidget widget = savedWidget();
    QImage image(QSize(1500, 850), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto *dialog = new WidgetBuilderDialog({}, widget, {}, StatDateRange{});
        dialog->resize(1500, 850);
        dialog->show();
        QApplication::processEvents();
        dialog->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        state.PauseTiming();
        delete dialog;
        settle(5);
        state.ResumeTiming();
    }
    state.SetLabel("bar of two groupings, two measures and a filter, painted");
}
BENCHMARK(BM_OpenBuilderOnSavedWidget)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zavo::ZavoTheme::apply(zavo::ThemeMode::light);
    return zavo::bench::runBenchmarks(argc, argv);
}
