// The sales and purchase history pages against the local server, as a sales
// office uses them: the sales history opened from the sales home on the
// current month, a group opened, the grouping by customer, a search that
// keeps whole groups, the spreadsheet saved under the server's name and the
// PDF of the whole period; a failed load (refused, timed out, expired
// session) that keeps the filters and shows no figure; a late older answer dropped; the purchase
// twin by supplier.
#include "components/data_list/paginator/zavo_expansion_data_list.h"
#include "components/data_list/paginator/zavo_expansion_row.h"
#include "components/small/zavo_segmented_choice.h"
#include "components/toast.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/file_helper.h"
#include "helpers/utils.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/arrival/arrival_dashboard_page.h"
#include "pages/sale/sale_dashboard_page.h"
#include "pages/stat/reports/product_history_page.h"
#include "pages/stat/reports/product_history_table.h"
#include "pdf_text.h"
#include "services/print/print_service.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Builds an error answer to be set inside a JSON string, not as JSON on its own. In the raw
// literals the backslashes are kept, so each quote leaves here as \" and the result can stand
// between the quotes of a fault's "body" value. The code and message go in unescaped, so neither
// may contain a quote or a backslash. Both are written twice, under error and under errorCause.
QByteArray errorBody(const char *code, const char *message)
{
    return QByteArray(R"({\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\")") + code
           + R"(\",\"errorMessage\":\")" + message
           + R"(\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\")" + code
           + R"(\",\"errorMessage\":\")" + message
           + R"(\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}})";
}

// One way for a load to fail, and what the loop that plays it must do about it.
struct HistoryFault
{
    // Goes to SCOPED_TRACE, so that a failed check says which fault was being played.
    const char *name;
    // JSON members without braces: the test puts the path and count before them and the closing
    // brace after them.
    QByteArray rest; // the fault's body after its path
    // The client's time-outs are shortened for this load, and the late answer is waited for
    // afterwards.
    bool timeOut;
    // The loop stops after such a fault, so it has to be the last in the list.
    bool endsSession;
};

// Shared ground for the walks. They follow the page through two counters: loadsStarted() tells
// whether an action sent a request, loadsApplied() whether an outcome has reached the page, a
// failed one included.
class ProductHistoryWalk : public SignedInShellTest
{
protected:
    // Runs once for the whole suite: the tests share one server, which is why TearDown has to
    // remove the faults a test may have left on it.
    static void SetUpTestSuite() { startServerAt(demoDay()); }

    // Puts back what outlives a test, even one that stopped at an ASSERT: faults on the server,
    // the shortened time-outs, and the path picker, whose lambda refers to local variables of a
    // test that has already returned. The base class is torn down last.
    void TearDown() override
    {
        if (!IsSkipped())
            deleteFaults();
        ApiHelpers::setTimeoutScale(1.0);
        Utils::setSavePathPicker(nullptr);
        SignedInShellTest::TearDown();
    }

    // Reaches a history page the way a user does: go to the home route, wait until that page is
    // current and visible, click the tile, then wait for the first load to be applied. Callers can
    // therefore read groups and cards at once. It returns null when the home or its tile isn't
    // there, and an EXPECT can't stop the calling test, so each caller asserts the result.
    template<class Home, class Page>
    Page *openFromHome(const char *home, const char *tile)
    {
        router()->go(QString::fromLatin1(home));
        Home *page = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (page = current<Home>()) != nullptr && page->isVisible(); }, 10s));
        if (!page || !page->tile(QString::fromLatin1(tile)))
            return nullptr;
        click(page->tile(QString::fromLatin1(tile)));
        Page *history = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                history = window->findChild<Page *>();
                return history && history->isVisible() && history->loadsApplied() >= 1;
            },
            10s));
        return history;
    }
    // The count is a minimum and is cumulative since the page opened: the opening load makes 1, so
    // the first change after it is awaited with 2. Requiring isLoading() to be false as well keeps
    // the checks from running while another request is under way.
    static bool appliedAt(ProductHistoryPage *page, int loads)
    {
        return waitUntil([&] { return page->loadsApplied() >= loads && !page->isLoading(); }, 10s);
    }
    // Cards are read by position: 0 holds the products, 1 the lines, 2 the partners and 3 the
    // amount.
    static QString cardValue(ProductHistoryPage *page, int index) { return page->keyFigureCard(index)->value(); }
    // Adds up the lines of the groups given, so the same count serves for the full list and for a
    // searched one.
    static int lineCount(const QList<HistoryGroup> &groups)
    {
        int lines = 0;
        for (const HistoryGroup &group : groups)
            lines += int(group.lines.size());
        return lines;
    }
};

