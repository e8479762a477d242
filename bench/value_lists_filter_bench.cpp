// The payment conditions list of the value lists tab holding 5,000
// conditions: one keystroke in its search box, filtered on the client,
// applied to the table and painted. Offscreen, 1920x1080.
#include "bench_wait.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_view.h"
#include "pages/settings/value_lists/payment_condition_pages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace zavo {
namespace {

QList<ValueRecord> benchConditions(int count)
{
    static const char *const names[] = {"jours fin de mois", "Échéance décade", "comptant", "net"};
    QList<ValueRecord> records;
    for (int i = 0; i < count; ++i) {
        PaymentCondition condition;
        condition.id = i + 1;
        condition.code = QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'));
        condition.name = QStringLiteral("%1 %2").arg(i % 90).arg(QString::fromUtf8(names[i % 4]));
        condition.complements = i % 3 ? QString() : QStringLiteral("Remarque %1").arg(i);
        condition.daysToAddBefore = i % 31;
        condition.type = QStringLiteral("M");
        records.append(PaymentConditionListPage::listRecord(condition));
    }
    return records;
}

// Args: the typed text, one keystroke at a time ("e", "ec", "ech"... then back).
void BM_PaymentConditionSearchKeystroke(benchmark::State &state)
{
    QWidget window;
    window.resize(1920, 1080);
    auto *layout = new QVBoxLayout(&window);
    ValueRecordListConfig config = PaymentConditionListPage::listConfig();
    const QList<ValueRecord> records = benchConditions(int(state.range(0)));
    config.readAll = [records](QWidget *) {
        return QtFuture::makeReadyFuture<std::optional<QList<ValueRecord>>>(QList<ValueRecord>(records));
    };
    auto *page = new ValueRecordListPage(config, {}, &window);
    layout->addWidget(page);
    window.show();
    bench::spinUntil([page] { return page->readCount() > 0 && !page->dataList()->isLoading(); });
    QLineEdit *box = page->dataList()->searchBox()->lineEdit();
    box->setFocus();
    const QString word = QStringLiteral("echeance");
    int typed = 0;
    bool forward = true;
    for (auto _ : state) {
        const int before = page->dataList()->requestCounter();
        // A keystroke: the next letter, or a backspace once the word is typed.
        if (forward)
            QTest::keyClick(box, word[typed++].toLatin1());
        else {
            QTest::keyClick(box, Qt::Key_Backspace);
            --typed;
        }
        if (typed == word.size() || typed == 0)
            forward = !forward;
        bench::spinUntil([page, before] {
            return page->dataList()->requestCounter() > before && !page->dataList()->isLoading();
        });
        page->dataList()->table()->viewport()->repaint();
    }
    state.counters["rows_last"] = page->dataList()->totalCount();
}
BENCHMARK(BM_PaymentConditionSearchKeystroke)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
