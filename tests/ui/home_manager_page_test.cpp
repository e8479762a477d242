// The manager home dashboard in the signed-in shell, its figures answered by a
// scripted server: counters, charts and cards from one request, the period
// switches, the tiles opening their lists with their status filters, and the
// page left with zeros and loaders when the server refuses.
#include "api_test_fixture.h"
#include "components/dropdown/filter_dropdown_button.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "home_fixture.h"
#include "pages/home/home_page.h"
#include "shell_fixture.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/dashboard/zavo_overview_tile.h"
#include "widgets/charts/numeric_axis_chart.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using namespace zavo::test;

// Scripts the dashboard's single answer, opens the home page in a signed-in shell and checks what
// its tiles, charts and cards make of it. This function builds the answer; its two parameters
// replace the series that a test wants to vary, and are pasted in as raw JSON arrays. The answer
// must be queued before the shell is built, because the page asks for its figures on opening.
// Tests then wait until home() holds a value, or until a dialog is recorded when the reading is
// refused.
QByteArray figures(
    const char *familiesThisMonth
    = R"([{"name":"Restauration","amount":600},{"name":"Export","amount":3},{"name":"Retail","amount":397}])",
    const char *dailyIncome = "[100.5, 0, 250, 75]")
{
    // The eight counters all differ, so a tile bound to the wrong field shows up as a wrong
    // number. The monthly incomes run from 1 to 12, so each value equals its month.
    return QByteArray(
               R"({"response":{"customerNumber":25,"supplierNumber":10,"saleInvoiceNumber":3,"saleOrderNumber":4,)"
               R"("saleQuoteNumber":2,"arrivalInvoiceNumber":5,"arrivalOrderNumber":6,"lotInProgressNumber":7,)"
               R"("invoicedAmount":604782.5,"invoicedAmountThisMonth":30298.9,"deliveredAmount":612480.25,)"
               R"("deliveredAmountThisMonth":34255.9,"quoteAmount":1268.7,"quoteAmountThisMonth":1000,)"
               R"("marginPercentage":23.5,"marginAmount":142495.68,"customerFamilySellsThisMonth":)")
           + familiesThisMonth
           + R"(,"customerFamilySellsThisYear":[{"name":"Restauration","amount":231450},{"name":"Hôtellerie","amount":45120.5}],)"
             R"("dailyIncome":)"
           + dailyIncome + R"(,"monthlyIncome":[1,2,3,4,5,6,7,8,9,10,11,12]}})";
}

QStringList labels(const QList<ChartData> &data)
{
    QStringList out;
    for (const ChartData &point : data)
        out << point.label;
    return out;
}

// Collects the counters in tile order, so one comparison checks both the values and their places.
QList<qint64> tileValues(const HomePage &page)
{
    QList<qint64> out;
    for (const ZavoOverviewTile *tile : page.tiles())
        out << tile->digit()->value();
    return out;
}

class HomeManagerPageTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        // The duration is set on the class and not on one tile, so it outlasts the test and
        // TearDown has to set it again.
        ZavoAnimatedDigit::setRollDuration(1);
    }
    void TearDown() override
    {
        ZavoAnimatedDigit::setRollDuration(300);
        ApiTestFixture::TearDown();
    }
    // Uses EXPECT_NE because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns a pointer. Callers therefore repeat the check with ASSERT_NE before
    // using the page.
    HomePage *openedHome(ShellFixture &shell)
    {
        auto *page = shell.page<HomePage>();
        EXPECT_NE(page, nullptr);
        return page;
    }
};

TEST_F(HomeManagerPageTest, OneRequestFillsTilesChartsAndCards)
{
    // Set before the shell is built, so that captions and amounts are in English from the start.
    InterfaceLanguage english(InterfaceLanguage::english());
    server.enqueueJson(200, figures());
    ShellFixture shell(QStringLiteral("ADMIN"));
    HomePage *page = openedHome(shell);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->home().has_value(); }));

    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().front().method, "GET");
    EXPECT_EQ(server.requests().front().path, QStringLiteral("/Dashboard/Home"));
    // Tile order is not the order of the JSON: supplierNumber, 10, comes second in the answer but
    // fills the fifth tile, after the three sale counters.
    EXPECT_EQ(tileValues(*page), (QList<qint64>{25, 3, 4, 2, 10, 5, 6, 7}));
    EXPECT_EQ(page->tiles()[0]->captionText(), QStringLiteral("CUSTOMERS"));
    EXPECT_EQ(page->tiles()[7]->captionText(), QStringLiteral("LOTS IN PROGRESS"));

    EXPECT_FALSE(page->isPerformanceLoaderShown());
    EXPECT_FALSE(page->isFamilyLoaderShown());
    // Labels come from the position in the series: four daily incomes give "01" to "04", and the
    // day with 0 keeps its place.
    EXPECT_EQ(labels(page->performanceChart()->data()), (QStringList{"01", "02", "03", "04"}));
    EXPECT_DOUBLE_EQ(page->performanceChart()->data()[2].value, 250);
    // Largest first, "Export" (0.3 %) gathered into "Autre".
    QStringList slices;
    // The month's amounts add up to 600 + 3 + 397 = 1000, so Restauration has 60 % and Retail 39.7
    // %. Retail moves ahead of Export, which came before it in the answer.
    for (const auto &slice : page->familyChart()->slices())
        slices << slice.name;
    EXPECT_EQ(slices, (QStringList{"Restauration", "Retail", "Autre"}));

    // Must stop the test on failure, since the loops below index the cards up to 4.
    ASSERT_EQ(page->cards().size(), 5);
    const QStringList titles{"Amount invoiced",
                             "Amount delivered",
                             "Current quote amount",
                             "Margin %",
                             "Margin amount"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(page->cards()[i]->titleLabel()->text(), titles[i]);
    EXPECT_EQ(page->cards()[0]->valueText(), QStringLiteral("604,782.50 $"));
    EXPECT_EQ(page->cards()[0]->thisMonthText(), QStringLiteral("↑ 30,298.90 $ this month"));
    EXPECT_EQ(page->cards()[3]->valueText(), QStringLiteral("23.50 %"));
    // Only the three amount cards have a figure for the month; the answer carries none for the two
    // margin cards.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(page->cards()[i]->isThisMonthShown(), i < 3) << i;
    // The margin cards keep the height of the others.
    EXPECT_EQ(page->cards()[3]->height(), page->cards()[0]->height());
    EXPECT_EQ(page->loadCount(), 1);
}