TEST_F(ProductHistoryWalk, TheSalesHistoryGroupsSearchesAndExportsTheCurrentMonth)
{
    auto *page = openFromHome<SaleDashboardPage, ProductSalesHistoryPage>("/sale/dashboard", "Sales history");
    ASSERT_NE(page, nullptr);
    const QDate today = ClientClock::today();
    // The default period runs from the first to the last day of the month, both at midnight. The
    // end is found by going one month on and one day back, which suits any month length: 1
    // February 2024 gives 1 March, then 29 February.
    const QDate first(today.year(), today.month(), 1);
    EXPECT_EQ(page->filter().startDate, QDateTime(first, QTime(0, 0)));
    EXPECT_EQ(page->filter().endDate, QDateTime(first.addMonths(1).addDays(-1), QTime(0, 0)));
    EXPECT_EQ(page->startField()->text(), first.toString("dd/MM/yyyy"));
    EXPECT_EQ(page->frame()->findChild<ZavoDialogHeader *>()->title(),
              tx("Product sales history", "Historique des sorties"));
    ASSERT_FALSE(page->groups().isEmpty()) << "the demo folder sells this month";
    ASSERT_EQ(page->list()->rowCount(), page->groups().size());
    // The expected figures are computed again from the groups the page holds, so the cards are
    // checked against the list and not against fixed demo numbers.
    const HistoryKeyFigures all = keyFiguresOf(page->groups());
    EXPECT_EQ(cardValue(page, 1), QString::number(lineCount(page->groups())));
    EXPECT_EQ(cardValue(page, 0), QString::number(all.productCount));
    EXPECT_EQ(cardValue(page, 3), formatEuro(all.amount));
    EXPECT_EQ(page->headerLabels()[0], tx("Item", "Article"));
    EXPECT_EQ(page->headerLabels()[3], tx("Customer", "Client"));
    EXPECT_FALSE(page->familyPie()->isPlaceholderShown());
    // The slices are sums of floating-point amounts, so they are compared to within a cent.
    EXPECT_NEAR(ZavoPieChart::totalOf(page->partnerPie()->data()), all.amount, 0.01);

    // A group opens on its lines.
    page->list()->setExpanded(0, true);
    // The body is looked for repeatedly because it may appear only some time after the row is
    // expanded.
    HistoryGroupBody *body = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (body = page->list()->findChild<HistoryGroupBody *>()) != nullptr; }));
    const HistoryGroup &opened = page->groups().first();
    ASSERT_EQ(body->lineCount(), opened.lines.size());
    EXPECT_EQ(body->lineTexts(0)[3], opened.lines[0].partnerCode + " " + opened.lines[0].partnerName);
    EXPECT_EQ(body->lineTexts(0)[7], QString::number(opened.lines[0].weight, 'f', 3));
    screenshots("stat_product_sales_history");

    // "Par client": the first and fourth headings swap at once, then the customers come.
    const int started = page->loadsStarted();
    page->groupingChoice()->choose(1);
    EXPECT_EQ(page->headerLabels()[0], tx("Customer", "Client")) << "before the answer";
    EXPECT_EQ(page->headerLabels()[3], tx("Item", "Article"));
    EXPECT_EQ(page->loadsStarted(), started + 1);
    page->groupingChoice()->choose(1);
    EXPECT_EQ(page->loadsStarted(), started + 1) << "the chosen grouping again sends nothing";
    // The opening load and the grouping make two; choosing the same grouping again added none.
    ASSERT_TRUE(appliedAt(page, 2));
    ASSERT_FALSE(page->groups().isEmpty());
    for (const HistoryGroup &group : page->groups())
        EXPECT_TRUE(group.code.startsWith("C")) << group.code.toStdString();

    // A search only redraws and keeps whole groups; the cards count their lines.
    page->searchField()->lineEdit()->setFocus();
    QTest::keyClicks(page->searchField()->lineEdit(), "sau");
    EXPECT_EQ(page->searchText(), "sau");
    EXPECT_EQ(page->loadsStarted(), started + 1) << "the search never reaches the server";
    // shownGroups() is what the search leaves, while groups() still holds everything loaded. The
    // checks below compare the two, and the assertion that fewer are shown makes sure the search
    // really hid something.
    const QList<HistoryGroup> shown = page->shownGroups();
    ASSERT_FALSE(shown.isEmpty()) << "a demo customer or product speaks of salmon";
    ASSERT_LT(shown.size(), page->groups().size());
    for (const HistoryGroup &group : shown)
        EXPECT_TRUE(group.searchText.contains("sau"));
    // Groups are matched by code, since hiding some of them shifts the positions in the shown
    // list.
    for (const HistoryGroup &whole : page->groups())
        for (const HistoryGroup &kept : shown)
            if (kept.code == whole.code)
                EXPECT_EQ(kept.lines.size(), whole.lines.size()) << "a kept group keeps its lines";
    EXPECT_EQ(cardValue(page, 1), QString::number(lineCount(shown)));
    EXPECT_EQ(page->list()->rowCount(), shown.size());
    screenshots("stat_product_sales_history_search");

    // "Excel": the server's file under its proposed name, in the folder the user picks.
    const StatHistory asked = page->filter().parameters();
    const auto served = awaited(PrintService::getSalesHistoryXlsx(asked));
    ASSERT_TRUE(served.response) << served.getErrorMessage().toStdString();
    QString proposed;
    const QString saved = dir.filePath("chosen.xlsx");
    // Stands in for the save dialog: it notes the proposed name and answers at once with a path in
    // the test's folder. It holds references to proposed and saved, so it must not be called once
    // this test has returned.
    Utils::setSavePathPicker([&](QWidget *, const QString &, const QString &name, const QStringList &) {
        proposed = name;
        return QtFuture::makeReadyFuture(std::optional<QString>(saved));
    });
    click(page->excelButton());
    // Both signs are needed: a success toast whose subtitle is the chosen path in the platform's
    // own separators, and the file on disk.
    ASSERT_TRUE(waitUntil([&] {
        for (ZavoToast *toast : toasts())
            if (toast->kind() == ToastKind::success && toast->subtitle() == QDir::toNativeSeparators(saved))
                return QFile::exists(saved);
        return false;
    }, 15s)) << "the file written and its saving confirmed";
    EXPECT_EQ(proposed, FileHelper::lastPathComponent(served.response->filename, "x"));
    EXPECT_TRUE(proposed.endsWith(".xlsx")) << proposed.toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An xlsx file is a ZIP archive, and those begin with the letters PK.
    EXPECT_TRUE(file.readAll().startsWith("PK")) << "the spreadsheet as the server made it";
    dismissToasts();

    // "PDF": the same period and grouping, every customer, whatever the search.
    click(page->pdfButton());
    ZavoPdfPreview *preview = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // There may be no layer yet while the PDF is being fetched, hence the null check on
            // each try.
            preview = topLayer() ? topLayer()->findChild<ZavoPdfPreview *>() : nullptr;
            return preview != nullptr;
        },
        15s));
    EXPECT_EQ(topLayer()->findChild<ZavoDialogModalHeader *>()->title(),
              tx("Sales history", "Historique des sorties"));
    const std::string text = pdfText(preview->content().toStdString());
    // Text taken from a PDF can break lines or space words differently from the page. Whitespace
    // is collapsed here and in each heading below, so that only the words count.
    const QString printed = QString::fromStdString(text).simplified();
    EXPECT_TRUE(printed.contains(first.toString("dd/MM/yyyy"))) << text;
    // Grouped by customer: each customer heads a section, the ones the search hides included.
    for (const HistoryGroup &group : page->groups()) {
        const QString heading = (group.code + " " + group.label).simplified();
        EXPECT_TRUE(printed.contains(heading)) << heading.toStdString() << " missing";
    }
    DialogHelper::close(preview);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }));
}

