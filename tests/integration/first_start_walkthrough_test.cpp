// A new user's first day against the local server, as the host starts the
// application: the first-start modal adds the demo folder, the administrator
// signs in and lands on the manager dashboard filled from the server, signs
// out, and the operator signs in and lands on the operator dashboard. Started
// as scripts/run starts it, the modal holds the demo folder already.
//
// With ZAVO_SCREENSHOT_DIR set, each step is also saved as a picture there.
#include "components/add_folder_form.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/home/home_operator_page.h"
#include "pages/home/home_page.h"
#include "pages/login/login_form.h"
#include "pages/login/login_page.h"
#include "scoped_environment_variable.h"
#include "services/app_config.h"
#include "theme/components/dashboard/zavo_home_button.h"
#include "theme/components/dashboard/zavo_overview_tile.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

class FirstStartWalkthroughTest : public HostedAppTest
{
protected:
    LoginPage *loginPage() const
    {
        return router() ? qobject_cast<LoginPage *>(router()->currentPage()) : nullptr;
    }
    QWidget *shellPage() const { return router() ? router()->currentShellPage() : nullptr; }
    template<class Page>
    Page *home() const
    {
        return shellPage() ? qobject_cast<Page *>(shellPage()) : nullptr;
    }

    void signIn(const QString &login, const QString &password, bool shot = true)
    {
        ASSERT_TRUE(waitUntil([this] {
            return loginPage() && !loginPage()->isStartUpRunning()
                   && loginPage()->folderPart() == LoginPage::FolderPart::signInForm;
        }));
        LoginForm *form = loginPage()->form();
        form->loginField()->lineEdit()->setText(login);
        form->passwordField()->lineEdit()->setText(password);
        if (shot)
            screenshot("walkthrough_" + login + "_sign_in.png", 400);
        click(form->signInButton());
        ASSERT_TRUE(
            waitUntil([this] { return router()->location() == QLatin1String("/dashboard/home"); }));
    }
};

TEST_F(FirstStartWalkthroughTest,
       AddTheDemoFolderThenTheAdministratorAndTheOperatorFindTheirDashboards)
{
    startWindow();

    // No folder yet: the first-start modal asks for one.
    AddFolderForm *form = nullptr;
    ASSERT_TRUE(waitUntil(
        [this, &form] { return (form = window->findChild<AddFolderForm *>()) != nullptr; }));
    form->nameField()->setText(QString::fromUtf8("Démo Société"));
    form->identifierField()->setText("DEMO");
    form->apiField()->setText(m_server->baseUrl());
    screenshot("walkthrough_first_start.png", 400);
    click(form->addButton());
    ASSERT_TRUE(waitUntil([this] { return loginPage() && !loginPage()->isStartUpRunning(); }));
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);
    ASSERT_EQ(AppConfig::folders().size(), 1);
    EXPECT_EQ(AppConfig::folders()[0].zavoId, "DEMO");

    // The administrator: the manager dashboard with the demo figures.
    signIn("admin", "admin");
    ASSERT_TRUE(
        waitUntil([this] { return home<HomePage>() && home<HomePage>()->home().has_value(); }));
    HomePage *manager = home<HomePage>();
    EXPECT_EQ(manager->tiles().size(), 8);
    EXPECT_GT(manager->home()->customerNumber, 0);
    EXPECT_FALSE(manager->isPerformanceLoaderShown());
    EXPECT_FALSE(manager->isFamilyLoaderShown());
    EXPECT_EQ(home<HomeOperatorPage>(), nullptr);
    auto *shell = window->findChild<ShellRouteWrapper *>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->sideBar()->entryLabels().size(), 15) << "Home and every section";
    screenshot("walkthrough_admin_home.png", 400);

    // Sign out from the avatar's menu: back on the sign-in page.
    click(topBar()->avatar());
    ASSERT_TRUE(topBar()->avatar()->isMenuOpen());
    click(topBar()->avatar()->menu()->findChild<QWidget *>("avatarMenuItem"));
    ASSERT_TRUE(waitUntil([this] { return router()->location() == QLatin1String("/login"); }));
    EXPECT_TRUE(waitUntil(
        [] { return AppConfig::token().isEmpty(); })); // once the server has ended the session

    // The operator: the operator dashboard with its counters and latest orders.
    signIn("operator", "operator");
    ASSERT_TRUE(waitUntil([this] {
        return home<HomeOperatorPage>() && home<HomeOperatorPage>()->figures().has_value();
    }));
    HomeOperatorPage *operatorHome = home<HomeOperatorPage>();
    EXPECT_EQ(operatorHome->shortcuts().size(), 6);
    // The demo operator's profile reads sales, arrivals, stock, products and
    // customers, and creates sales and arrivals only: its side bar and
    // shortcuts offer just that.
    shell = window->findChild<ShellRouteWrapper *>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->sideBar()->entryLabels(),
              (QStringList{tx("Home", "Accueil"), tx("Customers", "Clients"), tx("Products", "Articles"),
                           tx("Arrivals", "Achats"), tx("Sales", "Ventes"), tx("Delivery", "Livraisons")}));
    QStringList offered;
    for (ZavoHomeButton *shortcut : operatorHome->shortcuts())
        if (shortcut->isVisible())
            offered << shortcut->label()->text();
    EXPECT_EQ(offered, (QStringList{tx("New order", "Nouvelle commande"), tx("New arrival", "Nouvel arrivage"),
                                    tx("Traceability", "Traçabilité"), tx("Delivery note", "Bon de livraison"),
                                    tx("Order list", "Liste commandes")}));
    EXPECT_EQ(operatorHome->tiles().size(), 3);
    EXPECT_EQ(operatorHome->orderRows().size(), operatorHome->figures()->lastOrders.size());
    EXPECT_FALSE(operatorHome->orderRows().isEmpty());
    screenshot("walkthrough_operator_home.png", 400);
}

TEST_F(FirstStartWalkthroughTest, StartedWithTheDemoFolderTheFirstActIsTheSignIn)
{
    // What scripts/run tells the client: the local server's folder.
    const zavo::test::ScopedEnvironmentVariable folder("ZAVO_FIRST_FOLDER", "DEMO");
    const zavo::test::ScopedEnvironmentVariable api("ZAVO_FIRST_FOLDER_API",
                                                    m_server->baseUrl().toUtf8());
    startWindow();

    AddFolderForm *form = nullptr;
    ASSERT_TRUE(waitUntil(
        [this, &form] { return (form = window->findChild<AddFolderForm *>()) != nullptr; }));
    EXPECT_EQ(form->nameField()->text(), "DEMO");
    EXPECT_EQ(form->identifierField()->text(), "DEMO");
    EXPECT_EQ(form->apiField()->text(), m_server->baseUrl());
    QStringList texts;
    for (const QLabel *label : form->findChildren<QLabel *>())
        if (label->isVisible())
            texts << label->text();
    EXPECT_TRUE(
        texts.join('\n').contains(tx("press Enter to add it", "appuyez sur Entrée pour l'ajouter")))
        << texts.join(" | ").toStdString();
    ASSERT_TRUE(waitUntil([form] { return QApplication::focusWidget() == form->nameField(); }))
        << focusName();
    bothThemes("first_start_demo_folder");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    signIn("admin", "admin", false);
    ASSERT_EQ(AppConfig::folders().size(), 1);
    EXPECT_EQ(AppConfig::folders()[0].api, m_server->baseUrl());
    EXPECT_EQ(AppConfig::windowTitleNotifier().value(), "Zavo ERP - DEMO");
}

} // namespace
} // namespace zavo::testing