TEST_F(HomeManagerPageTest, PeriodSwitchesRedrawTheirOwnChartWithoutANewRequest)
{
    server.enqueueJson(200, figures());
    ShellFixture shell(QStringLiteral("ADMIN"));
    HomePage *page = openedHome(shell);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->home().has_value(); }));

    // Emits the button's signal directly, so no menu has to be opened. Choice 0 is the month and
    // choice 1 the year.
    emit page->performanceFilter()->button()->chosen(1);
    EXPECT_EQ(page->performancePeriod(), 1);
    EXPECT_EQ(page->familyPeriod(), 0);
    const QList<ChartData> byYear = page->performanceChart()->data();
    ASSERT_EQ(byYear.size(), 12);
    EXPECT_EQ(byYear.front().label, QStringLiteral("01"));
    EXPECT_EQ(byYear.back().label, QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(byYear.back().value, 12);
    // The family chart must still show the month, as only the other filter was changed.
    EXPECT_EQ(page->familyChart()->data(), page->home()->customerFamilySellsThisMonth);

    emit page->familyFilter()->button()->chosen(1);
    EXPECT_EQ(page->familyChart()->data(), page->home()->customerFamilySellsThisYear);
    EXPECT_EQ(page->performanceChart()->data().size(), 12);
    // Switching back proves independence the other way: performance returns to its four days while
    // the families stay on the year.
    emit page->performanceFilter()->button()->chosen(0);
    EXPECT_EQ(page->performanceChart()->data().size(), 4);
    EXPECT_EQ(page->familyChart()->data(), page->home()->customerFamilySellsThisYear);

    // Lets pending events run first, so that a request started by a switch would be counted.
    shell.settle();
    EXPECT_EQ(server.requests().size(), 1);
}

// Checks the mapping from tile to list on its own first, then through real clicks on two tiles
// while the answer is still pending.
TEST_F(HomeManagerPageTest, TilesOpenTheirListsWithTheStatusFilters)
{
    struct Case
    {
        int tile;
        const char *location;
        QStringList statuses;
    };
    // Tile numbers follow the order of tiles(). An empty status list means the tile opens its list
    // without any filter.
    const Case cases[] = {
        {0, "/customer/list", {}},
        {1, "/sale/list", {"F"}},
        {2, "/sale/list", {"O", "P"}},
        {3, "/sale/list", {"Q"}},
        {4, "/supplier/list", {}},
        {5, "/arrival/list", {"F"}},
        {6, "/arrival/list", {"O", "P"}},
        {7, "/lot/list", {}},
    };
    for (const Case &c : cases) {
        const HomePage::TileTarget target = HomePage::tileTarget(c.tile);
        EXPECT_EQ(target.location, QString::fromLatin1(c.location)) << c.tile;
        QStringList statuses;
        for (const SearchFilter &filter : target.filters) {
            EXPECT_EQ(filter.fieldName, QStringLiteral("status"));
            EXPECT_EQ(filter.displayName, QStringLiteral("Status"));
            EXPECT_TRUE(filter.multiField);
            statuses << filter.query;
        }
        // Compares whole lists, so the order counts too: tile 2 must give "O" before "P".
        EXPECT_EQ(statuses, c.statuses) << c.tile;
    }

    // Before the answer: zeros and loaders, and the tiles already open their lists.
    server.enqueue(ScriptedAnswer::json(200, figures(), std::chrono::milliseconds(400)));
    ShellFixture shell(QStringLiteral("ADMIN"));
    HomePage *page = openedHome(shell);
    ASSERT_NE(page, nullptr);
    // Parentheses matter here: they make eight zeros, where braces would make a list of the two
    // values 8 and 0.
    EXPECT_EQ(tileValues(*page), QList<qint64>(8, 0));
    EXPECT_TRUE(page->isPerformanceLoaderShown());
    EXPECT_TRUE(page->isFamilyLoaderShown());

    // One sale tile with two statuses and one arrival tile with a single status.
    for (int tile : {2, 5}) {
        ZavoOverviewTile *target = page->tiles()[tile];
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        shell.settle();
        EXPECT_EQ(shell.router->location(), HomePage::tileTarget(tile).location);
        PlaceholderPage *list = shell.innerPlaceholder();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->arguments().list.has_value());
        EXPECT_EQ(list->arguments().list->filters, HomePage::tileTarget(tile).filters);
        shell.router->pop();
        shell.settle();
        // The same object must come back after the pop. A rebuilt page would leave the pointer
        // used below stale and would read the figures again.
        ASSERT_EQ(shell.page<HomePage>(), page);
    }
    // The delayed answer may arrive while a list covers the page or after the return; either way
    // the page must take it.
    ASSERT_TRUE(waitUntil([&] { return page->home().has_value(); }));
    // Coming back shows the figures read when the page opened: no second reading.
    shell.push(QStringLiteral("/lot/list"));
    shell.router->pop();
    shell.settle();
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(page->loadCount(), 1);
}

