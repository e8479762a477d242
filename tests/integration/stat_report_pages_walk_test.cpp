// The four fixed report pages against the local server, as a manager uses
// them: the product ranking and its count dialog, the supplier ranking and a
// refused or timed-out load that keeps the frame for the next try, a slow
// older answer that never replaces a newer one, the sales by customer family
// with a family opened and a period chosen, and the sales by product category.
#include "clerk_typist.h"
#include "components/data_list/paginator/zavo_expansion_data_list.h"
#include "components/data_list/paginator/zavo_expansion_row.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_number_form.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/stat/reports/product_palmares_page.h"
#include "pages/stat/reports/stat_report_parts.h"
#include "pages/stat/reports/stat_sells_pages.h"
#include "pages/stat/reports/third_party_comparative_page.h"
#include "pages/stat/reports/third_party_fidelity_state_page.h"
#include "pages/stat/reports/third_party_palmares_page.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "typed_ahead_rest.h"
#include "widgets/charts/numeric_axis_chart.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <cmath>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Adds up the amounts of a pie's slices, 0 for an empty pie. The ranking test compares two pies
// with it: each splits the same products its own way, so both sums have to come to the total of
// the report's products.
double sumOf(const QList<ZavoPieChartData> &slices)
{
    double total = 0;
    for (const ZavoPieChartData &slice : slices)
        total += slice.amount;
    return total;
}

// Shared steps for the report tests. A test opens a page, acts on it, then waits with appliedAt
// for the number of loads the page should have applied by then. That number runs on from the
// opening of the page: 1 after open, 2 after the first submit, and so on, so adding a reload to a
// test shifts the numbers after it.
class StatReportPagesWalk : public SignedInShellTest
{
protected:
    // Runs once before the first test of the suite, so the tests share one server, and a fault
    // left on it by one test could reach the next.
    static void SetUpTestSuite() { startServerAt(demoDay()); }

    void SetUp() override
    {
        SignedInShellTest::SetUp();
        if (IsSkipped())
            return;
    }
    // Clears up after a test that a failed ASSERT cut short: its fault may still wait on the
    // server, and the timeout scale is static, so it outlives the fixture. Both are reset before
    // the base class takes down the shell.
    void TearDown() override
    {
        if (!IsSkipped())
            deleteFaults();
        ApiHelpers::setTimeoutScale(1.0);
        SignedInShellTest::TearDown();
    }

    // Pushes the route and waits for a page of this type that is visible and has applied a load. A
    // refused load counts too, so callers that need figures also check report(). The wait is an
    // EXPECT because an ASSERT cannot leave a function that returns a value; after a timeout the
    // result may be null or a page not yet ready, hence the null check in the callers.
    template<class Page>
    Page *open(const char *location)
    {
        router()->push(QString::fromLatin1(location));
        Page *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<Page *>();
                return page && page->isVisible() && page->loadsApplied() >= 1;
            },
            10s))
            << location;
        return page;
    }
    // Waits until the page has applied at least `loads` loads and has none running. The count is
    // cumulative and compared with >=, so a number already reached passes at once: pass the one
    // expected after the action being tested. A failed load counts as applied, which lets the
    // fault tests wait for a refusal the same way.
    static bool appliedAt(StatReportPage *page, int loads)
    {
        return waitUntil([&] { return page->loadsApplied() >= loads && !page->isLoading(); }, 10s);
    }
    // Types `count` in the count dialog and presses its button.
    void submitCount(StatReportPage *page, const QString &count, const QString &screenshotName = {})
    {
        click(page->filtersButton());
        StatCountFilterView *view = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (view = dialog<StatCountFilterView>()) != nullptr; }));
        view->numberField()->setFocus();
        // Selects the count shown so that the typed digits replace it; without this, a 5 typed
        // into a field showing 40 would be added to those digits.
        view->numberField()->lineEdit()->selectAll();
        QTest::keyClicks(view->numberField()->lineEdit(), count);
        if (!screenshotName.isEmpty())
            screenshots(screenshotName);
        click(view->submitButton());
        // Returns once the dialog is gone, without waiting for the reload, so callers follow with
        // their own wait. errorDialogShown also depends on this, since it rules out the count
        // dialog. An ASSERT that fails in here leaves only this helper, and the calling test goes
        // on.
        ASSERT_TRUE(waitUntil([&] { return dialog<StatCountFilterView>() == nullptr; }));
    }
    // Recognises the error dialog by elimination: some layer is on top and no count dialog is
    // open. Another kind of dialog would pass as well, so use it only where an error is the one
    // thing expected.
    bool errorDialogShown() const { return topLayer() && !dialog<StatCountFilterView>(); }
};

