#pragma once

#include "models/sidebar_item_model.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace zavo {

// Builders are called with the widget the menu shows in and build new
// entries, in the current language, on every call.
using TopMenuBuilder = std::function<QList<SidebarItemModel>(QWidget *context)>;
using GroupedMenuBuilder = std::function<QList<GroupedMenuModel>(QWidget *context)>;
// The back button waits for this guard; anything but true keeps the page.
using BackGuard = std::function<QFuture<bool>()>;
using MenuSelected = std::function<void(int index)>;
// A page's own title for the breadcrumb, in the current language.
using TitleBuilder = std::function<QString()>;

// What the side bar shows (main menu, a detail page's sub-menu, or nothing),
// the selected sub-menu entry, the top bar's back guard and the breadcrumb's
// title override. One app-wide instance lives in the application context; a
// page may own another for a side bar of its own.
class SideBarProvider : public QObject
{
    Q_OBJECT
public:
    explicit SideBarProvider(QObject *parent = nullptr);

    // Main menu with its Home entry, side bar shown. Other fields are kept.
    void resetBack();
    // No Home entry, empty menu, side bar hidden (the top bar shows its back
    // button). Other fields are kept.
    void setBack();
    // A detail page's sub-menu: entry 0 selected, no Home entry, side bar shown.
    void setSideBar(GroupedMenuBuilder menuBuilder,
                    MenuSelected onMenuSelected,
                    BackGuard onBackPressed = {});
    // Leaves a sub-menu: back to the main menu when the Home entry is set,
    // hidden otherwise; callback, selection and guard cleared.
    void resetSideBar();
    // Selects sub-menu entry `index` and tells the page; without a sub-menu
    // callback it does nothing at all (no notification).
    void handleNavigation(int index);
    // A page's own guard on the back button, for a page without a sub-menu;
    // the side bar is left as it is. Returns the token that clears it.
    int setBackGuard(BackGuard onBackPressed);
    // Clears the guard set with `token`, unless another one replaced it since.
    void clearBackGuard(int token);
    // A page hidden under a page pushed over it keeps its guard here until it
    // shows again or goes. Returns the token that drops it.
    int holdHiddenGuard(const QWidget *page, BackGuard guard);
    void dropHiddenGuard(int token);
    // The guards of every page the shell holds, for a way out that drops them
    // all (the sign-out, closing the window, a main-menu section, Home): the
    // shown page's first, then those of the pages under it, top down.
    QList<BackGuard> stackGuards() const;
    void setTitle(TitleBuilder titleBuilder);
    void resetTitle();

    const TopMenuBuilder &topMenuBuilder() const { return m_topMenuBuilder; }
    const GroupedMenuBuilder &menuBuilder() const { return m_menuBuilder; }
    const BackGuard &onBackPressed() const { return m_onBackPressed; }
    const MenuSelected &onMenuSelected() const { return m_onMenuSelected; }
    const TitleBuilder &titleBuilder() const { return m_titleBuilder; }
    bool showSideBar() const { return m_showSideBar; }
    int selectedIndex() const { return m_selectedIndex; }
    // The Home entry is shown: the main menu, no back button.
    bool hasTopMenu() const { return bool(m_topMenuBuilder); }
    bool isTopMenuHome() const;
    // Grows each time the menu builder is replaced (the side bar slides the new menu in).
    int menuGeneration() const { return m_menuGeneration; }

signals:
    void changed();

private:
    struct HiddenGuard
    {
        int token = 0;
        QPointer<const QWidget> page;
        BackGuard guard;
    };

    void replaceMenu(GroupedMenuBuilder builder);

    TopMenuBuilder m_topMenuBuilder;
    GroupedMenuBuilder m_menuBuilder;
    BackGuard m_onBackPressed;
    MenuSelected m_onMenuSelected;
    TitleBuilder m_titleBuilder;
    bool m_showSideBar = true;
    int m_selectedIndex = 0;
    int m_menuGeneration = 0;
    int m_backGuardToken = 0; // grows with every change of the guard
    QList<HiddenGuard> m_hiddenGuards; // in the order the pages were covered
    int m_hiddenGuardToken = 0;
};

} // namespace zavo
