// The shell's top bar: folder text, staging colour, the back button and its
// guard, language and theme choices, the avatar menu with the profile dialog
// and Logout, and a bar that never takes the keyboard focus.
#include "components/top_bar/top_bar_widget.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/route_wrapper/shell_region.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/small/language_dropdown_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "core/zavo_config.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/ui_language.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "notifier/side_bar_provider.h"
#include "pages/profile/profile_page.h"
#include "pages/profile/profile_page_dialog.h"
#include "router/router.h"
#include "services/app_config.h"
#include "services/preferences_store.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"
#include "wait_for.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace zavo {
namespace {

using test::waitUntil;

// The tests look for these values on screen: first and last name joined as "Alice Martin", and the
// profile code "ADMIN".
User signedInUser()
{
    User user;
    user.id = 7;
    user.username = "alice";
    user.firstname = "Alice";
    user.lastname = "Martin";
    UserProfile profile;
    profile.code = "ADMIN";
    user.profile = profile;
    return user;
}

// A window whose router shows pages made of a top bar above two fields.
class TopBarTest : public ::testing::Test
{
protected:
    // Process-wide state (preferences, folders, user, language, theme) is put in place before any
    // widget exists, because the bar reads it when the router builds the first page.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Preferences go to a temporary file, so a run neither reads nor changes those of the
        // person running it.
        PreferencesStore::useFile(dir.filePath("preferences.ini"));
        AppConfig::resetState();
        AppConfig::folders() = {
            Folder{"http://127.0.0.1:9", true, "DEMO", AppConfig::byteForm("Société Générale")}};
        ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, QString("DEMO")));
        AppConfig::setUser(signedInUser());
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        ZavoTheme::apply(ThemeMode::light);

        window = std::make_unique<QWidget>();
        window->resize(1600, 900);
        context = new AppContext(window.get(), window.get());
        RouterConfig config;
        // Used for every route, so each page carries a bar and fields of its own. Tests therefore
        // reach them through bar() and field() after each navigation.
        const PageBuilder barPage = [this](Router &, const RouteState &) {
            auto *page = new QWidget;
            auto *column = new QVBoxLayout(page);
            auto *bar = new TopBarWidget(*context, context->sideBar());
            // As the application's shell route does.
            QObject::connect(bar, &TopBarWidget::profileRequested, bar, [this, bar] {
                openProfileDialog(*context, bar);
            });
            excludeFromFocus(bar); // as the shell does
            column->addWidget(bar);
            auto *field = new QLineEdit(page);
            // The name tells this field from the unnamed one below it, which gives Tab a second
            // place to go.
            field->setObjectName("pageField");
            column->addWidget(field);
            column->addWidget(new QLineEdit(page));
            column->addStretch(1);
            return page;
        };
        // The sign-in path gets the same page, which is enough for the logout test since it checks
        // only the location.
        for (const char *path : {"/dashboard/home", "/customer/list", "/customer/detail", "/login"})
            config.routes << RouteDefinition::page(path, barPage);
        config.errorBuilder = [](Router &, const RouteState &) { return new QLabel("error"); };
        config.initialLocation = "/dashboard/home";
        router = new Router(config, window.get());
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router);
        window->show();
        QApplication::setActiveWindow(window.get());
        // The focus tests depend on an active window; without one, focusWidget() would be null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The window goes first, while the state its widgets read is still in place, and the events
    // left over are run before that state is reset. Everything SetUp changed globally is put back,
    // so no test inherits the language, theme or user of another.
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        AppConfig::resetState();
        ZavoConfig::setInstance(ZavoConfig{});
        PreferencesStore::useFile(QString());
        applyUiLocale(std::nullopt);
        ZavoTheme::apply(ThemeMode::light);
    }

    // Looked up again at each call, since navigation changes the current page and a pointer kept
    // from before could belong to a page that is gone.
    TopBarWidget *bar() const { return router->currentPage()->findChild<TopBarWidget *>(); }
    QLineEdit *field() const { return router->currentPage()->findChild<QLineEdit *>("pageField"); }
    SideBarProvider &sideBar() const { return context->sideBar(); }
    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Holds the preferences file, and is declared first so that it is removed last, after the
    // other members are destroyed.
    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    AppContext *context = nullptr;
    Router *router = nullptr;
};