TEST_F(StatReportPagesWalk, TheProductRankingListsChartsAndSplitsTheProductsAskedFor)
{
    auto *page = open<ProductPalmaresPage>("/sale/stat/product/palmares");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->report().has_value());
    EXPECT_EQ(page->filter().number, 15);
    EXPECT_EQ(page->report()->products.size(), 15) << "the demo folder sells more than 15 products";
    EXPECT_TRUE(page->printButton()->isVisible());
    EXPECT_EQ(page->filtersButton()->text(), tx("Filters", "Filtres"));
    // The list is waited for separately, as its rows may appear after the report itself is there.
    ASSERT_TRUE(waitUntil([&] { return page->list()->items().size() == 15; }));
    EXPECT_EQ(page->body()->chart()->data().size(), 15);
    double total = 0;
    for (const auto &product : page->report()->products)
        total += product.totalAmount;
    // The tolerance of 0.01 absorbs floating-point differences, since the pie adds the same
    // amounts in another grouping than the loop over the products.
    EXPECT_NEAR(sumOf(page->body()->leftPie()->data()), total, 0.01) << "the pie by category";
    EXPECT_NEAR(sumOf(page->body()->rightPie()->data()), total, 0.01) << "the pie by type";
    EXPECT_FALSE(page->body()->leftPie()->isPlaceholderShown());
    screenshots("stat_product_palmares");

    // A count typed and entered, then the dialog closed by its cross: nothing reloads.
    const int started = page->loadsStarted();
    click(page->filtersButton());
    StatCountFilterView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = dialog<StatCountFilterView>()) != nullptr; }));
    view->numberField()->setFocus();
    view->numberField()->lineEdit()->selectAll();
    QTest::keyClicks(view->numberField()->lineEdit(), "40");
    // Enter in the field stores the 40 in the page's filter but does not submit it, which is why
    // the checks below find a new count and no new load.
    QTest::keyClick(view->numberField()->lineEdit(), Qt::Key_Return);
    closeTopDialog();
    // A reload that should not happen cannot be waited for, so the test leaves 200 ms for one to
    // start before comparing the counts.
    QTest::qWait(200);
    EXPECT_EQ(page->filter().number, 40) << "the entered count is kept for the next Ok";
    EXPECT_EQ(page->loadsStarted(), started) << "closing without Ok reloads nothing";

    submitCount(page, "5", "stat_product_palmares_filter");
    // Load 1 was the opening and load 2 is this submit; the dialog closed by its cross added none.
    ASSERT_TRUE(appliedAt(page, 2));
    ASSERT_EQ(page->report()->products.size(), 5);
    ASSERT_TRUE(waitUntil([&] { return page->list()->items().size() == 5; }));
    QStringList listed, charted;
    total = 0;
    for (const auto &item : page->list()->items())
        listed << item.item.code;
    for (const ChartData &point : page->body()->chart()->data())
        charted << point.label;
    for (const auto &product : page->report()->products)
        total += product.totalAmount;
    // Comparing the two lists of codes checks their order as well as their content.
    EXPECT_EQ(listed, charted) << "one column per listed product, in ranking order";
    EXPECT_NEAR(sumOf(page->body()->leftPie()->data()), total, 0.01);
    EXPECT_NEAR(sumOf(page->body()->rightPie()->data()), total, 0.01);
}

