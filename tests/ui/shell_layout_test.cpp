#include "components/route_wrapper/shell_region.h"
#include "components/side_bar/side_bar_menu_model.h"
#include "extensions/scale.h"
#include "models/side_bar_menus.h"
#include "notifier/locale_provider.h"
#include "shell_fixture.h"
#include "widgets/route_breadcrumb.h"

#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using zavo::test::RegisteredPages;
using zavo::test::ShellFixture;
using zavo::test::TwoFieldPage;

// The side-bar menu a customer sheet installs: one entry per tab.
QList<GroupedMenuModel> customerSheetMenu(QWidget *)
{
    return sheetTabMenu(QStringLiteral("Services"), customerSheetTabLabels(false));
}

TEST(ShellLayout, DashboardLocationsShowTheMainMenuOthersHideIt)
{
    ShellFixture f;
    struct Case
    {
        const char *location;
        bool shown;
    };
    for (const Case &c : {Case{"/stat/dashboard", true},
                          Case{"/customer/list", false},
                          Case{"/customer/dashboard", true},
                          Case{"/lot/balance", false},
                          Case{"/dashboard/home", true}}) {
        SCOPED_TRACE(c.location);
        f.go(QString::fromLatin1(c.location));
        EXPECT_EQ(f.sideBar()->isSideBarHidden(), !c.shown);
        EXPECT_EQ(f.provider().hasTopMenu(), c.shown); // the top bar shows its back button otherwise
        EXPECT_EQ(f.sideBar()->width(), c.shown ? qRound(Scale::of(f.router.get()).sw(250)) : 0);
        EXPECT_EQ(f.sideBar()->entryLabels().size(),
                  c.shown ? 13 : 0); // Home and the twelve sections
    }
    // A query is part of the location the rule reads.
    f.go(QStringLiteral("/stat/view?from=dashboard"));
    EXPECT_FALSE(f.sideBar()->isSideBarHidden());
}

TEST(ShellLayout, ADetailPageInstallsItsSubMenuOverTheHiddenState)
{
    // The page sets its menu after its first frame, as detail pages do.
    QList<int> screens;
    RegisteredPages pages{
        {QStringLiteral("CustomerDetailPage"),
         [&screens](Router &, const RouteState &, const PageArguments &) -> QWidget * {
             auto *page = new TwoFieldPage;
             QTimer::singleShot(0, page, [&screens] {
                 AppContext::current()->sideBar().setSideBar(customerSheetMenu,
                                                             [&screens](int index) {
                                                                 screens << index;
                                                             });
             });
             return page;
         }}};
    ShellFixture f;
    f.push(QStringLiteral("/customer/detail"), std::any(QStringLiteral("C1")));
    EXPECT_FALSE(f.sideBar()->isSideBarHidden());
    EXPECT_FALSE(f.provider().hasTopMenu());
    EXPECT_EQ(f.sideBar()->entryLabels().size(), 7);
    EXPECT_EQ(f.sideBar()->selectedLabels().size(), 1);
    ASSERT_TRUE(f.sideBar()->activate(f.sideBar()->entryLabels().at(3)));
    EXPECT_EQ(screens, QList<int>{3});
    EXPECT_EQ(f.sideBar()->selectedLabels(), QStringList{f.sideBar()->entryLabels().at(3)});
    EXPECT_EQ(f.router->location(), QStringLiteral("/customer/detail"));
}

TEST(ShellLayout, BreadcrumbShowsThePagesOwnTitleWhileOneIsSet)
{
    ShellFixture f;
    f.go(QStringLiteral("/delivery/rounds/list"));
    const QString tableTitle = f.shell()->breadcrumb()->titleText();
    f.provider().setTitle([] { return QStringLiteral("Round 12 - Monday"); });
    EXPECT_EQ(f.shell()->breadcrumb()->titleText(), QStringLiteral("Round 12 - Monday"));
    f.provider().resetTitle();
    EXPECT_EQ(f.shell()->breadcrumb()->titleText(), tableTitle);
}

TEST(ShellLayout, SideBarWidthFollowsTheWindow)
{
    ShellFixture f(QStringLiteral("SALES"), {1920, 1080});
    EXPECT_EQ(f.sideBar()->width(), 250);
    f.router->resize(960, 540);
    f.settle();
    EXPECT_EQ(f.sideBar()->width(), 125);
}

