// The signed-in frame against the local server: the menus of the demo
// administrator and operator, the keyboard between side bar and page, Logout
// and a fresh shell for the next user, the staging colours, and language and
// theme switched from the top bar while a page holds typed text.
//
// With ZAVO_SCREENSHOT_DIR set, the shells are also saved as pictures there.
#include "app.h"
#include "app_routes.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/footer/footer_widget.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/small/language_dropdown_widget.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "main_app.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "notifier/side_bar_provider.h"
#include "pages/profile/profile_page.h"
#include "platform/native_services.h"
#include "router/page_arguments.h"
#include "services/app_config.h"
#include "services/login/login_service.h"
#include "services/preferences_store.h"
#include "services/settings_service.h"
#include "services/user/user_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"
#include "widgets/route_breadcrumb.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

constexpr const char *kFolderName = "Démo Société";

// The home pages stand in with a field to type in and a text that follows the language.
QWidget *homeWithField(Router &, const RouteState &, const PageArguments &)
{
    auto *page = new QWidget;
    page->setObjectName("testHome");
    auto *column = new QVBoxLayout(page);
    auto *caption = new QLabel(page);
    caption->setObjectName("testHomeCaption");
    followLanguage(caption, [caption] { caption->setText(tx("Note", "Remarque")); });
    auto *field = new QLineEdit(page);
    field->setObjectName("testHomeField");
    column->addWidget(caption);
    column->addWidget(field);
    column->addWidget(new QLineEdit(page));
    column->addStretch(1);
    return page;
}

class ShellAgainstServerTest : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        saveFolders(AppConfig::kProduction);
        AppRoutes::registerPage("HomePage", homeWithField);
        AppRoutes::registerPage("HomeOperatorPage", homeWithField);
        startWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(waitUntil([] { return ApiHelpers::client() != nullptr; }));
        ASSERT_TRUE(waitUntil([] { return !AppConfig::folders().isEmpty(); }));
    }
    void TearDown() override
    {
        HostedAppTest::TearDown();
        AppRoutes::registerPage("HomePage", nullptr);
        AppRoutes::registerPage("HomeOperatorPage", nullptr);
    }

    // The environment's folder list: the demo folder of the local server.
    void saveFolders(const QString &environment)
    {
        AppConfigFile file;
        file.folders = {Folder{m_server->baseUrl(),
                               true,
                               "DEMO",
                               AppConfig::byteForm(QString::fromUtf8(kFolderName))}};
        SettingsService::saveAppConfig(file, environment);
    }

    AppContext &context() const { return app()->context(); }
    FooterWidget *footer() const
    {
        return shell() ? shell()->findChild<FooterWidget *>() : nullptr;
    }
    QLineEdit *homeField() const
    {
        return shell() ? shell()->findChild<QLineEdit *>("testHomeField") : nullptr;
    }

    // What the sign-in page does with a successful answer.
    void signInAs(const QString &login, const QString &password)
    {
        keepSession(login, password);
        ASSERT_FALSE(HasFatalFailure());
        AppConfig::updateWindowTitle();
        router()->go("/dashboard/home");
        ASSERT_TRUE(
            waitUntil([this] { return shell() && homeField() && homeField()->isVisible(); }));
        QTest::qWait(50);
    }

    // The entries under "Services" (the Home entry above them left out).
    QStringList serviceEntries() const
    {
        QStringList entries = sideBar()->entryLabels();
        entries.removeAll("Home");
        entries.removeAll("Accueil");
        return entries;
    }

    void logoutFromTheAvatar()
    {
        click(topBar()->avatar());
        ASSERT_TRUE(topBar()->avatar()->isMenuOpen());
        click(topBar()->avatar()->menu()->findChild<QWidget *>("avatarMenuItem"));
    }

    void screenshot(const char *name) { saveScreenshot(*window, QString::fromLatin1(name), 350); }
};

TEST_F(ShellAgainstServerTest, TheAdministratorSeesFourteenServicesAndTheOperatorThoseItsProfileReads)
{
    signInAs("admin", "admin");
    const QStringList admin = serviceEntries();
    ASSERT_EQ(admin.size(), 14) << admin.join(", ").toStdString();
    EXPECT_EQ(admin.mid(12), QStringList({"Settings", "Marketplace"}));
    EXPECT_EQ(topBar()->folderLabel()->text(), QString::fromUtf8(kFolderName));
    EXPECT_EQ(topBar()->languageDropdown()->button()->shownText(), "English");
    EXPECT_FALSE(topBar()->backButtonShown());
    screenshot("shell_admin_light.png");

    logoutFromTheAvatar();
    signInAs("operator", "operator");
    click(topBar()->themeToggler());
    ASSERT_TRUE(context().theme().isDark());
    // The demo operator's profile reads customers, products, arrivals and
    // sales (deliveries go with the sales), stock; nothing else.
    const QStringList operatorEntries = serviceEntries();
    EXPECT_EQ(operatorEntries, QStringList({"Customers", "Products", "Arrivals", "Sales", "Delivery"}))
        << operatorEntries.join(", ").toStdString();
    screenshot("shell_operator_dark.png");
}