// The count typed at a clerk's speed as its dialog opens from "Filtres",
// Enter, and Enter again on its button: the ranking is read again for the
// count typed, which replaced the one the field showed.
TEST_F(StatReportPagesWalk, ACountTypedAsItsDialogOpensRanksThatManyProducts)
{
    auto *page = open<ProductPalmaresPage>("/sale/stat/product/palmares");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(appliedAt(page, 1));
    // Delays the answer on all paths by 300 ms, so the typing meets a slow server instead of one
    // that answers at once.
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 300})");
    zavo::test::ClerkTypist clerk(*window);
    clerk.act(QStringLiteral("Filtres clicked"), [page] { click(page->filtersButton()); });
    clerk.type(QStringLiteral("7")).key(Qt::Key_Return).key(Qt::Key_Return);
    // The result is kept instead of asserted at once, so that the delay is lifted before a failure
    // can end the test and before the reload is waited for.
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed);
    // The clerk's journal goes with each later failure message, to show which step the keys had
    // reached.
    const std::string story = clerk.journal().join('\n').toStdString();
    EXPECT_EQ(dialog<StatCountFilterView>(), nullptr) << story;
    EXPECT_EQ(page->filter().number, 7) << story;
    ASSERT_TRUE(appliedAt(page, 2)) << story;
    EXPECT_EQ(page->report()->products.size(), 7) << story;
}

TEST_F(StatReportPagesWalk, AnOlderAnswerArrivingLastNeverReplacesTheNewerOne)
{
    auto *page = open<ProductPalmaresPage>("/sale/stat/product/palmares");
    ASSERT_NE(page, nullptr);
    // With "count": 1 the delay is used up by the first matching request. It must therefore be set
    // before reloadStat: that request takes the 1500 ms, and the one from submitCount, sent after
    // it, is answered at normal speed.
    admin("/_Test/Fault", R"({"path": "/Stat/Product/Palmares", "delayMs": 1500, "count": 1})");
    page->reloadStat(); // 15 products, answered late
    submitCount(page, "3");
    // Waits for the three products themselves, not for a load number, because the older load is
    // still pending at this point.
    ASSERT_TRUE(
        waitUntil([&] { return page->report() && page->report()->products.size() == 3; }, 10s));
    const int applied = page->loadsApplied();
    // The late answer was held for 1500 ms and asked for before the submit, so 2000 ms from here
    // it has had time to arrive. An unchanged loadsApplied then shows that it was dropped, not
    // applied with the same result.
    QTest::qWait(2000);
    EXPECT_EQ(page->report()->products.size(), 3)
        << "the late answer to the older request is dropped";
    EXPECT_EQ(page->loadsApplied(), applied);
    EXPECT_EQ(page->list()->items().size(), 3);
}

// One way for the ranking request to fail: a name for the trace, the body sent to the fault route,
// and whether the client's time limit has to be shortened for the fault to take effect.
struct RankingFault
{
    const char *name;
    const char *fault;
    bool timeOut;
};