TEST(TopBarFolderText, DecodesTheBytesAndPrefixesStaging)
{
    const QString accented = QString::fromUtf8("Société Générale");
    struct Case
    {
        // One character for each UTF-8 byte, not readable text: "é" is the bytes C3 A9 and so
        // takes two characters here. folderText has to join them again.
        QString bytes;
        bool staging;
        QString shown;
    };
    // The staging prefix is added even to an empty name. In the last row C3 announces a second
    // byte that never comes, so "Caf" is kept and one U+FFFD stands for the broken rest.
    const Case cases[] = {
        {AppConfig::byteForm(accented), false, accented},
        {AppConfig::byteForm(accented), true, QString::fromUtf8("MODE STAGING - Société Générale")},
        {"Demo", false, "Demo"},
        {"", true, "MODE STAGING - "},
        // A cut multi-byte sequence shows a replacement mark, the rest intact.
        {QString::fromLatin1("Caf\xC3"), false, QString::fromUtf8("Caf\uFFFD")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TopBarWidget::folderText(c.bytes, c.staging), c.shown) << c.shown.toStdString();
}

TEST_F(TopBarTest, ShowsTheDecodedFolderAndTurnsOrangeInStaging)
{
    EXPECT_EQ(bar()->shownFolderText(), QString::fromUtf8("Société Générale"));
    EXPECT_EQ(bar()->folderLabel()->text(), QString::fromUtf8("Société Générale"));
    EXPECT_EQ(bar()->backgroundColour(), ZavoTheme::current().appBarBackground);

    // The environment is chosen before sign-in: the next shell's bars are orange.
    const QList<Folder> folders = AppConfig::folders();
    // The folder list is copied before the switch and put back after it, so the bar has the same
    // folder to name in the new environment.
    AppConfig::setEnvironment(AppConfig::kStaging);
    AppConfig::folders() = folders;
    router->go("/customer/list");
    EXPECT_EQ(bar()->shownFolderText(), QString::fromUtf8("MODE STAGING - Société Générale"));
    // Too long for the leading area: shortened with an ellipsis, whole in the tool tip.
    QLabel *label = bar()->folderLabel();
    EXPECT_TRUE(label->text().startsWith("MODE STAGING - ")) << label->text().toStdString();
    // Measured with the label's own font: the text must fit the width the label really has,
    // whatever fonts the machine offers.
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
    // With a narrow font the whole text may fit, and then no ellipsis is expected.
    if (label->text() != bar()->shownFolderText()) {
        EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    }
    EXPECT_EQ(label->toolTip(), bar()->shownFolderText());
    EXPECT_EQ(bar()->backgroundColour(), QColor::fromRgba(TopBarWidget::kStagingColour));
    // Reads a painted pixel near the top edge, because backgroundColour() could report orange
    // without the bar being drawn in it.
    EXPECT_EQ(bar()->grab().toImage().pixelColor(bar()->width() / 2 - 200, 2),
              QColor::fromRgba(0xFFFDBA74));
}

TEST_F(TopBarTest, TheBackButtonShowsWheneverTheMainMenuDoesNot)
{
    sideBar().resetBack();
    EXPECT_FALSE(bar()->backButtonShown());
    sideBar().setBack();
    EXPECT_TRUE(bar()->backButtonShown());
    sideBar().resetBack();
    EXPECT_FALSE(bar()->backButtonShown());
    // A page that brings its own side bar replaces the main menu, so the button appears without a
    // call to setBack().
    sideBar().setSideBar([](QWidget *) { return QList<GroupedMenuModel>{}; }, [](int) {});
    EXPECT_TRUE(bar()->backButtonShown());
    // Giving up the page's side bar does not hide the button by itself; in the steps above it was
    // resetBack() that did.
    sideBar().resetSideBar();
    EXPECT_TRUE(bar()->backButtonShown());
    sideBar().resetBack();
}

TEST_F(TopBarTest, BackAwaitsThePageGuardAndLeavesOnlyOnTrue)
{
    router->push("/customer/detail");
    ASSERT_EQ(router->location(), "/customer/detail");
    // Shared and captured by reference, so the test always answers the latest question. A promise
    // can be finished only once, hence a new one for each question.
    auto promise = std::make_shared<QPromise<bool>>();
    int asked = 0;
    sideBar().setSideBar([](QWidget *) { return QList<GroupedMenuModel>{}; },
                         [](int) {},
                         [&asked, &promise] {
                             ++asked;
                             promise = std::make_shared<QPromise<bool>>();
                             // Started but left unfinished, which keeps the bar waiting until the
                             // test supplies an answer.
                             promise->start();
                             return promise->future();
                         });

    click(bar()->backButton());
    EXPECT_EQ(asked, 1);
    click(bar()->backButton()); // while the guard is still asking: no second question
    EXPECT_EQ(asked, 1);
    promise->addResult(false);
    promise->finish();
    // Gives a wrong navigation the chance to happen before the location is checked; without it the
    // check could pass too early.
    QApplication::processEvents();
    EXPECT_EQ(router->location(), "/customer/detail");

    click(bar()->backButton());
    // A refusal must also end the waiting state: this click asks again, whereas the one made
    // during the first question did not.
    EXPECT_EQ(asked, 2);
    promise->addResult(true);
    promise->finish();
    // The answer may be acted on only when events run, so the test waits for the location instead
    // of reading it at once.
    ASSERT_TRUE(waitUntil([this] { return router->location() == "/dashboard/home"; }));
    sideBar().resetSideBar();
}

TEST_F(TopBarTest, BackWithoutAGuardPopsAndFromAPageWithNothingUnderItGoesHome)
{
    sideBar().setBack();
    // Pushed on top of the home page, so going back simply uncovers it.
    router->push("/customer/detail");
    click(bar()->backButton());
    EXPECT_EQ(router->location(), "/dashboard/home");

    // go() replaces the stack where push() adds to it. With nothing to pop, the bar has to choose
    // a destination itself, and that is the home page.
    router->go("/customer/list");
    ASSERT_FALSE(router->canPop());
    click(bar()->backButton());
    EXPECT_EQ(router->location(), "/dashboard/home");
    sideBar().resetBack();
}

TEST_F(TopBarTest, NoControlOfTheBarTakesTheFocusAndTypingSurvivesItsUse)
{
    field()->setFocus();
    QTest::keyClicks(field(), "half-typed");
    // Covers every widget nested in the bar, so a control added later with a focus policy of its
    // own fails here by name.
    for (QWidget *widget : bar()->findChildren<QWidget *>())
        EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus)
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();

    // Tab walks the page's fields and never stops in the bar.
    for (int i = 0; i < 6; ++i) {
        // Six presses are more than the page has fields, so the walk wraps round and would meet
        // any stop in the bar. The check for null keeps the next press from being sent to no
        // widget.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_FALSE(bar()->isAncestorOf(QApplication::focusWidget())) << i;
    }
    field()->setFocus();

    // Language, theme and avatar are opened with the mouse; the open menu has
    // the keys until a choice closes it, then the field has them again.
    ZavoDropdownButton *language = bar()->languageDropdown()->button();
    click(language);
    ASSERT_TRUE(language->isMenuOpen());
    // While open, the menu holds the keys; the text field gets them back only once it closes.
    EXPECT_EQ(QApplication::focusWidget(), language->menu());
    ASSERT_TRUE(language->choose(1));
    EXPECT_EQ(QApplication::focusWidget(), field());
    EXPECT_EQ(context->locale().locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    // The test starts in the light theme, so one click must give dark, and the provider and the
    // button have to agree on it.
    click(bar()->themeToggler());
    EXPECT_TRUE(context->theme().isDark());
    EXPECT_TRUE(bar()->themeToggler()->isDark());
    click(bar()->avatar());
    ASSERT_TRUE(bar()->avatar()->isMenuOpen());
    // Closing without a choice must return the focus just as choosing an entry does.
    bar()->avatar()->closeMenu();
    EXPECT_EQ(QApplication::focusWidget(), field());
    EXPECT_EQ(field()->text(), "half-typed");
}

TEST_F(TopBarTest, LanguageChoiceFollowsTheProviderBothWays)
{
    LanguageDropdownWidget *language = bar()->languageDropdown();
    // Nothing chosen yet: the entry of the language the interface speaks.
    ASSERT_FALSE(context->locale().locale());
    // Index 0 is French and 1 is English. SetUp applied English as the interface language without
    // setting it in the provider.
    EXPECT_EQ(language->selectedIndex(), 1);
    context->locale().setLocale(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(language->selectedIndex(), 0);
    context->locale().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(language->selectedIndex(), 1);
    // The other direction: a choice made in the widget has to reach the provider.
    ASSERT_TRUE(language->button()->choose(0));
    EXPECT_EQ(context->locale().locale(), QLocale(QLocale::French, QLocale::France));
}

TEST_F(TopBarTest, TheAvatarMenuNamesTheUserAndOffersLogoutInBothLanguages)
{
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::French, QLocale::France)}) {
        applyUiLocale(locale);
        UserProfileAvatar *avatar = bar()->avatar();
        click(avatar);
        ASSERT_TRUE(avatar->isMenuOpen());
        QWidget *menu = avatar->menu();
        EXPECT_EQ(menu->findChild<QLabel *>("avatarMenuUserName")->text(), "Alice Martin");
        EXPECT_EQ(menu->findChild<QLabel *>("avatarMenuProfileCode")->text(), "ADMIN");
        // The user entry has a different object name, so Logout is the only widget expected here.
        // Its text is the same in both languages.
        const QList<QWidget *> entries = menu->findChildren<QWidget *>("avatarMenuItem");
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0]->findChild<QLabel *>()->text(), "Logout");
        EXPECT_EQ(menu->findChild<QWidget *>("avatarMenuUser")->height(), 60);
        EXPECT_EQ(entries[0]->height(), 48);
        // A press outside closes the menu and does nothing else.
        QTest::mouseClick(window->windowHandle(),
                          Qt::LeftButton,
                          {},
                          QPoint(5, window->height() - 5));
        // The press was sent to the window handle and not to a chosen widget, so Qt picks the
        // receiver as it does for a real one. The point lies 5 pixels from the bottom left corner,
        // far from the menu.
        EXPECT_FALSE(avatar->isMenuOpen());
    }
}

