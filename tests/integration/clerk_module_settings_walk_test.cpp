// A module's settings typed by a clerk as their dialog opens: Enter on the
// QUADRA card's "Paramètres", then at once, while the settings are still
// read behind the dialog's loader, the new analytic centre over the stored
// one, Tab past "Annuler" to "Sauvegarder" and Enter. The centre is read
// back from the server as typed. The portal's settings typed the same way:
// the minimum lead, the horizon and the welcome title each typed over the
// stored one as the clerk learnt the way to it, Tab on to "Sauvegarder" and
// Enter, while the settings, themes and sections are still read.
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "marketplace_walk_fixture.h"
#include "pages/module/module_b2b_view.h"
#include "pages/module/module_card.h"
#include "pages/module/module_quadra_view.h"
#include "typed_ahead_rest.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

class ClerkModuleSettingsWalk : public MarketplaceWalk
{
protected:
    // The card's "Paramètres" holding the keys as the clerk leaves it. The
    // page builds its cards again once a dialog over it has closed.
    QWidget *focusSettingsOf(const QString &code)
    {
        QPointer<QWidget> settings;
        const bool focused_ = waitUntil(
            [&] {
                ModuleCard *card = marketplace() ? marketplace()->card(code) : nullptr;
                settings = card ? card->settingsButton() : nullptr;
                if (!settings || !settings->isVisible() || !settings->isEnabled())
                    return false;
                settings->setFocus(Qt::TabFocusReason);
                zavo::test::processEventsFor(200ms);
                return settings && settings->hasFocus() && atRest();
            },
            10s);
        return focused_ ? settings.data() : nullptr;
    }
};

TEST_F(ClerkModuleSettingsWalk, AnAnalyticCentreTypedAsItsDialogOpensReplacesTheStoredOne)
{
    signInWithModule("QUADRA");
    ASSERT_FALSE(HasFatalFailure());
    QuadraParameter stored;
    stored.analyticCenter = QStringLiteral("CENTRE1");
    ASSERT_TRUE(awaited(ModuleService::updateQuadraModule(stored)).response);
    QWidget *settings = focusSettingsOf("QUADRA");
    ASSERT_NE(settings, nullptr);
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

TEST_F(ClerkModuleSettingsWalk, ThePortalsSettingsTypedAsTheyOpenAreStoredAsTyped)
{
    signInWithModule("B2B");
    ASSERT_FALSE(HasFatalFailure());
    // The way through the form, learnt on a form opened once and left by Escape.
    QList<int> tabs;
    {
        auto *view = openSettings<ModuleB2bView>("B2B");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitUntil([] { return atRest(); }));
        for (QWidget *target : {static_cast<QWidget *>(view->minimumLeadField()->lineEdit()),
                                static_cast<QWidget *>(view->horizonField()->lineEdit()),
                                static_cast<QWidget *>(view->welcomeTitleField()->lineEdit()),
                                static_cast<QWidget *>(view->saveButton())}) {
            tabs << (QApplication::focusWidget() == target ? 0 : zavo::test::tabStopsTo(target));
            ASSERT_GE(tabs.back(), 0) << "Tab never reaches " << target->objectName().toStdString();
            target->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    }
    QWidget *settings = focusSettingsOf("B2B");
    ASSERT_NE(settings, nullptr);
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 500})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return);
    const QStringList typed{QStringLiteral("2"),
                            QStringLiteral("21"),
                            QStringLiteral("Bienvenue chez Zavo")};
    for (int i = 0; i < typed.size(); ++i)
        clerk.keys(Qt::Key_Tab, tabs[i]).key(Qt::Key_A, Qt::ControlModifier).type(typed[i]);
    clerk.keys(Qt::Key_Tab, tabs[3]).key(Qt::Key_Return);
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << clerk.journal().join('\n').toStdString();
    EXPECT_TRUE(waitUntil([this] { return topLayer() == nullptr; }))
        << "the settings are still open\n"
        << clerk.journal().join('\n').toStdString();
    const auto after = awaited(ModuleService::getB2bModule());
    ASSERT_TRUE(after.response);
    const B2bParameter &stored = after.response->parameters;
    EXPECT_EQ(stored.minDeliveryLeadDays, 2) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(stored.maxDeliveryLeadDays, 21);
    EXPECT_EQ(stored.welcomeTitle.value_or(QString()), QStringLiteral("Bienvenue chez Zavo"));
}

} // namespace
} // namespace zavo::testing