TEST(ShellLayout, ANewShellStartsFromTheMainMenuWhateverTheLastOneLeft)
{
    ShellFixture f;
    QPointer<ShellRouteWrapper> first = f.shell();
    f.provider().setSideBar(getSaleDetailGroupedMenus, [](int) {});
    f.go(QStringLiteral("/login"));
    EXPECT_TRUE(first.isNull());
    f.go(QStringLiteral("/dashboard/home"));
    ASSERT_NE(f.shell(), nullptr);
    EXPECT_NE(f.shell(), first.data());
    EXPECT_TRUE(f.provider().isTopMenuHome());
    EXPECT_EQ(f.sideBar()->entryLabels().first(), QStringLiteral("Home"));
    EXPECT_EQ(f.sideBar()->selectedLabels(), QStringList{QStringLiteral("Home")});

    // A shell that opens away from any dashboard starts hidden, with the back button.
    f.go(QStringLiteral("/login"));
    f.go(QStringLiteral("/customer/list"));
    EXPECT_TRUE(f.sideBar()->isSideBarHidden());
    EXPECT_FALSE(f.provider().hasTopMenu());
}

TEST(ShellLayout, LanguageAndMenuChangesRedrawTheSideBarInPlace)
{
    ShellFixture f;
    const QLocale before;
    f.context.locale().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication::processEvents();
    QListView *list = f.sideBar()->view();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(f.sideBar()->entryLabels().mid(0, 2), (QStringList{"Home", "Customers"}));
    f.context.locale().setLocale(QLocale(QLocale::French, QLocale::France));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.sideBar()->entryLabels().mid(0, 2), (QStringList{"Accueil", "Clients"}));
    EXPECT_EQ(list->currentIndex().data().toString(),
              QStringLiteral("Clients")); // the keyboard stays put
    EXPECT_FALSE(f.sideBar()->isSliding());

    // Another menu slides in; the same menu again does not move.
    f.provider().setSideBar(getSaleDetailGroupedMenus, [](int) {});
    EXPECT_TRUE(f.sideBar()->isSliding());
    EXPECT_TRUE(
        zavo::test::waitUntil([&] { return !f.sideBar()->isSliding(); }, std::chrono::seconds(2)));
    EXPECT_EQ(f.sideBar()->view()->x(), 0);
    f.provider().resetBack();
    EXPECT_TRUE(
        zavo::test::waitUntil([&] { return !f.sideBar()->isSliding(); }, std::chrono::seconds(2)))
        << "not so within 2 s";
    f.provider().resetBack();
    EXPECT_FALSE(f.sideBar()->isSliding());
    f.context.locale().setLocale(before);
}

// ---- focus -------------------------------------------------------------------

void tab(QWidget *target, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
{
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress,
                    modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab,
                    modifiers,
                    QString(),
                    autoRepeat);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease,
                      modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab,
                      modifiers,
                      QString(),
                      autoRepeat);
    QApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