TEST_F(TopBarTest, TheUserEntryOpensTheProfileDialogWithItsOwnSideBar)
{
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
    click(bar()->avatar());
    // The entry only asks for the profile; the connection made in SetUp turns that request into
    // the dialog.
    click(bar()->avatar()->menu()->findChild<QWidget *>("avatarMenuUser"));
    EXPECT_FALSE(bar()->avatar()->isMenuOpen());
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) != nullptr; }));
    ModalLayer *layer = ModalLayer::topLayer(window.get());
    auto *header = layer->findChild<ZavoDialogModalHeader *>("profileDialogHeader");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title(), "Profil utilisateur");
    auto *content = layer->findChild<QWidget *>("profileDialogContent");
    ASSERT_NE(content, nullptr);
    // Sizes are design units scaled to this window, so the expected width is computed with the
    // same scale and cut to whole pixels like the widget's.
    const Scale scale = Scale::of(window.get());
    EXPECT_EQ(content->width(), int(scale.sw(1280)));
    EXPECT_EQ(content->height(), int(ZavoTheme::getModalContentSize(window.get()).height()));

    auto *profile = content->findChild<ProfilePage *>();
    ASSERT_NE(profile, nullptr);
    // Compares addresses: the dialog must have a provider of its own, or choosing a section in it
    // would change the side bar of the page behind.
    EXPECT_NE(&profile->sideBar(), &context->sideBar());
    EXPECT_FALSE(profile->sideBarWidget()->isSideBarHidden());
    EXPECT_EQ(profile->sideBarWidget()->entryLabels(),
              QStringList({QString::fromUtf8("Général"),
                           QString::fromUtf8("Préferences"),
                           QString::fromUtf8("Paramètres")}));
    EXPECT_EQ(profile->currentScreen(), 0);
    // "Paramètres" is the third label, so the zero-based screen index moves from 0 to 2.
    ASSERT_TRUE(profile->sideBarWidget()->activate(QString::fromUtf8("Paramètres")));
    EXPECT_EQ(profile->currentScreen(), 2);
    EXPECT_EQ(profile->sideBarWidget()->selectedLabels(),
              QStringList({QString::fromUtf8("Paramètres")}));
    // The app-wide side bar is left alone.
    EXPECT_TRUE(context->sideBar().hasTopMenu());

    // A click outside keeps the dialog; its close button ends it.
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(3, 3));
    QApplication::processEvents();
    EXPECT_NE(ModalLayer::topLayer(window.get()), nullptr);
    // The close button is an area of the header rather than a widget the test can fetch, so the
    // click goes to the header at the centre of that rectangle.
    QTest::mouseClick(header, Qt::LeftButton, {}, header->closeButtonRect().center().toPoint());
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    EXPECT_TRUE(window->isVisible()) << "the dialog closes, not the window";
}

TEST_F(TopBarTest, LogoutGoesToTheSignInPageAtOnceAndTheSignOutEndsTheSession)
{
    // Unsaved text in the page must not hold up the logout.
    field()->setText("draft");
    click(bar()->avatar());
    click(bar()->avatar()->menu()->findChild<QWidget *>("avatarMenuItem"));
    // Checked without waiting: the sign-in page has to show at once, while the session may end a
    // little later, which is why the user is waited for.
    EXPECT_EQ(router->location(), "/login");
    ASSERT_TRUE(waitUntil([] { return !AppConfig::user().has_value(); }));
    // The stored login has to go together with the user.
    EXPECT_TRUE(AppConfig::login().isEmpty());
}

} // namespace
} // namespace zavo