TEST_F(StatReportPagesWalk, ARefusedOrTimedOutRankingKeepsItsFrameAndTheNextSubmitLoadsAgain)
{
    auto *page = open<ThirdPartyPalmaresPage>("/supplier/stat/palmares");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->thirdPartyType(), "S");
    ASSERT_TRUE(page->report().has_value());
    EXPECT_TRUE(page->showsFrame());
    const QString kind = tx("Supplier", "Fournisseur");
    // French puts the kind after the noun and English before it, so each title is built in its own
    // word order.
    EXPECT_EQ(page->frame()->findChild<ZavoDialogHeader *>()->title(),
              uiIsFrench() ? "Palmarès " + kind : kind + " record");
    EXPECT_EQ(page->body()->leftPanel()->findChild<ZavoDialogHeader *>()->title(),
              uiIsFrench() ? "CA HT par famille " + kind : "Revenue ex tax per " + kind + " family");
    screenshots("stat_supplier_palmares");
    submitCount(page, "15", "stat_supplier_palmares_filter");
    ASSERT_TRUE(appliedAt(page, 2));

    const RankingFault faults[] = {
        {"refused", R"({"path": "/Stat/ThirdParty/Palmares", "status": 500, "count": 1})", false},
        {"timed out", R"({"path": "/Stat/ThirdParty/Palmares", "delayMs": 3000, "count": 1})", true},
    };
    // Each round uses two loads, the failing one and the one that recovers. Starting from 2, the
    // refusal is load 3 and its retry 4, the timeout load 5 and its retry 6.
    int loads = page->loadsApplied();
    for (const RankingFault &fault : faults) {
        SCOPED_TRACE(fault.name);
        admin("/_Test/Fault", fault.fault);
        // Scales the client's time limits down to a fiftieth, so the 3000 ms delay outlasts a
        // normal limit of up to 150 s without the test having to sit through it.
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        submitCount(page, "4");
        ASSERT_TRUE(appliedAt(page, ++loads));
        // Put back as soon as the failure is in, since the second submit of the round has to
        // succeed within the normal limits.
        ApiHelpers::setTimeoutScale(1.0);
        EXPECT_TRUE(waitUntil([&] { return errorDialogShown(); })) << "the error dialog";
        // A failed load clears the earlier report, so old figures are not left standing beside the
        // new count.
        EXPECT_FALSE(page->report().has_value());
        EXPECT_TRUE(page->showsFrame()) << "the frame stays";
        EXPECT_TRUE(page->filtersButton()->isVisible()) << "and so does Filtres";
        EXPECT_TRUE(page->body()->listPart()->showsFailure()) << "says it failed, never spins";
        EXPECT_FALSE(page->body()->listPart()->showsLoader());
        closeTopDialog();
        // The client gave up early, but the server may still be holding its answer; 3200 ms lets
        // the 3000 ms delay run out before the next request.
        if (fault.timeOut)
            QTest::qWait(3200);
        submitCount(page, "4");
        ASSERT_TRUE(appliedAt(page, ++loads));
        ASSERT_TRUE(page->report().has_value()) << "the next submit loads again";
        // An upper bound only, as fewer than four suppliers may have figures to rank.
        EXPECT_LE(page->report()->topThirdPartys.size(), 4);
        EXPECT_FALSE(page->body()->listPart()->showsLoader());
    }
}

TEST_F(StatReportPagesWalk, AFamilyOpensOnItsCustomersAndTotalAndAPeriodNarrowsTheFigures)
{
    auto *page = open<CustomerSellsByFamilyPage>("/customer/stat/sells_by_family");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->report().has_value());
    ASSERT_FALSE(page->report()->sellsByFamilies.isEmpty());
    // Refers to the report of the first load and is used only until the period filter loads
    // another; after that the test goes through page->report() again.
    const auto &families = page->report()->sellsByFamilies;
    int withCustomers = 0;
    // Finds the first family that has customers. If none has, the index ends at size() and the
    // ASSERT below stops the test before it is used.
    while (withCustomers < families.size() && families[withCustomers].details.isEmpty())
        ++withCustomers;
    ASSERT_LT(withCustomers, families.size());
    auto *list = page->list();
    ASSERT_TRUE(waitUntil([&] { return list->items().size() == families.size(); }));
    EXPECT_EQ(page->body()->pie()->data().size(), families.size()) << "one slice per family";

    const auto &family = families[withCustomers];
    // Builds the row straight from the list's configuration, so its sub-rows can be read before
    // the family is opened on screen. The same index serves report and list, which relies on both
    // keeping one order.
    const ZavoDataRow row = list->config().rowBuilder(list->items()[withCustomers], withCustomers);
    ASSERT_TRUE(row.subRows.has_value());
    EXPECT_EQ(row.subRows->size(), family.details.size() + 1) << "its customers, then its total";
    EXPECT_EQ(row.subRows->last().cells[0].text, "Total");
    double amount = 0;
    for (const auto &detail : family.details)
        amount += detail.amountExcludingTax;
    // Compares the displayed text with the recomputed sum put through the page's own formatter, so
    // rounding and separators match.
    EXPECT_EQ(row.subRows->last().cells[5].text, statLocalAmount(amount));
    // No family is open yet, so the model's row number is still the family's index. An open family
    // above would push it down.
    const QPoint at = list->table()->visualRect(list->model()->index(withCustomers, 1)).center();
    QTest::mouseClick(list->table()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitUntil([&] { return list->expandedRows() == QList<int>{withCustomers}; }));
    // Opened customers and their total become rows of the model itself: with 4 families and 3
    // customers in the opened one, 4 + 3 + 1 = 8 rows.
    EXPECT_EQ(list->model()->rowCount(), families.size() + family.details.size() + 1);
    EXPECT_EQ(list->model()->index(withCustomers + 1, 2).data().toString(),
              family.details[0].customerName)
        << "the first customer under its family";
    screenshots("stat_customer_sells_by_family");

    // A period that ends before any sale leaves no customer figures.
    click(page->filtersButton());
    StatPeriodFilterView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = dialog<StatPeriodFilterView>()) != nullptr; }));
    // Calls the view's date handlers directly, which skips the calendar pop-ups; the Ok button is
    // still really clicked.
    view->onStartDateSelected(QDateTime(QDate(2001, 1, 1), QTime()));
    view->onEndDateSelected(QDateTime(QDate(2001, 1, 31), QTime()));
    screenshots("stat_customer_sells_by_family_filter");
    click(view->okButton());
    ASSERT_TRUE(appliedAt(page, 2));
    ASSERT_TRUE(page->report().has_value());
    // Adds up the customer lines, so a report without families and one whose families have no
    // lines both give 0. No tolerance is needed when there is nothing to add.
    double narrowed = 0;
    for (const auto &group : page->report()->sellsByFamilies)
        for (const auto &detail : group.details)
            narrowed += detail.amountExcludingTax;
    EXPECT_EQ(narrowed, 0) << "nothing was sold in January 2001";
    EXPECT_EQ(page->filter().startDate, QDateTime(QDate(2001, 1, 1), QTime()));
}

