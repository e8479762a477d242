// The details view of a large stock-take: 10,000 lines of two count entries
// each, their three sums computed, shown in the expansion list and the
// window painted; then the paint alone, and one line opened on its entries.
// Offscreen, 1920x1080, without a server: the lines are handed to the view
// as a load answers them.
#include "bench_main.h"
#include "components/data_list/paginator/zavo_expansion_data_list.h"
#include "pages/inventory/views/inventory_details_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace zavo {
namespace {

constexpr int kLines = 10000;

QList<InventoryDetail> benchLines()
{
    QList<InventoryDetail> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        InventoryDetail line;
        line.id = i + 1;
        line.productCode = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
        line.label1 = QStringLiteral("Article d'inventaire %1").arg(i);
        line.theoreticalBox = i % 7;
        line.theoreticalUnit = 6.0 * (i % 7);
        line.theoreticalWeight = 2.5 * (i % 7);
        for (int m = 0; m < 2; ++m) {
            InventoryMovement movement;
            movement.id = 2 * i + m + 1;
            movement.entryDate = ZavoDateTime::local(2026, 12, 18);
            movement.box = (i + m) % 4;
            movement.unit = 6.0 * ((i + m) % 4);
            movement.weight = 2.5 * ((i + m) % 4);
            line.movements.append(movement);
        }
        lines.append(line);
    }
    return lines;
}

struct DetailsWindow
{
    DetailsWindow()
    {
        window.resize(1920, 1080);
        auto *layout = new QVBoxLayout(&window);
        Inventory inventory;
        inventory.id = 1;
        view = new InventoryDetailsView(inventory);
        layout->addWidget(view);
        window.show();
        // The view's own load finds no server here and shows nothing.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 200)
            QCoreApplication::processEvents();
    }
    QWidget window;
    InventoryDetailsView *view = nullptr;
};

void BM_DetailsOf10000LinesShownAndPainted(benchmark::State &state)
{
    const QList<InventoryDetail> lines = benchLines();
    DetailsWindow details;
    for (auto _ : state) {
        details.view->showLines(lines);
        details.window.repaint();
        if (details.view->list()->rowCount() != kLines) {
            state.SkipWithError("the view lost lines");
            break;
        }
    }
    state.counters["lines"] = kLines;
}
BENCHMARK(BM_DetailsOf10000LinesShownAndPainted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_DetailsOf10000LinesPainted(benchmark::State &state)
{
    DetailsWindow details;
    details.view->showLines(benchLines());
    for (auto _ : state)
        details.window.repaint();
}
BENCHMARK(BM_DetailsOf10000LinesPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DetailsLineOpenedOnItsEntries(benchmark::State &state)
{
    DetailsWindow details;
    details.view->showLines(benchLines());
    auto *list = details.view->list();
    for (auto _ : state) {
        list->setExpanded(0, true);
        details.window.repaint();
        list->setExpanded(0, false);
    }
}
BENCHMARK(BM_DetailsLineOpenedOnItsEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
