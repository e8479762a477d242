// A new user's whole first session against the local server, driven with the
// mouse and the keyboard as a user would: the first-start box, the sign-in,
// the manager dashboard, the profile dialog, every entry of the side bar and
// back with Escape, the language and the theme from the top bar, the
// sign-out, the staging environment and back, and the operator's dashboard.
//
// With ZAVO_SCREENSHOT_DIR set, the main steps are also saved as pictures.
#include "components/add_folder_form.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/small/language_dropdown_widget.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "notifier/side_bar_provider.h"
#include "pages/home/home_operator_page.h"
#include "pages/home/home_page.h"
#include "pages/login/environment_switch.h"
#include "pages/login/login_form.h"
#include "pages/login/login_page.h"
#include "pages/profile/profile_page.h"
#include "pages/profile/profile_preferences_view.h"
#include "router/placeholder_page.h"
#include "services/app_config.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

class FullWalkTest : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        ZavoAnimatedDigit::setRollDuration(1);
    }
    void TearDown() override
    {
        if (window)
            app()->context().theme().toggleTheme(false);
        HostedAppTest::TearDown();
        ZavoAnimatedDigit::setRollDuration(300);
    }

    LoginPage *loginPage() const
    {
        return router() ? qobject_cast<LoginPage *>(router()->currentPage()) : nullptr;
    }
    AppContext &context() const { return app()->context(); }
    static void key(int code)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key(code));
        QApplication::processEvents();
    }

    // Under a window manager (ZAVO_SCREENSHOT_DIR set, the xcb platform): the
    // whole screen, so the window's frame and caption show as the user sees them.
    void screenScreenshot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("ZAVO_SCREENSHOT_DIR");
        if (folder.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        QTest::qWait(400);
        QDir().mkpath(folder);
        const QPixmap screen = window->screen()->grabWindow(0);
        EXPECT_TRUE(screen.save(QDir(folder).filePath(name), "PNG")) << name.toStdString();
    }

    bool signInFormShown() const
    {
        return loginPage() && !loginPage()->isStartUpRunning()
               && loginPage()->folderPart() == LoginPage::FolderPart::signInForm;
    }
    void signIn(const QString &login)
    {
        ASSERT_TRUE(waitUntil([this] { return signInFormShown(); }));
        LoginForm *form = loginPage()->form();
        QLineEdit *user = form->loginField()->lineEdit();
        QLineEdit *password = form->passwordField()->lineEdit();
        user->setFocus();
        QTest::keyClicks(user, login);
        password->setFocus();
        QTest::keyClicks(password, login);
        QTest::keyClick(password, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }));
    }
    void signOut()
    {
        click(topBar()->avatar());
        ASSERT_TRUE(topBar()->avatar()->isMenuOpen());
        click(topBar()->avatar()->menu()->findChild<QWidget *>("avatarMenuItem"));
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/login"; }));
    }
};

