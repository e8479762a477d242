// A new user's morning without the mouse, in the signed-in window of the demo
// folder: every step below is made with the keys only (Tab, Shift+Tab, the
// arrows, Enter, Escape and typing), never a click or a focus set by hand.
// Customer C0001's "Comptabilité" tab is chosen in the side bar and one of its
// fields changed and saved; the settings' "Mail" tab is opened; the
// statistics' "Lignes de vente" dashboard is opened; the customer ranking's
// "Imprimer" is pressed; and the user signs out through the profile menu.
#include "components/record_sheet/record_sheet_frame.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "keyboard_walk_fixture.h"
#include "notifier/locale_provider.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/settings/mail/mail_settings_view.h"
#include "pages/stat/reports/third_party_palmares_page.h"
#include "pages/stat/stat_dashboard_page.h"
#include "pages/stat/stat_list_cards.h"
#include "services/customer/customer_service.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QTest>

#include <functional>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class KeysOnlyNewUserWalk : public KeyboardWalkFixture
{
protected:
    static QString focusedName() { return reachName(QApplication::focusWidget()); }

    // One key where the focus is, as the keyboard sends it.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "the focus is nowhere";
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
    static void type(const QString &text)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "the focus is nowhere";
        QTest::keyClicks(target, text);
        QApplication::processEvents();
    }

    // The side bar reached by Shift+Tab, `label` chosen by the arrows and Enter.
    void chooseInSideBar(const QString &label)
    {
        QListView *menu = shell()->sideBar()->view();
        ASSERT_TRUE(tabUntil(is(menu), false));
        const qsizetype entry = shell()->sideBar()->entryLabels().indexOf(label);
        ASSERT_GE(entry, 0) << label.toStdString() << " is not in the side bar";
        // Reached by the keys, the side bar stands on its first entry.
        for (qsizetype step = 0; step < entry; ++step)
            press(Qt::Key_Down);
        press(Qt::Key_Return);
        settle();
    }

    // The page of the location, once it shows.
    ::testing::AssertionResult reaches(const char *location)
    {
        if (waitUntil([this, location] { return router()->location() == QLatin1String(location); },
                      10s)) {
            settle();
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "still on " << router()->location().toStdString();
    }

    bool focusIn(const QWidget *part) const
    {
        const QWidget *focused = QApplication::focusWidget();
        return focused && part && (focused == part || part->isAncestorOf(focused));
    }

    static std::optional<QString> storedFactorContract()
    {
        const auto found = awaited(CustomerService::getCustomerByCode(QStringLiteral("C0001")));
        if (!found.response)
            return std::nullopt;
        return found.response->factorContract;
    }
};