// A refusal must stay distinct from real zeros: home() remains empty, the tiles and cards show a
// dash, and the loaders stay. The error goes to one dialog whose context is the page, with no
// notification beside it.
TEST_F(HomeManagerPageTest, ARefusedReadingShowsTheErrorDialogNoFigureAndTheLoaders)
{
    InterfaceLanguage english(InterfaceLanguage::english());
    server.enqueueJson(500, refusal("DASHBOARD_KO"));
    ShellFixture shell(QStringLiteral("ADMIN"));
    HomePage *page = openedHome(shell);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !spy.dialogs.isEmpty(); }));
    EXPECT_EQ(spy.dialogs.size(), 1);
    EXPECT_EQ(spy.dialogs.front().context, page);
    EXPECT_TRUE(spy.notifications.isEmpty());
    EXPECT_FALSE(page->home().has_value());
    for (const ZavoOverviewTile *tile : page->tiles())
        EXPECT_EQ(tile->digit()->shownText().toStdString(), "—") << "no count read is no 0";
    for (const OverviewCardWidget *card : page->cards()) {
        EXPECT_EQ(card->shownValueText().toStdString(), "—");
        EXPECT_EQ(card->shownThisMonthText().toStdString(), "Could not be read");
    }
    EXPECT_TRUE(page->isPerformanceLoaderShown());
    EXPECT_TRUE(page->isFamilyLoaderShown());
}

// Empty arrays are a successful answer, so the performance loader goes away, unlike after a
// refusal.
TEST_F(HomeManagerPageTest, EmptySeriesGiveAnEmptyChartAndAucuneDonnee)
{
    server.enqueueJson(200, figures("[]", "[]"));
    ShellFixture shell(QStringLiteral("ADMIN"));
    HomePage *page = openedHome(shell);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->home().has_value(); }));
    EXPECT_TRUE(page->performanceChart()->data().isEmpty());
    EXPECT_FALSE(page->isPerformanceLoaderShown());
    EXPECT_TRUE(page->familyChart()->isPlaceholderShown());
    // Renders the page into a pixmap, which makes the charts paint with no data. The picture
    // itself is not compared.
    page->grab();
}

TEST_F(HomeManagerPageTest, TextsFollowALanguageChangeWithoutANewReading)
{
    InterfaceLanguage english(InterfaceLanguage::english());
    server.enqueueJson(200, figures());
    ShellFixture shell(QStringLiteral("ADMIN"));
    HomePage *page = openedHome(shell);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->home().has_value(); }));
    // Needs no undoing here: the InterfaceLanguage object above puts back the locale it saved when
    // the test ends.
    QLocale::setDefault(InterfaceLanguage::french());
    QEvent change(QEvent::LanguageChange);
    // Changing the default locale does not notify widgets, so the event is sent by hand. sendEvent
    // returns after the page has handled it, so the texts can be read at once.
    QCoreApplication::sendEvent(page, &change);
    EXPECT_EQ(page->tiles()[0]->captionText(), QStringLiteral("CLIENTS"));
    EXPECT_EQ(page->tiles()[7]->captionText(), QStringLiteral("LOTS EN COURS"));
    EXPECT_EQ(page->cards()[3]->titleLabel()->text(), QStringLiteral("Marge %"));
    // Compares only the ending, the seven characters of "ce mois", which leaves the format of the
    // amount out of this test.
    EXPECT_EQ(page->cards()[0]->thisMonthText().right(7), QStringLiteral("ce mois"));
    EXPECT_EQ(tileValues(*page), (QList<qint64>{25, 3, 4, 2, 10, 5, 6, 7}));
    EXPECT_EQ(server.requests().size(), 1);
}

} // namespace