TEST_F(ProductHistoryWalk, AFailedLoadSaysSoOnceKeepsTheFiltersAndTheNextChangeLoads)
{
    auto *page = openFromHome<SaleDashboardPage, ProductSalesHistoryPage>("/sale/dashboard", "Sales history");
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->groups().isEmpty());
    // The expired session stays last, because the loop ends with it. Each entry completes the same
    // request: the first gives {"path": ..., "count": 1, "status": 500}.
    const HistoryFault faults[] = {
        {"server error", R"("status": 500)", false, false},
        {"time-out", R"("delayMs": 3000)", true, false},
        {"expired session", R"("status": 401, "body": ")" + errorBody("TOKEN_INVALID", "Token expired.") + R"(")",
         false, true},
    };
    // Follows the page's counter through the loop. Each fault that leaves the session alive uses
    // two loads, the failed one and the recovery: from 1, the server error takes 2 and 3, the
    // time-out 4 and 5, and the expired session 6.
    int loads = page->loadsApplied();
    for (const HistoryFault &fault : faults) {
        SCOPED_TRACE(fault.name);
        // With a count of 1 the fault is spent on the load that follows, so the recovery load
        // further down gets a normal answer.
        admin("/_Test/Fault", R"({"path": "/Stat/Product/History/Sale", "count": 1, )" + fault.rest + "}");
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        // Toasts and dialogs are counted before the load, so that only messages it causes are
        // measured.
        const QList<ZavoToast *> before = toasts();
        const int dialogs = dialogCount();
        // Moving the start by one day is the change that triggers the load; the recovery moves it
        // back, so each fault begins from the same period.
        const QDateTime start = page->filter().startDate->addDays(1);
        page->onStartDateSelected(start);
        ASSERT_TRUE(appliedAt(page, ++loads));
        // Restored as soon as the failure is applied, so that the recovery load has its normal
        // time.
        ApiHelpers::setTimeoutScale(1.0);
        EXPECT_TRUE(waitUntil([&] { return messagesSince(before, dialogs) >= 1; }, 10s));
        // After the first message, a little more time is given for a second one to show up;
        // without it the count of exactly one would prove little.
        zavo::test::processEventsFor(300ms);
        EXPECT_EQ(messagesSince(before, dialogs), 1) << "one message (the expired-session dialog for that one)";
        if (fault.endsSession) {
            EXPECT_EQ(page->filter().startDate, start);
            break; // the session is over
        }
        EXPECT_TRUE(page->groups().isEmpty());
        EXPECT_EQ(cardValue(page, 1).toStdString(), "—") << "no count of lines that were not read";
        EXPECT_EQ(cardValue(page, 3).toStdString(), "—");
        EXPECT_TRUE(page->emptyMessage()->isVisible());
        EXPECT_EQ(page->emptyMessage()->text(), tx("The history could not be read.", "L'historique n'a pas pu être lu."));
        EXPECT_EQ(page->filter().startDate, start) << "the filters stay";
        EXPECT_EQ(page->startField()->date(), start);
        if (fault.timeOut)
            QTest::qWait(3200); // the late answer lands on nothing
        // The failure must not block the page: going back to the earlier start date is an ordinary
        // change and has to send a request.
        page->onStartDateSelected(page->filter().startDate->addDays(-1));
        ASSERT_TRUE(appliedAt(page, ++loads));
        EXPECT_FALSE(page->groups().isEmpty()) << "the next change loads again";
        EXPECT_EQ(cardValue(page, 1), QString::number(lineCount(page->groups())));
    }
}

