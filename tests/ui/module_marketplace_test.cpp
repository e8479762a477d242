// The marketplace: its seven cards from the catalogue, the category filter,
// the module provider written from the second load of a visit on, and the
// cards' installation and removal with their confirmation, animation and
// result, including when the card has left the screen before the answer.
#include "module_fixture.h"
#include "pages/module/marketplace_page.h"
#include "pages/module/module_card.h"
#include "theme/components/zavo_elevated_button.h"

#include <QSignalSpy>

namespace zavo::test {

namespace {

// Drives the marketplace page through real clicks against scripted server replies, then checks the
// cards shown, the requests sent and the state of the shared module provider. Replies are queued
// with answer or answerError ahead of the action that uses them, in the order in which the
// requests go out. The catalogue reply only decides which cards count as installed, while the
// provider is a separate state that the page's first load leaves alone. Checks on asynchronous
// results wait for a condition first, because a click returns before the server has answered.
class MarketplaceTest : public ModuleFixture
{
protected:
    // The reply is queued before the page is shown, since the page loads its catalogue by itself.
    // The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value.
    MarketplacePage *openPage(const nlohmann::json &catalogue)
    {
        answer(catalogue);
        auto *page = show(new MarketplacePage(*context));
        EXPECT_TRUE(waitUntil([page] { return page->isLoaded(); }));
        return page;
    }
    // Keeps the order of the cards, so a comparison with this list checks their sequence as well
    // as their presence.
    static QStringList codesOf(const MarketplacePage &page)
    {
        QStringList codes;
        for (const ModuleCard *card : page.cards())
            codes << card->params().code;
        return codes;
    }
};

TEST(ModuleCardProgress, StepsCountTheTenthsOneByOneAsTheAnimationDoes)
{
    struct Case
    {
        int extraTenths;
        int steps;
    };
    // The count is not simply ten plus the extra tenths. Adding 0.1 ten times in doubles gives
    // 0.9999999999999999, still below 1.0, so zero extra tenths yield an eleventh step, while 3
    // and 6 yield 13 and 16.
    for (const Case c : {Case{0, 11}, Case{3, 13}, Case{6, 16}}) {
        SCOPED_TRACE(c.extraTenths);
        const QList<double> steps = ModuleCard::progressSteps(c.extraTenths);
        // Stops here on a wrong size, because first() and last() must not be called on an empty
        // list.
        ASSERT_EQ(steps.size(), c.steps);
        EXPECT_EQ(steps.first(), 0.0);
        EXPECT_GT(steps.last(), 0.9);
        EXPECT_LE(steps.last(), 1.0);
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    }
    // A whole second: the counter passes 0.9999999999999999 and shows full progress.
    EXPECT_NEAR(ModuleCard::progressSteps(0).last(), 1.0, 1e-12);
}

TEST_F(MarketplaceTest, AnEmptyCatalogueShowsSevenCardsNoneInstalledAndTheFilterSortsThem)
{
    MarketplacePage *page = openPage(nlohmann::json::object());
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(codesOf(*page),
              (QStringList{"FISH", "ALCOHOL", "MEAT", "CUSTOMS", "SUPPLY_INPUT", "B2B", "QUADRA"}));
    for (const ModuleCard *card : page->cards()) {
        SCOPED_TRACE(card->params().code.toStdString());
        EXPECT_FALSE(card->params().installed);
        EXPECT_EQ(card->installedChip(), nullptr);
        EXPECT_EQ(card->installButton()->text(), "Install");
        // Modules without settings leave that half empty; the others wait for an install.
        const bool hasSettings = card->params().code != "FISH" && card->params().code != "MEAT";
        // Must be an ASSERT: the next check dereferences the button, which is null for FISH and
        // MEAT.
        ASSERT_EQ(card->settingsButton() != nullptr, hasSettings);
        if (hasSettings) {
            EXPECT_FALSE(card->settingsButton()->isEnabled());
        }
    }
    // Only the cards with details have an info button.
    EXPECT_NE(page->card("FISH")->infoButton(), nullptr);
    EXPECT_EQ(page->card("ALCOHOL")->infoButton(), nullptr);

    struct Case
    {
        const char *category;
        QStringList codes;
    };
    // ALL comes last on purpose: after ACCOUNTING has narrowed the page to one card, it shows that
    // the filter brings the hidden ones back in their first order.
    const Case cases[]
        = {{"PRODUCT", {"FISH", "ALCOHOL", "MEAT"}},
           {"SALE", {"CUSTOMS", "SUPPLY_INPUT", "B2B"}},
           {"ACCOUNTING", {"QUADRA"}},
           {"ALL", {"FISH", "ALCOHOL", "MEAT", "CUSTOMS", "SUPPLY_INPUT", "B2B", "QUADRA"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        click(page->findChild<QWidget *>(QStringLiteral("marketplaceFilter_") + c.category));
        EXPECT_EQ(page->selectedCategory(), c.category);
        EXPECT_EQ(codesOf(*page), c.codes);
    }
}

TEST_F(MarketplaceTest, OnlyAnEnabledRecordCountsAsInstalledAndAFailedLoadShowsTheErrorCard)
{
    // Both records exist, but the second is disabled and still carries a stored margin, so neither
    // the presence of a record nor its parameters may mark a card as installed.
    MarketplacePage *page = openPage(
        {{"customs", moduleRecord("CUSTOMS", true, nlohmann::json::object())},
         {"supplyInput", moduleRecord("SUPPLY_INPUT", false, {{"baseMargin", 25.0}})}});
    EXPECT_TRUE(page->card("CUSTOMS")->params().installed);
    EXPECT_NE(page->card("CUSTOMS")->installedChip(), nullptr);
    EXPECT_TRUE(page->card("CUSTOMS")->settingsButton()->isEnabled());
    EXPECT_EQ(page->card("CUSTOMS")->installButton()->text(), "Uninstall");
    EXPECT_FALSE(page->card("SUPPLY_INPUT")->params().installed);
    EXPECT_FALSE(page->errorCard()->isVisible());

    // A failed reload drops the catalogue and the cards that were on screen instead of leaving the
    // old ones beside the error card.
    answerError();
    auto reloaded = page->reload();
    ASSERT_TRUE(waitFor(reloaded));
    EXPECT_FALSE(page->modules());
    EXPECT_TRUE(page->cards().isEmpty());
    EXPECT_TRUE(page->errorCard()->isVisible());
    EXPECT_EQ(spy.notifications.size(), 1);
}

TEST_F(MarketplaceTest, OpeningThePageLeavesTheProviderAndClosingSettingsFeedsIt)
{
    // Attached before the page opens, so that a change made during the first load would be
    // counted.
    QSignalSpy changed(&modules(), &ModuleProvider::changed);
    MarketplacePage *page = openPage(
        {{"quadra", moduleRecord("QUADRA", true, {{"analyticCenter", "A1"}})}});
    EXPECT_EQ(changed.size(), 0);
    EXPECT_FALSE(modules().isActive(ModuleCode::quadra));

    answer(moduleRecord("QUADRA", true, {{"analyticCenter", "A1"}})); // the view's load
    auto closed = page->openSettings("QUADRA");
    ASSERT_TRUE(waitUntil([this] { return window->findChild<QWidget *>("quadraAnalyticCenter"); }));
    // The reread after closing answers A2 where the earlier replies said A1, so finding A2 in the
    // provider proves that the value came from this last load.
    answer({{"quadra", moduleRecord("QUADRA", true, {{"analyticCenter", "A2"}})}});
    click(window->findChild<QWidget *>("moduleSettingsCancel"));
    ASSERT_TRUE(waitFor(closed));
    EXPECT_EQ(changed.size(), 1);
    ASSERT_TRUE(modules().modules().quadra);
    EXPECT_EQ(modules().modules().quadra->parameters.analyticCenter, QStringLiteral("A2"));
    // The dialog was cancelled: the provider is fed by the reread alone, without any update being
    // sent.
    EXPECT_TRUE(requestsTo("PUT", "/Module/Quadra/Update").isEmpty());
}

TEST_F(MarketplaceTest, TheHistoryButtonReadsTheModuleRegionOfTheAuditTrail)
{
    MarketplacePage *page = openPage(nlohmann::json::object());
    answer({{"totalListCount", 0}, {"dataList", nlohmann::json::array()}});
    click(page->historyButton());
    ASSERT_TRUE(waitUntil([this] { return !requestsTo("POST", "/Audit/Search").isEmpty(); }));
    const nlohmann::json filter = body(requestsTo("POST", "/Audit/Search").first());
    EXPECT_EQ(filter["region"], "module");
    ASSERT_NE(topLayer(), nullptr);
    EXPECT_NE(topLayer()->findChild<QWidget *>("marketplaceAudit"), nullptr);
    EXPECT_EQ(requestsTo("GET", "/Module/GetAll").size(), 1);
}

TEST_F(MarketplaceTest, AConfirmedInstallationReloadsTheCardsAndFeedsTheProvider)
{
    MarketplacePage *page = openPage(nlohmann::json::object());
    click(page->card("FISH")->installButton());
    EXPECT_EQ(dialogMessage(), "Do you want to install the \"Fish\" plugin ?");
    answer(true);
    // Second reply in line: the true above answers the installation itself, and this catalogue
    // answers the reload that follows it.
    answer({{"fish", moduleRecord("FISH", true, nlohmann::json::object())}});
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([this] { return modules().isActive(ModuleCode::fish); }));
    ASSERT_EQ(requestsTo("PUT", "/Module/Install").size(), 1);
    EXPECT_EQ(requestsTo("PUT", "/Module/Install")[0].queryValue("code"), QStringLiteral("FISH"));
    EXPECT_TRUE(requestsTo("PUT", "/Module/Install")[0].body.isEmpty());
    // The card is looked up again at each poll and may be null, since the reload can replace the
    // cards while this waits.
    ASSERT_TRUE(
        waitUntil([page] { return page->card("FISH") && page->card("FISH")->params().installed; }));
    EXPECT_EQ(dialogMessage(), " The plugin was successfully installed !");
}

TEST_F(MarketplaceTest, CancellingTheQuestionSendsNothingAndARefusalRunsNoReload)
{
    MarketplacePage *page = openPage(
        {{"customs", moduleRecord("CUSTOMS", true, nlohmann::json::object())}});
    click(page->card("CUSTOMS")->installButton());
    answerQuestion(false);
    // A request that must not happen cannot be waited for, so a short fixed pause gives it time to
    // show up.
    QTest::qWait(30);
    EXPECT_TRUE(requestsTo("PUT", "/Module/Uninstall").isEmpty());
    EXPECT_EQ(topLayer(), nullptr);

    answer(false); // answered, not done
    click(page->card("CUSTOMS")->installButton());
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([this] {
        return dialogMessage() == "An error occurred during the uninstallation of the plugin.";
    }));
    EXPECT_EQ(requestsTo("PUT", "/Module/Uninstall").size(), 1);
    EXPECT_EQ(requestsTo("GET", "/Module/GetAll").size(), 1); // the first load only
    EXPECT_TRUE(page->card("CUSTOMS")->params().installed);
}

TEST_F(MarketplaceTest, TheProviderFollowsAnInstallationConfirmedAfterThePageWasLeft)
{
    QPointer<MarketplacePage> page = openPage(nlohmann::json::object());
    click(page->card("MEAT")->installButton());
    // The delay keeps the installation unanswered long enough for the page to be deleted in
    // between.
    answer(true, std::chrono::milliseconds(300));
    answer({{"meat", moduleRecord("MEAT", true, nlohmann::json::object())}});
    answerQuestion(true);
    // Two requests are the first catalogue load and the installation, so the page is deleted only
    // once the installation has really left.
    ASSERT_TRUE(waitUntil([this] { return server.requests().size() == 2; }));
    delete page.data(); // the user went elsewhere while the server worked
    ASSERT_TRUE(waitUntil([this] { return modules().isActive(ModuleCode::meat); }));
    EXPECT_EQ(requestsTo("GET", "/Module/GetAll").size(), 2);
    EXPECT_EQ(topLayer(), nullptr) << "no result dialog for a card that has gone";
}

} // namespace

} // namespace zavo::test
