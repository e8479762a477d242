#pragma once

#include <QList>
#include <QString>

namespace zavo {

// The pictures of the side bar's entries.
enum class SideBarIcon {
    house,
    personOutline,
    category,
    cartPlus,
    cartCheckout,
    pointOfSale,
    truck,
    barChart,
    upDownArrows,
    gear,
    letters,
};

enum class SidebarItemType { tile };

// One entry of the side bar. In the main menu `path` is the location to go to
// ("/customer/dashboard"); in a sub-menu it is the entry's index ("0", "1", ...).
struct SidebarItemModel
{
    QString label;
    SideBarIcon icon = SideBarIcon::letters;
    SidebarItemType type = SidebarItemType::tile;
    QString path;

    bool operator==(const SidebarItemModel &) const = default;
};

// A titled group of entries.
struct GroupedMenuModel
{
    QString title;
    QList<SidebarItemModel> items;

    bool operator==(const GroupedMenuModel &) const = default;
};

} // namespace zavo
