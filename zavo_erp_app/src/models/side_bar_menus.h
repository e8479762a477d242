#pragma once

#include "models/sidebar_item_model.h"

class QWidget;

namespace zavo {

// The side bar's menu tables. Each builder makes new entries in the current
// interface language on every call; `context` is the widget the menu shows in.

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
// Gets its B2B order-site entry when the B2B module is enabled.
QList<GroupedMenuModel> getCustomerDetailGroupedMenus(QWidget *context);
QList<GroupedMenuModel> getSupplierDetailGroupedMenus(QWidget *context);
QList<GroupedMenuModel> getProductDetailGroupedMenus(QWidget *context);
// The profile page's own menu (General, Preferences, Parameters).
QList<GroupedMenuModel> getProfileGroupedMenus(QWidget *context);

} // namespace zavo