TEST_F(ProductHistoryWalk, AClearedDateSendsNothingAndAnOlderAnswerArrivingLastIsDropped)
{
    auto *page = openFromHome<SaleDashboardPage, ProductSalesHistoryPage>("/sale/dashboard", "Sales history");
    ASSERT_NE(page, nullptr);
    const QList<HistoryGroup> month = page->groups();
    // Stays the reference through the next two steps, which both leave the end date empty and so
    // must send nothing.
    const int started = page->loadsStarted();
    page->onEndDateSelected(std::nullopt);
    EXPECT_EQ(page->loadsStarted(), started) << "no request without both dates";
    EXPECT_EQ(page->groups().size(), month.size()) << "the figures stay";

    // The period of 2001 is asked late; the month asked after it is shown.
    admin("/_Test/Fault", R"({"path": "/Stat/Product/History/Sale", "delayMs": 1500, "count": 1})");
    page->onStartDateSelected(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    EXPECT_EQ(page->loadsStarted(), started) << "the end is still empty";
    page->onEndDateSelected(QDateTime(QDate(2001, 1, 31), QTime(0, 0)));
    // Forty days on lies beyond the end of the current month whatever today is, as no month has
    // more than 31 days.
    const QDateTime monthEnd(ClientClock::today().addDays(40), QTime(0, 0));
    page->onEndDateSelected(monthEnd);
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }, 10s));
    const int applied = page->loadsApplied();
    // Longer than the 1500 ms delay, so the older answer has had time to arrive before the counter
    // is compared.
    QTest::qWait(2000);
    EXPECT_EQ(page->loadsApplied(), applied) << "the older answer is dropped";
    EXPECT_FALSE(page->groups().isEmpty()) << "2001 to the coming month holds the demo sales";
    EXPECT_EQ(page->filter().endDate, monthEnd);
}

