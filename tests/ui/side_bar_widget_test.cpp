#include "components/side_bar/side_bar_menu_model.h"
#include "models/side_bar_menus.h"
#include "shell_fixture.h"

#include <QFuture>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using zavo::test::ShellFixture;

TEST(SideBarNavigation, MainMenuEntriesReplaceTheLocationAndSelectByPath)
{
    ShellFixture f(QStringLiteral("ADMIN"));
    EXPECT_EQ(f.sideBar()->entryLabels().size(), 15); // Home and fourteen sections
    EXPECT_EQ(f.sideBar()->selectedLabels(), QStringList{QStringLiteral("Home")});

    QSignalSpy moves(f.router.get(), &Router::locationChanged);
    ASSERT_TRUE(f.sideBar()->activate(QStringLiteral("Customers")));
    f.settle();
    EXPECT_EQ(f.router->location(), QStringLiteral("/customer/dashboard"));
    EXPECT_EQ(f.router->shellDepth(), 1); // replaced, not pushed
    EXPECT_FALSE(f.router->canPop());
    EXPECT_EQ(f.sideBar()->selectedLabels(), QStringList{QStringLiteral("Customers")});

    // Already there: nothing happens.
    moves.clear();
    QWidget *page = f.router->currentPage();
    ASSERT_TRUE(f.sideBar()->activate(QStringLiteral("Customers")));
    f.settle();
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(f.router->currentPage(), page);

    // A page under a section keeps the section's entry selected only where
    // the path begins with it.
    f.go(QStringLiteral("/customer/list"));
    f.provider().resetBack();
    EXPECT_EQ(f.sideBar()->selectedLabels(), QStringList());
    ASSERT_TRUE(f.sideBar()->activate(QStringLiteral("Marketplace")));
    f.settle();
    EXPECT_EQ(f.router->location(), QStringLiteral("/marketplace/dashboard"));
    ASSERT_TRUE(f.sideBar()->activate(QStringLiteral("Home")));
    f.settle();
    EXPECT_EQ(f.router->location(), QStringLiteral("/dashboard/home"));
}

// A main-menu entry leaves the page: its guard answers first, and a "no"
// keeps the location.
TEST(SideBarNavigation, AMainMenuEntryAsksThePagesGuardFirst)
{
    ShellFixture f(QStringLiteral("ADMIN"));
    bool mayLeave = false;
    int asked = 0;
    const int token = f.provider().setBackGuard([&] {
        ++asked;
        return QtFuture::makeReadyFuture(mayLeave);
    });
    ASSERT_TRUE(f.sideBar()->activate(QStringLiteral("Customers")));
    f.settle();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f.router->location(), QStringLiteral("/dashboard/home"));

    mayLeave = true;
    ASSERT_TRUE(f.sideBar()->activate(QStringLiteral("Customers")));
    f.settle();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(f.router->location(), QStringLiteral("/customer/dashboard"));
    f.provider().clearBackGuard(token);
}

TEST(SideBarNavigation, SubMenuEntriesSelectByIndexAndTellThePage)
{
    ShellFixture f;
    f.go(QStringLiteral("/sale/list"));
    QList<int> screens;
    f.provider().setSideBar(getSaleDetailGroupedMenus, [&screens](int index) { screens << index; });
    EXPECT_EQ(f.sideBar()->entryLabels().size(), 4);
    EXPECT_EQ(f.sideBar()->selectedLabels().size(), 1);
    const QString first = f.sideBar()->selectedLabels().value(0);
    EXPECT_TRUE(first.endsWith(QStringLiteral(" (F5)"))) << first.toStdString();

    ASSERT_TRUE(f.sideBar()->activate(f.sideBar()->entryLabels().at(2)));
    EXPECT_EQ(screens, QList<int>{2});
    EXPECT_EQ(f.provider().selectedIndex(), 2);
    EXPECT_EQ(f.sideBar()->selectedLabels(), QStringList{f.sideBar()->entryLabels().at(2)});
    // The page changes screen by itself (F5): the side bar follows.
    f.provider().handleNavigation(0);
    EXPECT_EQ(f.sideBar()->selectedLabels(), QStringList{first});
    EXPECT_EQ(f.router->location(), QStringLiteral("/sale/list"));
}

TEST(SideBarNavigation, AnEntryWithoutPathShowsUnknownRouteAndGoesNowhere)
{
    ShellFixture f;
    f.provider().setSideBar(
        [](QWidget *) {
            return QList<GroupedMenuModel>{
                {"Services", {{"Nowhere", SideBarIcon::letters, SidebarItemType::tile, ""}}}};
        },
        nullptr);
    const QString before = f.router->location();
    ASSERT_TRUE(f.sideBar()->activate(QStringLiteral("Nowhere")));
    EXPECT_EQ(f.shell()->notificationText(), QStringLiteral("Unknown Route"));
    EXPECT_EQ(f.router->location(), before);
    auto *timer = f.shell()->findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 4000);
}

TEST(SideBarKeys, ArrowsSkipGroupTitlesAndEnterOrSpaceRunTheEntry)
{
    ShellFixture f;
    QListView *list = f.sideBar()->view();
    list->setFocus();
    QCoreApplication::processEvents();
    SideBarMenuModel *model = f.sideBar()->model();
    auto currentLabel = [&] { return model->row(list->currentIndex().row()).item.label; };
    ASSERT_EQ(currentLabel(), QStringLiteral("Home"));
    // Below Home comes the group title, which the keyboard never stops on.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(currentLabel(), QStringLiteral("Customers"));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(currentLabel(), QStringLiteral("Home"));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(currentLabel(), QStringLiteral("Home"));

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    f.settle();
    EXPECT_EQ(f.router->location(), QStringLiteral("/supplier/dashboard"));
    EXPECT_EQ(f.focused(), list);
    EXPECT_EQ(currentLabel(), QStringLiteral("Suppliers")); // the keyboard stays on its entry

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    f.settle();
    EXPECT_EQ(f.router->location(), QStringLiteral("/product/dashboard"));

    // A held key runs the entry once.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::sendKeyEvent(QTest::KeyAction::Press, list, Qt::Key_Enter, QString(), Qt::NoModifier);
    f.settle();
    EXPECT_EQ(f.router->location(), QStringLiteral("/arrival/dashboard"));
    QTest::keyClick(list, Qt::Key_Down);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(list, &repeat);
    f.settle();
    EXPECT_EQ(f.router->location(), QStringLiteral("/arrival/dashboard"));

    // A click runs the entry under the mouse.
    const QModelIndex home = model->index(model->firstEntry());
    QTest::mouseClick(list->viewport(),
                      Qt::LeftButton,
                      Qt::NoModifier,
                      list->visualRect(home).center());
    f.settle();
    EXPECT_EQ(f.router->location(), QStringLiteral("/dashboard/home"));
}

} // namespace