TEST_F(FullWalkTest, FromTheFirstStartThroughEveryPageToStagingAndBack)
{
    startWindow();

    // First start: the box asks for a folder, and adds it.
    AddFolderForm *form = nullptr;
    ASSERT_TRUE(waitUntil([this, &form] { return (form = window->findChild<AddFolderForm *>()); }));
    EXPECT_EQ(QApplication::focusWidget(), form->nameField());
    form->nameField()->insert(QString::fromUtf8("Démo Société")); // typed; not ASCII
    QTest::keyClick(form->nameField(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "DEMO");
    form->apiField()->setFocus();
    QTest::keyClicks(form->apiField(), m_server->baseUrl());
    screenshot("walk_first_start.png");
    QTest::keyClick(form->apiField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return signInFormShown(); }));
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);

    // The administrator's dashboard.
    signIn("admin");
    ASSERT_TRUE(waitUntil([this] {
        auto *home = qobject_cast<HomePage *>(router()->currentShellPage());
        return home && home->home().has_value();
    }));
    EXPECT_EQ(topBar()->shownFolderText(), QString::fromUtf8("Démo Société"));
    screenshot("walk_admin_home.png");

    // Tab from the side bar lands on a control of the page the user can see.
    sideBar()->view()->setFocus();
    key(Qt::Key_Tab);
    QTest::qWait(20);
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(router()->currentShellPage()->isAncestorOf(focused));
    EXPECT_EQ(qobject_cast<QAbstractScrollArea *>(focused), nullptr)
        << focused->metaObject()->className();
    EXPECT_TRUE(focused->isVisible());

    // The profile, over the shell, closed by its header.
    click(topBar()->avatar());
    click(topBar()->avatar()->menu()->findChild<QWidget *>("avatarMenuUser"));
    ASSERT_TRUE(waitUntil([this] {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        return layer && layer->findChild<ProfilePage *>();
    }));
    screenshot("walk_profile.png", 500);

    // Its preferences: a filter editor shows its search box whole and takes typing.
    auto *profile = ModalLayer::topLayer(window.get())->findChild<ProfilePage *>();
    profile->sideBar().handleNavigation(1);
    ProfilePreferencesView *preferences = nullptr;
    ASSERT_TRUE(waitUntil([profile, &preferences] {
        preferences = profile->findChild<ProfilePreferencesView *>();
        return preferences && preferences->definitionsLoaded() && preferences->editorsRestored();
    }));
    click(preferences->findChild<QToolButton *>("preferencesSectionToggle"));
    QApplication::processEvents();
    QWidget *editor = preferences->findChild<QWidget *>("preferencesEditor0");
    ASSERT_NE(editor, nullptr);
    QLineEdit *typed = preferences->editorList(0)->searchBox()->lineEdit();
    ASSERT_TRUE(typed->isVisible());
    const QRect inCard(typed->mapTo(editor, QPoint()), typed->size());
    EXPECT_TRUE(editor->rect().contains(inCard))
        << inCard.y() << "+" << inCard.height() << " in " << editor->height();
    EXPECT_GE(typed->height(), typed->fontMetrics().height());
    screenshot("walk_profile_preferences.png", 300);
    auto *header = ModalLayer::topLayer(window.get())
                       ->findChild<ZavoDialogModalHeader *>("profileDialogHeader");
    ASSERT_NE(header, nullptr);
    QTest::mouseClick(header, Qt::LeftButton, {}, header->closeButtonRect().center().toPoint());
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));

    // Every entry of the side bar opens its page, titled in the user's
    // language; Escape leads back home, and the side bar keeps the chosen
    // entry in view.
    const QStringList entries = sideBar()->entryLabels();
    ASSERT_EQ(entries.size(), 15); // Home and the administrator's fourteen services
    for (const QString &entry : entries.mid(1)) {
        SCOPED_TRACE(entry.toStdString());
        ASSERT_TRUE(sideBar()->activate(entry));
        ASSERT_TRUE(waitUntil([this] { return router()->location() != "/dashboard/home"; }));
        QApplication::processEvents();
        EXPECT_EQ(sideBar()->selectedLabels(), QStringList({entry}));
        QListView *list = sideBar()->view();
        const QRect shown = list->visualRect(
            list->model()->index(int(entries.indexOf(entry)) + 1, 0)); // a title row leads
        EXPECT_TRUE(list->viewport()->rect().intersects(shown));
        if (auto *placeholder = qobject_cast<PlaceholderPage *>(router()->currentShellPage())) {
            EXPECT_FALSE(placeholder->title().isEmpty());
            EXPECT_FALSE(placeholder->title().contains("Page"))
                << placeholder->title().toStdString();
        }
        router()->currentShellPage()->setFocus();
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }));
    }

    // English from the top bar's menu, with the keyboard once it is open;
    // then the dark theme.
    context().locale().setLocale(QLocale(QLocale::French, QLocale::France));
    ZavoDropdownButton *language = topBar()->languageDropdown()->button();
    click(language);
    ASSERT_TRUE(language->isMenuOpen());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_FALSE(language->isMenuOpen());
    EXPECT_EQ(context().locale().locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(router()->location(), "/dashboard/home");
    EXPECT_EQ(sideBar()->entryLabels().first(), "Home");
    screenScreenshot("caption_bar_light.png");
    click(topBar()->themeToggler());
    ASSERT_TRUE(ZavoTheme::isDark());
    screenshot("walk_admin_home_dark_english.png");
    screenScreenshot("caption_bar_dark.png");
    click(topBar()->themeToggler());
    ASSERT_FALSE(ZavoTheme::isDark());

    // Sign-out, then staging: no folder there, a box that leads back.
    signOut();
    ASSERT_TRUE(waitUntil([this] { return signInFormShown(); }));
    click(loginPage()->environmentSwitch()->segment(AppConfig::kStaging));
    ASSERT_TRUE(AppConfig::isStaging());
    AddFolderForm *stagingForm = nullptr;
    ASSERT_TRUE(waitUntil(
        [this, &stagingForm] { return (stagingForm = window->findChild<AddFolderForm *>()); }));
    ASSERT_TRUE(stagingForm->leaveButton()->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(stagingForm->isAncestorOf(QApplication::focusWidget()))
        << "the keys go to the staging form: " << focusName();
    screenshot("walk_staging_first_start.png");
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return !AppConfig::isStaging() && signInFormShown(); }));
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);

    // The operator's dashboard, in the same folder.
    signIn("operator");
    ASSERT_TRUE(waitUntil([this] {
        auto *home = qobject_cast<HomeOperatorPage *>(router()->currentShellPage());
        return home && home->figures().has_value();
    }));
    screenshot("walk_operator_home.png");
    signOut();
}

} // namespace
} // namespace zavo::testing