TEST_F(ProductHistoryWalk, ThePurchaseTwinGroupsBySupplierWithItsOwnWords)
{
    auto *page = openFromHome<ArrivalDashboardPage, ProductArrivalsHistoryPage>("/arrival/dashboard",
                                                                                "Arrivals history");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->frame()->findChild<ZavoDialogHeader *>()->title(),
              tx("Product arrivals history", "Historique des achats"));
    EXPECT_EQ(page->keyFigureCard(1)->label(), tx("Arrivals", "Entrées"));
    EXPECT_EQ(page->keyFigureCard(2)->label(), tx("Suppliers", "Fournisseurs"));
    EXPECT_EQ(page->headerLabels()[8], tx("Ar. Un", "PU.Ac"));
    EXPECT_EQ(page->headerLabels()[3], tx("Supplier", "Fournisseur"));
    // Widening the period starts a new load, so the wait that follows covers both cases: groups
    // already there, or groups still to come.
    if (page->groups().isEmpty()) // nothing received this month: the period of the demo receipts
        page->onStartDateSelected(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && !page->groups().isEmpty(); }, 10s));
    page->list()->setExpanded(0, true);
    screenshots("stat_product_arrivals_history");
    page->groupingChoice()->choose(1);
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->loadsApplied() >= 2; }, 10s));
    ASSERT_FALSE(page->groups().isEmpty());
    // Supplier codes begin with F in the demo data, as customer codes begin with C, which shows
    // that the groups are now suppliers.
    for (const HistoryGroup &group : page->groups())
        EXPECT_TRUE(group.code.startsWith("F")) << group.code.toStdString();
    EXPECT_EQ(page->lineCountText(1), tx("1 arrival", "1 entrée"));
    // Zero takes the plural in English but the singular in French, so the two wordings can't share
    // one rule.
    EXPECT_EQ(page->lineCountText(0), tx("0 arrivals", "0 entrée"));
    page->list()->setExpanded(0, true);
    screenshots("stat_product_arrivals_history_by_supplier");
}

} // namespace
} // namespace zavo::testing
