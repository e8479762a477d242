/*
 * Switches the side bar between the main menu, a page's sub-menu and an empty menu by swapping
 * builder functions, and emits changed() so that views build their entries again. Menu changes go
 * through replaceMenu(), which counts real replacements. The guard of the shown page and those of
 * covered pages are kept apart, and tokens let a page withdraw its own guard without touching a
 * later one.
 */
#include "notifier/side_bar_provider.h"

#include "helpers/user_rights.h"
#include "models/side_bar_menus.h"
#include "router/router.h"
#include "services/app_config.h"

#include <QWidget>

namespace zavo {

namespace {

// The signed-in user's profile.
SideBarMenuAccess sessionMenuAccess()
{
    SideBarMenuAccess access;
    access.administrator = AppConfig::userIsAdmin();
    access.reads = [](const QString &rightKey) { return UserRights::holds(rightKey, UserRights::Grant::read); };
    return access;
}

using TopFunction = QList<SidebarItemModel> (*)(QWidget *);
using MenuFunction = QList<GroupedMenuModel> (*)(QWidget *);

// Two builders are the same when both are the same menu-table function.
bool sameMenu(const GroupedMenuBuilder &a, const GroupedMenuBuilder &b)
{
    // target() gives null unless the stored callable has exactly this pointer type, which is why
    // the builders below are wrapped in MenuFunction(...) when assigned. A lambda therefore never
    // counts as the same menu, not even as itself.
    const MenuFunction *fa = a.target<MenuFunction>();
    const MenuFunction *fb = b.target<MenuFunction>();
    return fa && fb && *fa == *fb;
}

} // namespace

SideBarProvider::SideBarProvider(QObject *parent)
    : QObject(parent)
    , m_topMenuBuilder(TopFunction(&getTopHome))
    , m_menuBuilder(MenuFunction(&getGroupedMenus))
{
    setSideBarMenuAccess(&sessionMenuAccess);
}

bool SideBarProvider::isTopMenuHome() const
{
    const TopFunction *top = m_topMenuBuilder.target<TopFunction>();
    return top && *top == &getTopHome;
}

void SideBarProvider::replaceMenu(GroupedMenuBuilder builder)
{
    // Compared before the move, while both builders are still intact.
    if (!sameMenu(m_menuBuilder, builder))
        ++m_menuGeneration;
    m_menuBuilder = std::move(builder);
}

void SideBarProvider::resetBack()
{
    m_topMenuBuilder = TopFunction(&getTopHome);
    replaceMenu(MenuFunction(&getGroupedMenus));
    m_showSideBar = true;
    emit changed();
}

void SideBarProvider::setBack()
{
    m_topMenuBuilder = nullptr;
    replaceMenu(MenuFunction(&getEmptyMenus));
    m_showSideBar = false;
    emit changed();
}

void SideBarProvider::setSideBar(GroupedMenuBuilder menuBuilder,
                                 MenuSelected onMenuSelected,
                                 BackGuard onBackPressed)
{
    replaceMenu(menuBuilder ? std::move(menuBuilder)
                            : GroupedMenuBuilder(MenuFunction(&getEmptyMenus)));
    m_onMenuSelected = std::move(onMenuSelected);
    m_selectedIndex = 0;
    m_topMenuBuilder = nullptr;
    m_showSideBar = true;
    m_onBackPressed = std::move(onBackPressed);
    // Makes tokens from earlier setBackGuard() calls stale, so a page that clears its guard late
    // cannot remove this one.
    ++m_backGuardToken;
    emit changed();
}

void SideBarProvider::resetSideBar()
{
    // setSideBar() and setBack() both empty the top menu, so after either of them this branch is
    // taken only if resetBack() ran in between.
    if (isTopMenuHome()) {
        replaceMenu(MenuFunction(&getGroupedMenus));
        m_showSideBar = true;
    } else {
        replaceMenu(MenuFunction(&getEmptyMenus));
        m_showSideBar = false;
    }
    m_onMenuSelected = nullptr;
    m_selectedIndex = 0;
    m_onBackPressed = nullptr;
    ++m_backGuardToken;
    emit changed();
}

int SideBarProvider::setBackGuard(BackGuard onBackPressed)
{
    m_onBackPressed = std::move(onBackPressed);
    return ++m_backGuardToken;
}

void SideBarProvider::clearBackGuard(int token)
{
    // If page A got token 4 and page B then got 5, clearBackGuard(4) does nothing and B keeps its
    // guard.
    if (token != m_backGuardToken)
        return;
    m_onBackPressed = nullptr;
    ++m_backGuardToken;
}

int SideBarProvider::holdHiddenGuard(const QWidget *page, BackGuard guard)
{
    m_hiddenGuards.append({++m_hiddenGuardToken, page, std::move(guard)});
    return m_hiddenGuardToken;
}

void SideBarProvider::dropHiddenGuard(int token)
{
    m_hiddenGuards.removeIf([token](const HiddenGuard &held) { return held.token == token; });
}

QList<BackGuard> SideBarProvider::stackGuards() const
{
    QList<BackGuard> guards;
    if (m_onBackPressed)
        guards << m_onBackPressed;
    // Read backwards because the page covered last lies directly under the shown one.
    for (auto held = m_hiddenGuards.crbegin(); held != m_hiddenGuards.crend(); ++held) {
        // A page just popped is still hidden, not yet deleted: it is no
        // longer held.
        const Router *router = held->page ? Router::of(held->page) : nullptr;
        // A deleted page has turned the QPointer null and is skipped; a page without a router
        // still counts as held.
        if (held->page && (!router || router->isStacked(held->page)))
            guards << held->guard;
    }
    return guards;
}

void SideBarProvider::handleNavigation(int index)
{
    if (!m_onMenuSelected)
        return;
    // Set before the callback: if that opens another sub-menu through setSideBar(), the selection
    // it resets to 0 is not overwritten afterwards.
    m_selectedIndex = index;
    // A copy: the page's callback may replace the sub-menu.
    const MenuSelected callback = m_onMenuSelected;
    callback(index);
    emit changed();
}

void SideBarProvider::setTitle(TitleBuilder titleBuilder)
{
    m_titleBuilder = std::move(titleBuilder);
    emit changed();
}

void SideBarProvider::resetTitle()
{
    m_titleBuilder = nullptr;
    emit changed();
}

} // namespace zavo

#include "moc_side_bar_provider.cpp"