// One ring for Tab, from the side bar's first entry: the page's field, the
// top bar's controls, then the side bar again; Shift+Tab goes back the same way.
TEST_F(ShellAgainstServerTest, TabGoesRoundThePageTheTopBarAndTheSideBarAndShiftTabRetracesIt)
{
    signInAs("admin", "admin");
    ASSERT_TRUE(waitUntil([this] { return sideBar()->isAncestorOf(QApplication::focusWidget()); }));
    EXPECT_EQ(sideBar()->view()->currentIndex().row(), 0);
    QWidget *entry = QApplication::focusWidget();

    QList<QWidget *> ahead;
    for (int i = 0; i < 12 && (ahead.isEmpty() || ahead.last() != entry); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(20);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << i;
        ahead << QApplication::focusWidget();
    }
    ASSERT_EQ(ahead.last(), entry) << "Tab comes back to the side bar";
    ASSERT_GE(ahead.size(), 5);
    EXPECT_EQ(ahead.first(), homeField());
    for (const char *name : {"languageDropdown", "ThemeToggler", "UserProfileAvatar"}) {
        QWidget *control = topBar()->findChild<QWidget *>(QString::fromLatin1(name));
        EXPECT_TRUE(control && std::any_of(ahead.begin(), ahead.end(), [control](QWidget *w) {
                        return w == control || control->isAncestorOf(w);
                    }))
            << name;
    }

    QList<QWidget *> back;
    for (qsizetype i = 0; i < ahead.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::qWait(20);
        back.prepend(QApplication::focusWidget());
    }
    ahead.prepend(entry);
    ahead.removeLast();
    EXPECT_EQ(back, ahead) << "Shift+Tab retraces Tab";
    ASSERT_EQ(QApplication::focusWidget(), entry);

    // Down to "Customers", Enter opens its dashboard; the main menu stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/customer/dashboard"; }));
    EXPECT_FALSE(topBar()->backButtonShown());
    EXPECT_EQ(sideBar()->selectedLabels(), QStringList({"Customers"}));
}

TEST_F(ShellAgainstServerTest, LogoutLeavesAtOnceAndTheNextUserGetsAFreshShell)
{
    signInAs("admin", "admin");
    const QString adminToken = ZavoConfig::instance().zavoTokenValue;
    QPointer<ShellRouteWrapper> first = shell();
    homeField()->setText("admin's draft");
    router()->go("/customer/list");
    ASSERT_TRUE(waitUntil([this] { return topBar() && topBar()->backButtonShown(); }));

    // The sign-out answer is slow: the sign-in page shows before it comes,
    // and the next user signs in before it comes too.
    admin("/_Test/Fault", R"({"path": "/LogOut", "delayMs": 1200, "count": 1})");
    logoutFromTheAvatar();
    EXPECT_EQ(app()->location(), "/login");
    EXPECT_FALSE(router()->isShellShown());
    ASSERT_TRUE(waitUntil([&first] { return first.isNull(); }));

    signInAs("operator", "operator");
    const QString operatorToken = ZavoConfig::instance().zavoTokenValue;
    EXPECT_NE(shell(), nullptr);
    EXPECT_TRUE(homeField()->text().isEmpty());
    EXPECT_EQ(serviceEntries().size(), 5) << "the sections the operator's profile reads";
    EXPECT_FALSE(topBar()->backButtonShown());
    click(topBar()->avatar());
    EXPECT_EQ(topBar()->avatar()->menu()->findChild<QLabel *>("avatarMenuUserName")->text(),
              "Olivier Bernard");
    topBar()->avatar()->closeMenu();

    // The late sign-out ends the administrator's session only.
    QTest::qWait(1600);
    ASSERT_TRUE(AppConfig::user().has_value());
    EXPECT_EQ(AppConfig::user()->username, "operator");
    EXPECT_EQ(AppConfig::login(), "operator");
    EXPECT_EQ(ZavoConfig::instance().zavoTokenValue, operatorToken);
    const auto own = awaited(UserService::getUser("operator"));
    EXPECT_FALSE(own.error) << own.getErrorMessage().toStdString();
    ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, adminToken));
    EXPECT_EQ(causeCode(awaited(UserService::getUser("admin"))), "TOKEN_INVALID");
    ZavoConfig::setInstance(
        ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, operatorToken));
}

