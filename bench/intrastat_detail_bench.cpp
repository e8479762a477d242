// The goods-trade declaration page with 2,000 lines of three products each,
// every line open (opened before the declaration arrives, as when it is
// loaded again): the declaration loaded into the page until the rows are
// built and the window painted, then a repaint alone. Offscreen, 1920x1080.
// The target is 150 ms for the load to the painted frame.
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "pages/intrastat/intrastat_detail_page.h"

#include "bench_main.h"
#include "bench_wait.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace zavo {
namespace {

constexpr int kLines = 2000;
constexpr int kProductsPerLine = 3;

IntrastatEntity bigDeclaration()
{
    IntrastatEntity declaration;
    declaration.id = 1;
    declaration.periodYear = 2026;
    declaration.periodMonth = 11;
    declaration.flow = QStringLiteral("D");
    declaration.status = QStringLiteral("DRAFT");
    const QString codes[] = {QStringLiteral("OEUF01"), QStringLiteral("BOEU03"), QStringLiteral("VOLA01")};
    qint64 id = 100;
    for (int i = 0; i < kLines; ++i) {
        IntrastatLine line;
        line.id = ++id;
        line.itemNumber = i + 1;
        line.cn8Code = i % 2 ? QStringLiteral("04072100") : QStringLiteral("02013000");
        line.partnerCountryCode = i % 3 ? QStringLiteral("BE") : QStringLiteral("DE");
        line.partnerVat = QStringLiteral("BE04000%1").arg(i, 5, 10, QLatin1Char('0'));
        line.supplementaryUnit = i % 2 ? QStringLiteral("p/st") : QString();
        line.documentCount = 2;
        for (int p = 0; p < kProductsPerLine; ++p) {
            IntrastatLineProduct product;
            product.id = ++id;
            product.productCode = codes[p];
            product.productLabel = QStringLiteral("Produit de démonstration %1").arg(p);
            product.box = p + 1;
            product.unit = 12 * (p + 1);
            product.weight = 4.5 * (p + 1);
            product.invoicedAmount = 20.5 * (p + 1);
            product.documentCount = 1;
            line.netMass += product.weight;
            line.invoicedAmount += product.invoicedAmount;
            line.products.append(product);
        }
        declaration.lines.append(line);
    }
    return declaration;
}

struct BenchPage
{
    BenchPage()
    {
        window.resize(1920, 1080);
        auto *layout = new QVBoxLayout(&window);
        page = new IntrastatDetailPage(2026, 11, QStringLiteral("D"), &window);
        layout->addWidget(page);
        window.show();
        QApplication::processEvents();
        // Every line is open before the declaration arrives, as when it is opened again.
        QSet<qint64> allLines;
        for (const IntrastatLine &line : declaration.lines)
            allLines.insert(line.id);
        page->expandLines(allLines);
    }
    void loadAndPaint()
    {
        page->loadFromDto(declaration);
        bench::spinUntil([this] { return !page->list()->isLoading(); });
        page->list()->table()->viewport()->repaint();
    }

    IntrastatEntity declaration = bigDeclaration();
    QWidget window;
    IntrastatDetailPage *page = nullptr;
};

void BM_AllLinesOpenLoadedToPaintedFrame(benchmark::State &state)
{
    BenchPage bench;
    for (auto _ : state)
        bench.loadAndPaint();
    state.counters["rows"] = bench.page->list()->model()->rowCount();
    state.counters["target_ms"] = 150;
}
BENCHMARK(BM_AllLinesOpenLoadedToPaintedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AllLinesOpenRepaint(benchmark::State &state)
{
    BenchPage bench;
    bench.loadAndPaint();
    for (auto _ : state)
        bench.page->list()->table()->viewport()->repaint();
    state.counters["rows"] = bench.page->list()->model()->rowCount();
}
BENCHMARK(BM_AllLinesOpenRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
