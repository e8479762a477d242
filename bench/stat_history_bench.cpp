// The sales history page holding a history of 5,000 lines in 300 groups: one
// keystroke in its search field until the table, the key figures and the pies
// are repainted. "sa" keeps every group and "sau" about a third of them, so
// each keystroke (a letter typed, then taken back) changes the shown groups;
// the one that brings back all 300 is the slowest. Offscreen, 1920x1080.
#include "bench_main.h"
#include "pages/stat/reports/product_history_page.h"
#include "pages/stat/reports/product_history_side.h"

#include "components/data_list/paginator/zavo_expansion_data_list.h"
#include "components/zavo_line_edit.h"
#include "widgets/charts/zavo_pie_chart.h"
#include "components/zavo_text_form.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace zavo {
namespace {

constexpr int kGroups = 300;
constexpr int kLines = 5000;

QList<HistoryGroup> benchGroups()
{
    StatProductSaleHistory history;
    int made = 0;
    for (int g = 0; g < kGroups; ++g) {
        StatProductSaleHistoryGroup group;
        group.code = QStringLiteral("P%1").arg(g, 5, 10, QLatin1Char('0'));
        group.label = g % 7 ? QStringLiteral("Filet de cabillaud %1").arg(g) : QStringLiteral("Saumon fumé %1").arg(g);
        group.complement = g % 3 ? QString() : QStringLiteral("Origine Norvège");
        const int lines = (kLines - made) / (kGroups - g);
        for (int i = 0; i < lines; ++i, ++made) {
            StatProductSaleHistoryLine line;
            line.productCode = group.code;
            line.productLabel1 = group.label;
            line.productFamilyName = QStringLiteral("Famille %1").arg(made % 40);
            line.customerCode = QStringLiteral("C%1").arg(made % 120, 4, 10, QLatin1Char('0'));
            line.customerName = made % 97 == 0  ? QStringLiteral("Saumonerie %1").arg(made % 120)
                                : made % 5 == 0 ? QStringLiteral("Salaisons %1").arg(made % 120)
                                                : QStringLiteral("Restaurant %1").arg(made % 120);
            line.lot = QStringLiteral("L%1").arg(made);
            line.header = QStringLiteral("BL%1").arg(made / 5);
            line.deliveryDate = ZavoDateTime::local(2026, 3, 1 + made % 28);
            line.saleUnit.baseUnit = QStringLiteral("W");
            line.box = 1 + made % 4;
            line.weight = 2.5 * line.box;
            line.priceExcludingTax = 12.4;
            line.amountExcludingTax = line.weight * 12.4;
            group.lines.append(line);
        }
        history.historyGroups.append(group);
    }
    return historyGroupsOf(history);
}

// The sales page answered from memory.
class BenchHistoryPage : public ProductHistoryPage
{
public:
    explicit BenchHistoryPage(const ProductHistorySide &side)
        : ProductHistoryPage(side, nullptr)
    {}
};

ProductHistorySide benchSide()
{
    ProductHistorySide side = ProductHistorySide::sales();
    side.load = [groups = benchGroups()](const StatHistory &) {
        ZavoResponseDTO<QList<HistoryGroup>> answer;
        answer.response = groups;
        return QtFuture::makeReadyFuture(answer);
    };
    return side;
}

// The page shown in a 1920x1080 window with its history loaded and "sa" typed.
struct ShownPage
{
    ShownPage()
    {
        static const ProductHistorySide side = benchSide();
        window.resize(1920, 1080);
        auto *layout = new QVBoxLayout(&window);
        page = new BenchHistoryPage(side);
        layout->addWidget(page);
        window.show();
        while (page->loadsApplied() < 1)
            QApplication::processEvents();
        field = page->searchField()->lineEdit();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("sa"));
        QApplication::processEvents();
    }
    void key(Qt::Key key)
    {
        QTest::keyClick(field, key);
        window.repaint();
    }
    QWidget window;
    BenchHistoryPage *page = nullptr;
    ZavoLineEdit *field = nullptr;
};

void BM_SearchKeystrokeToRepaintedTable(benchmark::State &state)
{
    ShownPage shown;
    bool typed = false;
    for (auto _ : state) {
        shown.key(typed ? Qt::Key_Backspace : Qt::Key_U);
        typed = !typed;
    }
    state.counters["groups"] = double(shown.page->groups().size());
    state.counters["lines"] = double(shown.page->keyFigures().lineCount);
}
BENCHMARK(BM_SearchKeystrokeToRepaintedTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// Only the keystroke that takes "sau" back to "sa", bringing back all 300 groups.
void BM_KeystrokeBringingBackEveryGroup(benchmark::State &state)
{
    ShownPage shown;
    for (auto _ : state) {
        state.PauseTiming();
        shown.key(Qt::Key_U);
        state.counters["narrowed"] = double(shown.page->shownGroups().size());
        state.ResumeTiming();
        shown.key(Qt::Key_Backspace);
    }
    state.counters["shown"] = double(shown.page->shownGroups().size());
}
BENCHMARK(BM_KeystrokeBringingBackEveryGroup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