TEST_F(ShellAgainstServerTest, TheAvatarsUserEntryOpensTheProfileOverTheShell)
{
    signInAs("admin", "admin");
    click(topBar()->avatar());
    ASSERT_TRUE(topBar()->avatar()->isMenuOpen());
    click(topBar()->avatar()->menu()->findChild<QWidget *>("avatarMenuUser"));
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) != nullptr; }));
    ModalLayer *layer = ModalLayer::topLayer(window.get());
    auto *profile = layer->findChild<ProfilePage *>();
    ASSERT_NE(profile, nullptr);
    EXPECT_NE(&profile->sideBar(), &context().sideBar());
    auto *header = layer->findChild<ZavoDialogModalHeader *>("profileDialogHeader");
    ASSERT_NE(header, nullptr);
    QTest::mouseClick(header, Qt::LeftButton, {}, header->closeButtonRect().center().toPoint());
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    EXPECT_EQ(app()->location(), "/dashboard/home");
}

TEST_F(ShellAgainstServerTest, StagingTurnsBothBarsOrangeAndLabelsTheMode)
{
    signInAs("admin", "admin");
    EXPECT_TRUE(footer()->modeLabel()->text().isEmpty());
    EXPECT_NE(topBar()->backgroundColour(), QColor::fromRgba(0xFFFDBA74));
    logoutFromTheAvatar();
    ASSERT_TRUE(waitUntil([] { return !AppConfig::user().has_value(); }));

    // The sign-in page's selector: the staging environment with its own folders.
    AppConfig::setEnvironment(AppConfig::kStaging);
    saveFolders(AppConfig::kStaging);
    const ConfigRead staging = SettingsService::getAppConfig(AppConfig::kStaging);
    ASSERT_TRUE(staging.file) << staging.error.toStdString();
    AppConfig::fromFile(*staging.file);
    signInAs("admin", "admin");

    const QColor orange = QColor::fromRgba(0xFFFDBA74);
    EXPECT_EQ(topBar()->shownFolderText(), QString::fromUtf8("MODE STAGING - Démo Société"));
    EXPECT_EQ(footer()->modeLabel()->text(), "MODE STAGING");
    const QImage top = topBar()->grab().toImage();
    const QImage bottom = footer()->grab().toImage();
    EXPECT_EQ(top.pixelColor(top.width() / 2 - 300, 3), orange);
    EXPECT_EQ(bottom.pixelColor(bottom.width() / 2 - 300, 2), orange);
    screenshot("shell_staging.png");
}

TEST_F(ShellAgainstServerTest, LanguageAndThemeFromTheTopBarRestyleTheShellAndKeepWhatIsTyped)
{
    signInAs("admin", "admin");
    context().locale().setLocale(QLocale(QLocale::French, QLocale::France));
    QLineEdit *field = homeField();
    field->setFocus();
    QTest::keyClicks(field, "brouillon en cours");
    const QString before = serviceEntries().first();

    ZavoDropdownButton *language = topBar()->languageDropdown()->button();
    click(language);
    ASSERT_TRUE(language->isMenuOpen());
    QWidget *menu = language->menu();
    QTest::mouseClick(menu,
                      Qt::LeftButton,
                      {},
                      static_cast<ZavoDropdownMenu *>(menu)->entryRect(1).center());
    ASSERT_EQ(context().locale().locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::processEvents();
    EXPECT_EQ(before, "Clients");
    EXPECT_EQ(serviceEntries().first(), "Customers");
    EXPECT_EQ(sideBar()->entryLabels().first(), "Home");
    EXPECT_EQ(shell()->findChild<QLabel *>("testHomeCaption")->text(), "Note");
    EXPECT_EQ(footer()->noticeLabel()->text(), QString::fromUtf8("© TREVIK - All rights reserved."));

    const QColor lightBar = topBar()->grab().toImage().pixelColor(5, 3);
    click(topBar()->themeToggler());
    ASSERT_TRUE(context().theme().isDark());
    QApplication::processEvents();
    EXPECT_TRUE(ZavoTheme::isDark());
    EXPECT_NE(topBar()->grab().toImage().pixelColor(5, 3), lightBar);
    EXPECT_EQ(topBar()->backgroundColour(), ThemeSpec::dark().appBarBackground);
    EXPECT_EQ(footer()->backgroundColour(), ThemeSpec::dark().primaryContainer);

    // The same page, the same text, the caret still in it.
    EXPECT_EQ(homeField(), field);
    EXPECT_EQ(field->text(), QString("brouillon en cours"));
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, "!");
    EXPECT_EQ(field->text(), QString("brouillon en cours!"));
}

} // namespace
} // namespace zavo::testing
