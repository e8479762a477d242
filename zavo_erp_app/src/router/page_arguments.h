#pragma once

#include "models/common/search_filter.h"

#include <QList>
#include <QString>

#include <any>
#include <functional>
#include <optional>

namespace zavo {

class ListModalController;

// What the route table hands a list page.
struct ListPageArguments
{
    std::function<void(const std::any &record)> openAction; // empty: rows open nothing
    std::function<void()> escapeAction;                     // empty: escape is left to the parent
    ListModalController *controller = nullptr;              // owned by the page's wrapper
    QList<SearchFilter> filters;
    QString searchText;
    int page = 1;
    bool showAddButton = false;
    bool showDeleteAction = false;
    bool focusSearch = false;
    bool singleSelection = false;
    bool showSelectionBoxes = false;
    bool rowPerWarehouse = false;
    bool hideSubstitutionSwitches = false;
    // A field opened the list to take a row: typing filters it, and Enter in
    // its search takes the one row a search finds.
    bool picker = false;
};

// The starting values of the statistics dashboard page.
struct StatViewArguments
{
    std::any dashboard; // a dashboard record, when the navigation gave one
    std::optional<qint64> initialFolderId;
    std::optional<QString> initialName;
    std::optional<QList<std::any>> initialWidgets;
};

// Everything a page of the route table receives besides its context. A page
// reads only the members its route gives it.
struct PageArguments
{
    std::optional<QString> kind; // "C", "S", "PRODUCT", ...
    std::any value;              // the record or identifier taken from the extra
    QString valueText;           // its text form, for logs and placeholders
    bool isNew = false;          // a detail route reached without extra: a new record
    std::optional<ListPageArguments> list;
    std::optional<StatViewArguments> statView;
};

} // namespace zavo