TEST_F(StatReportPagesWalk, TheCategoryReportOpensACategoryOnItsProducts)
{
    auto *page = open<ProductSellsByCategoryPage>("/sale/stat/product/sells_by_categories");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->report().has_value());
    const auto &categories = page->report()->productCategories;
    ASSERT_FALSE(categories.isEmpty());
    ZavoExpansionDataList<StatProductSellsByCategoryItem> *list = page->list();
    ASSERT_EQ(list->rowCount(), categories.size());
    list->setExpanded(0, true);
    // The row's body is null until it has been opened, so it is waited for before its labels are
    // counted.
    ASSERT_TRUE(waitUntil([&] { return list->rowWidget(0)->body() != nullptr; }));
    // A category of 3 products, for instance, must show 18 labels; an extra label in the body,
    // such as a heading, would break this count.
    EXPECT_EQ(list->rowWidget(0)->body()->findChildren<QLabel *>().size(),
              6 * categories[0].lines.size())
        << "one line of six figures per product";
    EXPECT_EQ(page->body()->pie()->data().size(), categories.size());
    screenshots("stat_product_sells_by_category");

    click(page->filtersButton());
    ASSERT_TRUE(waitUntil([&] { return dialog<StatPeriodFilterView>() != nullptr; }));
    screenshots("stat_product_sells_by_category_filter");
    closeTopDialog();
    // Unlike the count dialog, where the cross leaves the ranking alone, closing this one brings
    // load 2.
    EXPECT_TRUE(appliedAt(page, 2)) << "closing the period dialog reloads whatever its button";
}

TEST_F(StatReportPagesWalk, AFidelityWeeksDaysAreOpenedFromItsCellByTheKeys)
{
    auto *page = open<ThirdPartyFidelityStatePage>("/customer/stat/fidelity_state");
    ASSERT_NE(page, nullptr);
    auto *list = page->list();
    ASSERT_TRUE(waitUntil([&] { return !list->items().isEmpty(); }));
    // Focus is asked for again at each poll, because a request made before the window is active
    // may not take hold at once.
    ASSERT_TRUE(waitUntil([&] {
        list->table()->setFocus(Qt::TabFocusReason);
        return list->table()->hasFocus();
    }));
    zavo::test::ClerkTypist clerk(*window);
    // The first customer, its second week by Tab twice, Space.
    clerk.key(Qt::Key_Down).keys(Qt::Key_Tab, 2).key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish(30s)) << clerk.journal().join('\n').toStdString();
    QWidget *days = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Searched for only inside the top layer, and reset to null at each poll, so a panel
        // elsewhere in the window is not taken for the opened one.
        days = topLayer() ? topLayer()->findChild<QWidget *>("thirdPartyFidelityWeek") : nullptr;
        return days != nullptr;
    })) << clerk.journal().join('\n').toStdString();
    const QList<QLabel *> lines = days->findChildren<QLabel *>();
    // One label per day. The second week begins on day 8, after the seven days of the first, and
    // ends on day 14.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines.first()->text().startsWith(tx("Day 8:", "Jour 8 :"))) << lines.first()->text().toStdString();
    closeTopDialog();
}

