// A module's settings typed by a clerk as their dialog opens: Enter on the
// QUADRA card's "Paramètres", then at once, while the settings are still
// read behind the dialog's loader, the new analytic centre over the stored
// one, Tab past "Annuler" to "Sauvegarder" and Enter. The centre is read
// back from the server as typed.
#include "marketplace_walk_fixture.h"
#include "pages/module/module_card.h"
#include "pages/module/module_quadra_view.h"
#include "typed_ahead_rest.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

class ClerkModuleSettingsWalk : public MarketplaceWalk
{};

TEST_F(ClerkModuleSettingsWalk, AnAnalyticCentreTypedAsItsDialogOpensReplacesTheStoredOne)
{
    signInWithModule("QUADRA");
    ASSERT_FALSE(HasFatalFailure());
    QuadraParameter stored;
    stored.analyticCenter = QStringLiteral("CENTRE1");
    ASSERT_TRUE(awaited(ModuleService::updateQuadraModule(stored)).response);
    QWidget *settings = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            ModuleCard *card = marketplace() ? marketplace()->card("QUADRA") : nullptr;
            settings = card ? card->settingsButton() : nullptr;
            if (!settings || !settings->isVisible() || !settings->isEnabled())
                return false;
            settings->setFocus(Qt::TabFocusReason);
            zavo::test::processEventsFor(200ms);
            return settings->hasFocus() && atRest();
        },
        10s));
    admin("/_Test/Fault", R"({"path": "/Module/*", "delayMs": 700})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return)
        .type(QStringLiteral("CA2027"))
        .pause()
        .keys(Qt::Key_Tab, 2)
        .key(Qt::Key_Return);
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed);
    EXPECT_EQ(topLayer() ? topLayer()->findChild<ModuleQuadraView *>() : nullptr, nullptr)
        << "the settings are still open\n"
        << clerk.journal().join('\n').toStdString();
    const auto after = awaited(ModuleService::getQuadraModule());
    ASSERT_TRUE(after.response);
    EXPECT_EQ(after.response->parameters.analyticCenter.value_or(QString()), QStringLiteral("CA2027"))
        << clerk.journal().join('\n').toStdString();
}

} // namespace
} // namespace zavo::testing