QString nameOf(QWidget *widget)
{
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

// The names of the widgets Tab (Shift+Tab) reaches from the focused one, `count` times.
QStringList ring(ShellFixture &f, int count, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QStringList seen;
    for (int i = 0; i < count; ++i) {
        tab(f.focused(), modifiers);
        seen << (f.focused() == f.sideBar()->view() ? QStringLiteral("sideBar") : nameOf(f.focused()));
    }
    return seen;
}

// One ring for Tab: the top bar's controls and the breadcrumb's home, the side
// bar, then the page's fields; Shift+Tab goes round it backwards.
TEST(ShellFocus, TabGoesRoundTheTopBarTheSideBarAndThePageAndShiftTabRetracesIt)
{
    RegisteredPages pages{{QStringLiteral("StatListPage"), zavo::test::twoFieldPage()},
                          {QStringLiteral("LotBalancePage"), zavo::test::twoFieldPage()}};
    ShellFixture f;
    QWidget *list = f.sideBar()->view();
    // The shell opens with the keyboard on its first entry, "Home".
    EXPECT_EQ(f.focused(), list);
    EXPECT_EQ(f.sideBar()->view()->currentIndex().row(), f.sideBar()->model()->firstEntry());

    f.go(QStringLiteral("/stat/dashboard"));
    ASSERT_NE(f.page<TwoFieldPage>(), nullptr);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    const QStringList forward = ring(f, 7);
    EXPECT_EQ(forward,
              (QStringList{"first", "second", "languageDropdown", "ThemeToggler",
                           "UserProfileAvatar", "breadcrumbHome", "sideBar"}));
    QStringList backward = ring(f, 7, Qt::ShiftModifier);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, (QStringList{"sideBar", "first", "second", "languageDropdown",
                                     "ThemeToggler", "UserProfileAvatar", "breadcrumbHome"}));

    // Held down, Tab walks the part it is in.
    f.page<TwoFieldPage>()->second->setFocus();
    tab(f.focused(), Qt::NoModifier, true);
    EXPECT_EQ(nameOf(f.focused()), QStringLiteral("first"));

    // A section whose side bar is hidden: the ring skips it.
    f.go(QStringLiteral("/lot/balance"));
    auto *page = f.page<TwoFieldPage>();
    ASSERT_NE(page, nullptr);
    page->second->setFocus();
    EXPECT_EQ(ring(f, 2), (QStringList{"topBarBack", "languageDropdown"}));
    page->first->setFocus();
    EXPECT_EQ(ring(f, 1, Qt::ShiftModifier), (QStringList{"breadcrumbHome"}));
}

// On a sheet pushed over its list, the side bar's sub-menu is in the ring:
// its tabs are chosen by keyboard, and Tab leads on from there into the page.
TEST(ShellFocus, OnAPushedSheetTheSubMenuIsInTheRing)
{
    RegisteredPages pages{{QStringLiteral("CustomerDetailPage"), zavo::test::twoFieldPage()}};
    ShellFixture f;
    f.push(QStringLiteral("/customer/detail"), std::any(QStringLiteral("C1")));
    auto *page = f.page<TwoFieldPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(f.router->canPop());
    f.provider().setSideBar(customerSheetMenu, [](int) {});
    f.settle();
    page->second->setFocus();
    EXPECT_EQ(ring(f, 7), (QStringList{"topBarBack", "languageDropdown", "ThemeToggler",
                                      "UserProfileAvatar", "breadcrumbHome", "sideBar", "first"}));
    EXPECT_EQ(ring(f, 2, Qt::ShiftModifier), (QStringList{"sideBar", "breadcrumbHome"}));
}

// The top bar's controls are reached by Tab, never by a click, which leaves
// the focus in the page.
TEST(ShellFocus, TheTopBarTakesTheFocusByTabAndNotByAClick)
{
    ShellFixture f;
    f.go(QStringLiteral("/customer/list"));
    QWidget *theme = f.shell()->topBar()->findChild<QWidget *>(QStringLiteral("ThemeToggler"));
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->focusPolicy(), Qt::TabFocus);
    QWidget *before = f.focused();
    QTest::mouseClick(theme, Qt::LeftButton);
    EXPECT_EQ(f.focused(), before);

    // The helper on its own: a tree and a child added after.
    QWidget tree;
    auto *inside = new QPushButton(&tree);
    excludeFromFocus(&tree);
    auto *added = new QPushButton(&tree);
    tree.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(inside->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(added->focusPolicy(), Qt::NoFocus);
}


// A focused control that goes away (a loader replaced by what it waited for,
// a page left) leaves the keys with the page shown, never nowhere.
TEST(ShellFocus, AFocusedControlThatGoesLeavesTheKeysWithThePage)
{
    RegisteredPages pages{{QStringLiteral("StatListPage"), zavo::test::twoFieldPage()}};
    ShellFixture f;
    f.go(QStringLiteral("/stat/dashboard"));
    auto *page = f.page<TwoFieldPage>();
    ASSERT_NE(page, nullptr);
    auto *loader = new QLineEdit(page);
    loader->show();
    loader->setFocus();
    ASSERT_EQ(f.focused(), loader);
    delete loader;
    EXPECT_EQ(f.focused(), nullptr) << "nothing has the keys for a moment";
    f.settle();
    EXPECT_EQ(f.focused(), page->first);
}

} // namespace