TEST_F(StatReportPagesWalk, TheFidelityReportFollowsItsFiltersAndAFailedLoadKeepsThem)
{
    auto *page = open<ThirdPartyFidelityStatePage>("/customer/stat/fidelity_state");
    ASSERT_NE(page, nullptr);
    // The expected month and year come from the client's clock, not the machine's, as the server
    // was started at the demo day.
    const QDate today = ClientClock::today();
    EXPECT_EQ(page->filter().month, today.month());
    EXPECT_EQ(page->filter().year, today.year());
    EXPECT_TRUE(page->filter().invoiced);
    ASSERT_TRUE(page->report().has_value());
    EXPECT_FALSE(page->filtersButton()->isVisible()) << "the filters are in the header line";
    EXPECT_TRUE(page->invoicedSwitch()->isVisible());
    screenshots("stat_customer_fidelity");

    // The days of the second week of the first customer.
    auto *list = page->list();
    ASSERT_TRUE(waitUntil([&] { return !list->items().isEmpty(); }));
    // Points into the list's items, so it is read only before the switch below reloads the report.
    const auto &party = list->items().first().item;
    // Column 2 of the first row is the cell of the second week, the one the keyboard test reaches
    // with two Tabs.
    const QPoint at = list->table()->visualRect(list->model()->index(0, 2)).center();
    QTest::mouseClick(list->table()->viewport(), Qt::LeftButton, {}, at);
    QWidget *days = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        days = topLayer() ? topLayer()->findChild<QWidget *>("thirdPartyFidelityWeek") : nullptr;
        return days != nullptr;
    }));
    const QList<QLabel *> lines = days->findChildren<QLabel *>();
    ASSERT_EQ(party.week2Amounts.size(), 7) << "the archive sells on the 9th and the 12th";
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines.first()->text().startsWith(tx("Day 8:", "Jour 8 :"))) << lines.first()->text().toStdString();
    EXPECT_TRUE(lines.last()->text().startsWith(tx("Day 14:", "Jour 14 :"))) << lines.last()->text().toStdString();
    screenshots("stat_customer_fidelity_week");
    closeTopDialog();

    // Confirmed documents, then a refused load: the filters stay and the table says so.
    click(page->invoicedSwitch());
    ASSERT_TRUE(appliedAt(page, 2));
    EXPECT_FALSE(page->filter().invoiced);
    // Set once load 2 has been applied, so the single refusal falls on the request for the year
    // 2025, which is load 3.
    admin("/_Test/Fault", R"({"path": "/Stat/ThirdParty/Fidelity", "status": 500, "count": 1})");
    page->submitYear("2025");
    ASSERT_TRUE(appliedAt(page, 3));
    EXPECT_FALSE(page->report().has_value());
    EXPECT_TRUE(page->showsFrame());
    EXPECT_TRUE(page->yearField()->isVisible()) << "the filters stay";
    EXPECT_TRUE(page->failureText()->isVisible());
    EXPECT_EQ(page->filter().year, 2025);
    // Flips the switch back, which is enough to ask for the report again. This is load 4, and the
    // refusal is already spent.
    click(page->invoicedSwitch());
    ASSERT_TRUE(appliedAt(page, 4));
    EXPECT_TRUE(page->report().has_value()) << "the next change loads again";
    EXPECT_FALSE(page->failureText()->isVisible());
}

