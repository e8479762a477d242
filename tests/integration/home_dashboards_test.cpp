// The two home dashboards against the local server with its demo folder: the
// manager's tiles count what the lists they open show, the operator sees his
// order counters and latest orders, and an order of that list opens in the
// sales editor's place.
//
// With ZAVO_SCREENSHOT_DIR set, both pages are also saved as pictures there.
#include "app_routes.h"
#include "integration_fixture.h"
#include "models/user/user.h"
#include "notifier/app_context.h"
#include "pages/home/home_operator_page.h"
#include "pages/home/home_page.h"
#include "router/placeholder_page.h"
#include "router/router.h"
#include "models/arrival/arrival_filter.h"
#include "models/customer/customer_filter.h"
#include "models/sale/sale_filters.h"
#include "models/sale/sale_header_bodies.h"
#include "models/stock/lot_filter.h"
#include "models/supplier/supplier_filter.h"
#include "services/arrival/arrival_service.h"
#include "services/customer/customer_service.h"
#include "services/dashboard/dashboard_service.h"
#include "services/sale/sale_service.h"
#include "services/stock/stock_service.h"
#include "services/supplier/supplier_service.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/dashboard/zavo_overview_tile.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/numeric_axis_chart.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <iostream>
#include <memory>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

// Does nothing unless the variable names a folder. A picture that can't be saved is a non-fatal
// failure, so the calling test still runs its remaining steps.
void saveScreenshot(QWidget *widget, const char *name)
{
    const QString folder = qEnvironmentVariable("ZAVO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(350); // the counters end their roll
    // `save` does not create folders, so the path is made first; `mkpath` also succeeds when it
    // already exists.
    QDir().mkpath(folder);
    EXPECT_TRUE(widget->grab().save(QDir(folder).filePath(QString::fromLatin1(name)), "PNG"))
        << name;
}

// The tests here read their expected figures from the server while they run instead of holding
// fixed counts, so a document one of them adds has to be reflected in later readings, not in
// constants.
class HomeDashboardsServerTest : public SignedInServerTest
{
protected:
    // Runs once, before the first test of the suite, so the server is up when `SetUp` is reached.
    static void SetUpTestSuite() { startServerAt(demoDay()); }

    void SetUp() override
    {
        SignedInServerTest::SetUp();
        // The roll duration is a static setting shared by all the digits of the process, which is
        // why `TearDown` has to set it again.
        ZavoAnimatedDigit::setRollDuration(1);
        // The expected amounts are formatted with a default `QLocale()`, so the default is fixed
        // here: 1234.5 reads "1,234.50" whatever the machine's own language.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        ZavoAnimatedDigit::setRollDuration(300);
        QLocale::setDefault(m_locale);
        SignedInServerTest::TearDown();
    }

private:
    // Built with the fixture object, before `SetUp` changes the default, so it holds the locale
    // that was in force and `TearDown` can give it back.
    QLocale m_locale;
};

// The number of records the list of a tile holds.
template<class Filter, class Search>
qint64 listed(Search search, Filter filter)
{
    // The answer carries the total beside the rows, so one row is enough to learn the count.
    filter.page = 1;
    filter.take = 1;
    const auto answer = awaited(search(filter));
    EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
    // A failed read gives -1, which no real count equals. The check above is an EXPECT because an
    // ASSERT can't be used in a function that returns a value.
    return answer.response ? answer.response->totalListCount : -1;
}

SaleFilter salesAt(QList<QString> statuses)
{
    SaleFilter filter;
    filter.status = statuses;
    return filter;
}

ArrivalFilter arrivalsAt(QList<QString> statuses)
{
    ArrivalFilter filter;
    filter.status = statuses;
    return filter;
}

// The credit notes among the sales documents of `statuses`.
qint64 creditNotesAt(QList<QString> statuses)
{
    SaleFilter filter = salesAt(statuses);
    filter.page = 1;
    // Unlike `listed`, this one counts the rows themselves, so a single row would not do.
    filter.take = -1;
    const auto answer = awaited(SaleService::getSales(filter));
    EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
    qint64 notes = 0;
    // A failed read walks an empty list and gives 0 notes, after the EXPECT has recorded the
    // failure.
    for (const SaleHeader &sale : answer.response ? answer.response->dataList : QList<SaleHeader>())
        notes += sale.type == QLatin1String("CREDIT_NOTE");
    return notes;
}

// The tiles count what the lists they open show, as the folder holds it now:
// the orders in progress without the credit notes waiting for their
// confirmation, as the sales home counts them.
QList<qint64> listedCounts()
{
    // The order of the results must follow the order of the page's tiles, since the two lists are
    // compared position by position and the test below takes index 3 as the quotes. For the orders
    // in progress, 12 documents of which 2 are credit notes give 10.
    LotFilter activeLots;
    activeLots.state = QStringLiteral("1");
    activeLots.distinctWarehouse = true;
    return {listed(&CustomerService::getCustomers, CustomerFilter()),
            listed(&SaleService::getSales, salesAt({"F"})),
            listed(&SaleService::getSales, salesAt({"O", "P"})) - creditNotesAt({"O", "P"}),
            listed(&SaleService::getSales, salesAt({"Q"})),
            listed(&SupplierService::getSuppliers, SupplierFilter()),
            listed(&ArrivalService::getArrivals, arrivalsAt({"F"})),
            listed(&ArrivalService::getArrivals, arrivalsAt({"O", "P"})),
            listed(&StockService::getLots, activeLots)};
}

QList<qint64> shownTiles(const HomePage &page)
{
    QList<qint64> tiles;
    for (const ZavoOverviewTile *tile : page.tiles())
        tiles << tile->digit()->value();
    return tiles;
}

TEST_F(HomeDashboardsServerTest, TheManagerPageShowsTheFiguresOfTheFolder)
{
    QElapsedTimer clock;
    clock.start();
    // Held by pointer because the test later replaces this page with a new one.
    auto page = std::make_unique<HomePage>();
    page->resize(1400, 900);
    page->show();
    ASSERT_TRUE(waitUntil([&] { return page->home().has_value(); }, std::chrono::seconds(10)));
    // `repaint` paints at once instead of queuing the work, so the time printed next includes the
    // painting.
    page->repaint();
    std::cout << "[ figures ] manager home read and painted in " << clock.elapsed() << " ms"
              << std::endl;
    // Read after the page has loaded, with no change to the folder in between, so both sides
    // describe the same state.
    const QList<qint64> expected = listedCounts();
    EXPECT_EQ(shownTiles(*page), expected);
    EXPECT_GT(expected[3], 0) << "the demo folder has quotes";
    const DashboardHome &home = *page->home();
    // The expected text comes from the figures the page itself read, so this checks the card's
    // formatting: an amount of 1234.5 must read "1,234.50 $".
    EXPECT_EQ(page->cards()[0]->valueText(), QLocale().toString(home.invoicedAmount, 'f', 2) + QStringLiteral(" $"));
    EXPECT_EQ(page->cards()[0]->thisMonthText(),
              QStringLiteral("↑ ") + QLocale().toString(home.invoicedAmountThisMonth, 'f', 2)
                  + QStringLiteral(" $ this month"));
    EXPECT_EQ(page->cards()[3]->valueText(), QLocale().toString(home.marginPercentage, 'f', 2) + QStringLiteral(" %"));
    EXPECT_EQ(page->cards()[4]->valueText(), QLocale().toString(home.marginAmount, 'f', 2) + QStringLiteral(" $"));
    EXPECT_GT(home.invoicedAmount, 0);
    EXPECT_GT(home.deliveredAmount, 0);
    // One column a day of the month, each the day's invoicing.
    ASSERT_EQ(page->performanceChart()->data().size(), ClientClock::today().daysInMonth());
    EXPECT_EQ(page->performanceChart()->data().front().label, QStringLiteral("01"));
    EXPECT_DOUBLE_EQ(page->performanceChart()->data().front().value, home.dailyIncome.front());
    QStringList families;
    for (const auto &slice : home.customerFamilySellsThisYear)
        families << slice.name;
    EXPECT_FALSE(families.isEmpty()) << "this year's deliveries go to customers of the demo families";
    EXPECT_FALSE(page->isPerformanceLoaderShown());
    EXPECT_FALSE(page->isFamilyLoaderShown());
    saveScreenshot(page.get(), "home_manager_light.png");
    ZavoTheme::apply(ThemeMode::dark);
    saveScreenshot(page.get(), "home_manager_dark.png");
    // The theme outlives the page, so light is put back for what follows.
    ZavoTheme::apply(ThemeMode::light);

    // A new quote: the next home page counts it.
    SaleHeaderCreate quote = SaleHeaderCreate::create(OrderStatusEnum::quote);
    quote.customerId = 1;
    ASSERT_TRUE(awaited(SaleService::createSale(quote)).response.has_value());
    page = std::make_unique<HomePage>();
    page->show();
    ASSERT_TRUE(waitUntil([&] { return page->home().has_value(); }, std::chrono::seconds(10)));
    // Just the quotes may move: with 5 quotes before, index 3 must be 6 and the other seven tiles
    // must keep their numbers.
    QList<qint64> more = expected;
    ++more[3];
    EXPECT_EQ(shownTiles(*page), more);
}

// A confirmed delivery note not invoiced yet, with an amount.
std::optional<SaleHeader> noteToInvoice()
{
    // Gives the first note that fits. A failed read is taken as an empty list and ends in nullopt,
    // so the caller has to test the result before using it.
    SaleFilter filter = salesAt({"C"});
    filter.page = 1;
    filter.take = -1;
    const auto found = awaited(SaleService::getSales(filter)).response.value_or(ZavoList<SaleHeader>());
    for (const SaleHeader &header : found.dataList)
        if (header.type != "CREDIT_NOTE" && !header.invoiceId && header.totalAmount.value_or(0) > 0)
            return header;
    return std::nullopt;
}

std::unique_ptr<HomePage> shownHome()
{
    auto page = std::make_unique<HomePage>();
    page->resize(1400, 900);
    page->show();
    // A timeout is recorded but the page is still returned, perhaps without figures, so callers
    // check `home()` again before dereferencing it.
    EXPECT_TRUE(waitUntil([&] { return page->home().has_value(); }, std::chrono::seconds(10)));
    return page;
}

// The home counts the folder at each reading: a note invoiced today raises
// the amount invoiced, this month's figure and this month's column by the
// invoice's amount excluding VAT; every family keeps its own colour.
TEST_F(HomeDashboardsServerTest, InvoicingANoteRaisesTheInvoicedFiguresOfTheHome)
{
    auto page = shownHome();
    ASSERT_TRUE(page->home());
    // A copy, not a reference: the page that owns these figures is destroyed when `page` is
    // assigned again below.
    const DashboardHome before = *page->home();
    const std::optional<SaleHeader> note = noteToInvoice();
    ASSERT_TRUE(note) << "the demo folder has confirmed notes to invoice";
    // Rounded to the cent to drop the binary residue of the subtraction: 59.99 less 10.00 of VAT
    // is brought back to 49.99.
    const double excluding = std::round((*note->totalAmount - note->totalAmountVat.value_or(0)) * 100) / 100;
    const QDate today = ClientClock::today();
    SaleInvoiceParameters invoicing;
    invoicing.deliveryNotesIds = {note->id};
    invoicing.customerCode = note->customerCode.value_or(QString());
    // The date must be today's, or the invoice would fall outside the month and day columns
    // compared below.
    invoicing.invoiceDate = ZavoDateTime::local(today.year(), today.month(), today.day());
    const auto invoices = awaited(SaleService::createSaleInvoice(invoicing));
    ASSERT_TRUE(invoices.response && invoices.response->size() == 1) << invoices.getErrorMessage().toStdString();

    page = shownHome();
    ASSERT_TRUE(page->home());
    const DashboardHome &after = *page->home();
    // The tolerance accepts one cent of rounding between the server's sum and this one, with a
    // little room for floating point.
    EXPECT_NEAR(after.invoicedAmount, before.invoicedAmount + excluding, 0.011);
    EXPECT_NEAR(after.invoicedAmountThisMonth, before.invoicedAmountThisMonth + excluding, 0.011);
    // The income lists start at 0 while months and days start at 1: 14 March is month index 2 and
    // day index 13.
    const auto month = static_cast<qsizetype>(today.month() - 1);
    EXPECT_NEAR(after.monthlyIncome[month], before.monthlyIncome[month] + excluding, 0.011);
    const auto day = static_cast<qsizetype>(today.day() - 1);
    EXPECT_NEAR(after.dailyIncome[day], before.dailyIncome[day] + excluding, 0.011);
    EXPECT_EQ(page->cards()[0]->valueText(), QLocale().toString(after.invoicedAmount, 'f', 2) + QStringLiteral(" $"));
    EXPECT_EQ(after.saleInvoiceNumber, before.saleInvoiceNumber + 1);

    // The family pie paints its largest part in the colour of that part's name.
    const auto &slices = page->familyChart()->slices();
    ASSERT_FALSE(slices.isEmpty());
    QTest::qWait(250); // the sweep
    QWidget *donut = page->familyChart()->donut();
    const double r = donut->width() / 2.0;
    // A quarter into its sweep (clockwise from the top), near the hole: away from its percentage.
    const double middle = slices.front().fraction * M_PI / 2;
    // The hole's edge plus 15 % of the ring's thickness. With a hole ratio of 0.5 and a ring ratio
    // of 0.4, that is 0.56 of the radius.
    const double at = r * (ZavoPieChart::kHoleRatio + page->familyChart()->ringRatio() * 0.15);
    const QImage picture = donut->grab().toImage();
    // Angles run clockwise from the top and y grows downwards, so sine moves right and cosine is
    // subtracted: angle 0 gives the point straight above the centre.
    const QColor painted = picture.pixelColor(QPoint(int(r + at * std::sin(middle)), int(r - at * std::cos(middle))));
    // Sum of the gaps of the three channels, from 0 for equal colours to 765 for black against
    // white.
    auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    const QColor own = ZavoPieChart::colorFromName(slices.front().name);
    // Leaves room for a colour that is not painted pure: 29 off on each channel gives 87 and
    // passes, 30 gives 90 and fails.
    EXPECT_LT(distance(painted, own), 90) << slices.front().name.toStdString() << " painted " << painted.name().toStdString();
    // The painted colour must also be no nearer to another family's colour than to its own; a tie
    // passes, as when two names share a colour.
    for (qsizetype i = 1; i < slices.size(); ++i)
        if (slices[i].name != slices.front().name)
            EXPECT_LE(distance(painted, own), distance(painted, ZavoPieChart::colorFromName(slices[i].name)));
}

// The expected figures are read through the service first, then compared with what the page shows
// when reached through the real route table.
TEST_F(HomeDashboardsServerTest, TheOperatorPageShowsItsCountersAndLatestOrdersAndOpensOne)
{
    ASSERT_TRUE(signIn("operator", "operator"));
    // The order he enters a while after the folder was made tops his
    // latest orders.
    setClocks(demoDay().addSecs(600));
    // A guard rather than a last line, because a failed ASSERT leaves the test early and the
    // clocks must go back even then.
    const auto restoreClocks = qScopeGuard([] { setClocks(demoDay()); });
    SaleHeaderCreate entered = SaleHeaderCreate::create(OrderStatusEnum::ordered);
    entered.customerId = 7;
    const auto order = awaited(SaleService::createSale(entered));
    ASSERT_TRUE(order.response.has_value()) << order.getErrorMessage().toStdString();
    // Read after the order is entered and before the page loads, so the page must arrive at the
    // same figures.
    const auto expected = awaited(DashboardService::getDashboardOperatorHome());
    ASSERT_TRUE(expected.response);
    ASSERT_FALSE(expected.response->lastOrders.isEmpty());
    EXPECT_EQ(expected.response->lastOrders.front().orderId, order.response->id);

    // The route table with a signed-in operator.
    QWidget root;
    AppContext context(&root);
    // The session hands out a pointer to this local, so it is declared before the router and
    // outlives it.
    User user;
    user.id = 2;
    user.username = QStringLiteral("operator");
    UserProfile profile;
    profile.code = QStringLiteral("OPERATOR");
    profile.administrativMode = false;
    user.profile = profile;
    RouteSession session;
    session.user = [&user]() -> const User * { return &user; };
    session.preferences = [] { return UserPreferences{}; };
    Router router(AppRoutes::config(context, session));
    router.resize(1400, 900);
    router.show();
    router.go(QStringLiteral("/dashboard/home"));
    // The cast gives null for a page of another type, so the next check also proves that this
    // profile is led to the operator's home.
    auto *page = dynamic_cast<HomeOperatorPage *>(router.currentPage());
    ASSERT_NE(page, nullptr);
    int readings = 0;
    // Connected after the page is made, so the wait for exactly one reading relies on the first
    // load ending later, in the event loop.
    QObject::connect(page, &HomeOperatorPage::loadFinished, [&readings] { ++readings; });
    ASSERT_TRUE(waitUntil([&] { return readings == 1; }, std::chrono::seconds(10)));
    ASSERT_TRUE(page->figures().has_value());
    EXPECT_EQ(*page->figures(), *expected.response);

    QList<qint64> tiles;
    for (const ZavoOverviewTile *tile : page->tiles())
        tiles << tile->digit()->value();
    EXPECT_EQ(tiles,
              (QList<qint64>{expected.response->orderNonConfirmedCount,
                             expected.response->orderPartialCount,
                             expected.response->orderConfirmedCount}));
    // The month's activity as the folder counts it.
    EXPECT_EQ(page->activityDigits()[0]->value(), expected.response->monthSaleOrderSeizureCount);
    EXPECT_EQ(page->activityDigits()[4]->value(), expected.response->monthLotCreatedCount);
    EXPECT_GT(expected.response->monthLotCreatedCount, 0) << "the demo receipts of this month made lots";
    // Fatal on a mismatch, because the loop uses the row's index in the expected orders too.
    ASSERT_EQ(page->orderRows().size(), expected.response->lastOrders.size());
    for (int i = 0; i < page->orderRows().size(); ++i)
        EXPECT_EQ(page->orderRows()[i]->findChild<QLabel *>(QStringLiteral("orderNumber"))->text(),
                  expected.response->lastOrders[i].orderNumber);
    EXPECT_EQ(page->orderRows()[0]->findChild<QLabel *>(QStringLiteral("orderNumber"))->text(),
              order.response->header);

    // The first order opens; coming back reads the figures again.
    const DashboardOrder first = expected.response->lastOrders.front();
    QTest::mouseClick(page->orderRows()[0],
                      Qt::LeftButton,
                      {},
                      page->orderRows()[0]->rect().center());
    ASSERT_TRUE(waitUntil([&] { return router.location() == QStringLiteral("/sale/detail"); },
                          std::chrono::seconds(10)));
    auto *detail = dynamic_cast<PlaceholderPage *>(router.currentPage());
    ASSERT_NE(detail, nullptr);
    // The route must carry a `SaleHeader`: `any_cast` throws on another type, which fails the
    // test.
    EXPECT_EQ(std::any_cast<SaleHeader>(detail->arguments().value).id, first.orderId);
    // The same page object must come back, as `page` and its signal connection are still used; the
    // second `loadFinished` proves it read again rather than showing its old figures.
    router.pop();
    ASSERT_TRUE(waitUntil([&] { return readings == 2; }, std::chrono::seconds(10)));
    EXPECT_EQ(page->orderRows().size(), expected.response->lastOrders.size());
    saveScreenshot(&router, "home_operator.png");
}

} // namespace
} // namespace zavo::testing
