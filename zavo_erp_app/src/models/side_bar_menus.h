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
    bool b2bOrderSite = false;  // the B2B module is enabled
};

// Where the builders read the session's access from, installed by the
// application state that holds the user and the modules. Without a source
// they show the menus of a user without rights or modules.
void setSideBarMenuAccess(std::function<SideBarMenuAccess()> source);

// The Home entry above the main menu.
QList<SidebarItemModel> getTopHome(QWidget *context);
// The main menu: twelve sections for everybody, Settings and Marketplace for
// administrators (profile "ADMIN").
QList<GroupedMenuModel> getGroupedMenus(QWidget *context);
// What a hidden side bar shows.
QList<GroupedMenuModel> getEmptyMenus(QWidget *context);

// Sub-menus of the detail pages; each entry's path is its index.
QList<GroupedMenuModel> getSaleDetailGroupedMenus(QWidget *context);
QList<GroupedMenuModel> getArrivalDetailGroupedMenus(QWidget *context);
// The tabs of the customer and supplier sheets in their order: the labels the
// sheets show and their menus list.
QStringList customerSheetTabLabels();
QStringList supplierSheetTabLabels();
// Gets its B2B order-site entry when the B2B module is enabled.
QList<GroupedMenuModel> getCustomerDetailGroupedMenus(QWidget *context);
QList<GroupedMenuModel> getSupplierDetailGroupedMenus(QWidget *context);
QList<GroupedMenuModel> getProductDetailGroupedMenus(QWidget *context);
// The profile page's own menu (General, Preferences, Parameters).
QList<GroupedMenuModel> getProfileGroupedMenus(QWidget *context);

} // namespace zavo
