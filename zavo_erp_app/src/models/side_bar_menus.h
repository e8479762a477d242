#pragma once

#include "models/sidebar_item_model.h"

#include <functional>

class QWidget;

namespace zavo {

// The side bar's menu tables. Each builder makes new entries in the current
// interface language on every call; `context` is the widget the menu shows in.

// What the session allows, as the menus show it.
struct SideBarMenuAccess
{
    bool administrator = false; // profile "ADMIN"
    // Whether the profile reads the right of that key ("sale", "product"...);
    // unset: it reads none.
    std::function<bool(const QString &rightKey)> reads;
};

// Where the builders read the session's access from, installed by the
// application state that holds the user. Without a source they show the
// menus of a user without rights.
void setSideBarMenuAccess(std::function<SideBarMenuAccess()> source);

// The Home entry above the main menu.
QList<SidebarItemModel> getTopHome(QWidget *context);
// The main menu: of its twelve sections those whose right the profile reads
// (all of them for an administrator), then Settings and Marketplace for
// administrators (profile "ADMIN").
QList<GroupedMenuModel> getGroupedMenus(QWidget *context);
// What a hidden side bar shows.
QList<GroupedMenuModel> getEmptyMenus(QWidget *context);

// A detail page's sub-menu: one group titled `title`, one entry per tab,
// each entry's path its index.
QList<GroupedMenuModel> sheetTabMenu(const QString &title, const QStringList &labels);
// The sale and arrival editors' sub-menu.
QList<GroupedMenuModel> getSaleDetailGroupedMenus(QWidget *context);
QList<GroupedMenuModel> getArrivalDetailGroupedMenus(QWidget *context);
// The tabs of the customer, supplier and product sheets in their order: the
// labels their tabs and side-bar menus show. The customer sheet gets its B2B
// order-site tab when the B2B module is enabled.
QStringList customerSheetTabLabels(bool b2bOrderSite);
QStringList supplierSheetTabLabels();
QStringList productSheetTabLabels();
// The profile page's own menu (General, Preferences, Parameters).
QList<GroupedMenuModel> getProfileGroupedMenus(QWidget *context);

} // namespace zavo