TEST_F(KeysOnlyNewUserWalk, ASheetTabSettingsADashboardARankingAndSignOutWithTheKeysAlone)
{
    app()->context().locale().setLocale(QLocale(QLocale::French, QLocale::France));
    settle();
    ASSERT_EQ(router()->location(), QStringLiteral("/dashboard/home"));
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "the window opens with the keys somewhere";

    // Customer C0001 from its list, opened from the customers' dashboard.
    chooseInSideBar(QStringLiteral("Clients"));
    ASSERT_TRUE(reaches("/customer/dashboard"));
    ASSERT_TRUE(tabUntil(named("customerDashboardTile0")));
    press(Qt::Key_Return);
    ASSERT_TRUE(reaches("/customer/list"));
    ASSERT_TRUE(focusIn(router()->currentShellPage()))
        << "the list has the keys; " << focusedName().toStdString();
    type(QStringLiteral("C0001"));
    settle();
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(reaches("/customer/detail"));
    auto *sheet = qobject_cast<CustomerDetailPage *>(router()->currentShellPage());
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([sheet] { return !sheet->frame()->isLoading(); }, 10s));

    // Its "Comptabilité" tab from the side bar: the keys go into the tab.
    chooseInSideBar(QStringLiteral("Comptabilité"));
    QWidget *accounting = sheet->findChild<QWidget *>(QStringLiteral("CustomerAccountingView"));
    ASSERT_NE(accounting, nullptr);
    ASSERT_TRUE(accounting->isVisible()) << "Enter shows the tab";
    EXPECT_TRUE(focusIn(accounting))
        << "Enter hands the tab the keys; " << focusedName().toStdString();
    const QString contract = QStringLiteral("FCT-CLAVIER");
    ASSERT_NE(storedFactorContract(), std::optional<QString>(contract));
    ASSERT_TRUE(tabUntil(named("factorContract")));
    press(Qt::Key_A, Qt::ControlModifier);
    type(contract);
    press(Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([sheet] { return sheet->frame()->saveButton()->isEnabled(); }))
        << "the change enables \"Sauvegarder\"";
    ASSERT_TRUE(tabUntil(is(sheet->frame()->saveButton()), false));
    press(Qt::Key_Return);
    // "Sauvegarder les modifications ?" opens on "Oui": Enter answers it.
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    press(Qt::Key_Return);
    EXPECT_TRUE(
        waitUntil([&] { return storedFactorContract() == std::optional<QString>(contract); }, 10s))
        << "the server keeps the typed contract";
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    settle();

    // Escape leaves the saved sheet, then the list: the customers' dashboard.
    if (router()->location() == QLatin1String("/customer/detail"))
        press(Qt::Key_Escape);
    ASSERT_TRUE(reaches("/customer/list"));
    // The list's table has the keys on the row left: Escape lets the row go,
    // and Escape again leaves the list.
    press(Qt::Key_Escape);
    if (router()->location() == QLatin1String("/customer/list"))
        press(Qt::Key_Escape);
    ASSERT_TRUE(reaches("/customer/dashboard"));

    // The settings' "Mail" tab: its header reached by Tab, opened by Enter.
    chooseInSideBar(QStringLiteral("Paramètres"));
    ASSERT_TRUE(reaches("/settings/dashboard"));
    ASSERT_TRUE(tabUntil(named("settingsTab2")));
    press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([this] {
        auto *mail = router()->currentShellPage()->findChild<MailSettingsView *>();
        return mail && mail->isVisible();
    })) << "Enter on \"Mail\" shows the mail settings";

    // The dashboard "Lignes de vente", a card of the statistics' home.
    chooseInSideBar(QStringLiteral("Statistiques"));
    ASSERT_TRUE(reaches("/stat/dashboard"));
    ASSERT_TRUE(tabUntil([](const QWidget *w) {
        const auto *card = qobject_cast<const StatListCard *>(w);
        return card && card->kind() == StatCardKind::dashboard
               && card->title() == QLatin1String("Lignes de vente");
    }));
    press(Qt::Key_Return);
    ASSERT_TRUE(reaches("/stat/view"));
    auto *dashboard = qobject_cast<StatDashboardPage *>(router()->currentShellPage());
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->nameLabel()->text(), QStringLiteral("Lignes de vente"));
    EXPECT_TRUE(focusIn(dashboard)) << focusedName().toStdString();

    // The customer ranking, from the customers' dashboard, and its "Imprimer".
    // The dashboard is pushed over the side bar's section: Escape goes back to it.
    press(Qt::Key_Escape);
    ASSERT_TRUE(reaches("/stat/dashboard"));
    chooseInSideBar(QStringLiteral("Clients"));
    ASSERT_TRUE(reaches("/customer/dashboard"));
    ASSERT_TRUE(tabUntil([](const QWidget *w) {
        const auto *tile = qobject_cast<const OverviewTileWidget *>(w);
        return tile && tile->title() == QStringLiteral("Palmarès clients");
    }));
    press(Qt::Key_Return);
    ASSERT_TRUE(reaches("/customer/stat/palmares"));
    auto *ranking = qobject_cast<ThirdPartyPalmaresPage *>(router()->currentShellPage());
    ASSERT_NE(ranking, nullptr);
    ASSERT_TRUE(waitUntil([ranking] { return ranking->report().has_value(); }, 10s));
    ASSERT_TRUE(tabUntil(named("statReportPrint")));
    press(Qt::Key_Return);
    settle();
    // These reports have no printed form: "Imprimer" leaves the page and the keys as they were.
    EXPECT_EQ(router()->location(), QStringLiteral("/customer/stat/palmares"));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("statReportPrint"));

    // Signing out through the avatar's menu: Enter opens it, Down and Enter sign out.
    TopBarWidget *bar = window->findChild<TopBarWidget *>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(tabUntil(is(bar->avatar())));
    press(Qt::Key_Return);
    ASSERT_TRUE(bar->avatar()->isMenuOpen());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([this] { return router()->location() == QLatin1String("/login"); }, 10s))
        << "still on " << router()->location().toStdString();
}

} // namespace
} // namespace zavo::testing