TEST_F(StatReportPagesWalk, TheComparisonListsEveryPartyYearlyOrMonthlyAndARefusedLoadOffersARetry)
{
    // Set before the page opens, so its very first load is refused. open() still returns the page,
    // since a refused load counts as applied.
    admin("/_Test/Fault",
          R"({"path": "/Stat/ThirdParty/ComparativeNN1", "status": 500, "count": 1})");
    auto *page = open<ThirdPartyComparativeNN1Page>("/customer/stat/comparative_n_n1");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->report().has_value());
    EXPECT_TRUE(page->showsFrame()) << "the frame with the error in place, not a spinner";
    EXPECT_TRUE(page->showsFailure());
    EXPECT_TRUE(page->retryButton()->isVisible());
    click(page->retryButton());
    ASSERT_TRUE(appliedAt(page, 2));
    ASSERT_TRUE(page->report().has_value()) << "the retry loads";
    EXPECT_FALSE(page->showsFailure());
    const auto &items = page->report()->items;
    ASSERT_FALSE(items.isEmpty());
    for (const auto &item : items)
        EXPECT_GT(item.previousYear.total, 0) << "the demo history of last year: " << item.thirdPartyCode.toStdString();
    EXPECT_EQ(items.first().currentYear.months.size(), 12) << "twelve months, January first";
    ASSERT_TRUE(waitUntil([&] { return page->yearList()->items().size() == items.size(); }));
    screenshots("stat_customer_comparative_year");

    // Both modes read the report already loaded, so the switch to months must leave the number of
    // started loads as it is. It also keeps `items` valid for the month checks.
    const int started = page->loadsStarted();
    page->setDisplayMode("Month");
    EXPECT_EQ(page->loadsStarted(), started) << "the mode changes without a request";
    auto *months = page->monthList();
    ASSERT_TRUE(
        waitUntil([&] { return months->isVisible() && months->items().size() == items.size(); }));
    // Month columns are numbered like the months, 1 for January to 12 for December, with column 0
    // ahead of them. Checking both ends catches a shift by one.
    EXPECT_EQ(months->model()->headerData(1, Qt::Horizontal).toString(), tx("January", "Janvier"));
    EXPECT_EQ(months->model()->headerData(12, Qt::Horizontal).toString(),
              tx("December", "Décembre"));
    EXPECT_EQ(months->model()->index(0, 12).data().toString(),
              ThirdPartyComparativeNN1Page::monthCellText(items.first(), 12))
        << "the December cell reads December";
    // Row 0, column 1: the first customer's January cell, whose panel is checked below.
    const QPoint at = months->table()->visualRect(months->model()->index(0, 1)).center();
    QTest::mouseMove(months->table()->viewport(), at);
    // A second move, one pixel along and still in the same cell, gives the table another move
    // event there.
    QTest::mouseMove(months->table()->viewport(), at + QPoint(1, 0));
    EXPECT_EQ(months->config().rowBuilder(months->items().first(), 0).row.cells[1].hoverDelayMs, 300);
    QWidget *panel = nullptr;
    // The cell waits 300 ms under the pointer before its panel shows, so 3 s leaves ample room.
    ASSERT_TRUE(waitUntil(
        [&] {
            panel = window->findChild<QWidget *>("comparativeMonthPanel");
            return panel && panel->isVisible();
        },
        3s))
        << "the month's figures under the pointer";
    EXPECT_TRUE(panel->findChildren<QLabel *>().first()->text().contains(tx("January", "Janvier")));
    screenshots("stat_customer_comparative_month_panel");
    screenshots("stat_customer_comparative_month");

    // Both routes use the same page class. Without leaving the customers' page first, open() could
    // find that one, visible and loaded, and return it as the suppliers' page.
    router()->pop();
    auto *suppliers = open<ThirdPartyComparativeNN1Page>("/supplier/stat/comparative_n_n1");
    ASSERT_NE(suppliers, nullptr);
    ASSERT_TRUE(suppliers->report().has_value());
    // The code prefix tells the suppliers' report from the customers', which the shared page class
    // cannot do.
    for (const auto &item : suppliers->report()->items)
        EXPECT_TRUE(item.thirdPartyCode.startsWith("F")) << item.thirdPartyCode.toStdString();
}

} // namespace
} // namespace zavo::testing
