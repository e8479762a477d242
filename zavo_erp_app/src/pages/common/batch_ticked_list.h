#pragma once
// The ticked list of a batch screen: no header nor search, a check box on
// every row, columns sorted by their headers, and the screen recounting on
// every tick. A screen with several such lists keeps one set of parts per
// list and builds, re-sorts and reloads each through them.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "components/data_list/zavo_data_list.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "pages/common/batch_edition_parts.h"

#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace zavo::batch_edition {

template<class T>
struct TickedListParts
{
    ZavoFilterMap filters;
    ZavoDataListController<T> *controller = nullptr;
    const QList<ZavoTableColumnConfig<T>> *columns = nullptr;
    int headingRowHeight = 40;
    std::function<QFuture<std::optional<ZavoList<T>>>(ZavoFilterMap)> load;
    // A header was clicked; the sort is already written into `filters`.
    std::function<void()> onSort;
    std::function<void()> recount;
};

template<class T>
QList<ZavoDataColumn> sortableColumns(QWidget *owner, const TickedListParts<T> &parts)
{
    return ZavoDataListFunctionHelper::buildColumns<T>(owner,
                                                       *parts.columns,
                                                       parts.filters,
                                                       [onSort = parts.onSort](const QString &) {
                                                           onSort();
                                                       });
}

// Adds the list under what `card` already holds; it fills the rest.
template<class T>
ZavoDataList<T> *addTickedList(QWidget *owner, const Card &card, const TickedListParts<T> &parts)
{
    ZavoDataListConfig<T> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showCheckbox = true;
    config.dataRowHeight = 40;
    config.headingRowHeight = parts.headingRowHeight;
    config.filters = parts.filters;
    config.controller = parts.controller;
    config.columns = sortableColumns(owner, parts);
    config.loadItems = parts.load;
    config.rowBuilder = [owner, columns = parts.columns](const SelectionItem<T> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(owner, item, *columns);
    };
    config.onSelectionChanged = [recount = parts.recount](const T &, int, std::optional<bool>) {
        recount();
    };
    config.onSelectAll = [recount = parts.recount](bool) { recount(); };
    auto *list = new ZavoDataList<T>(std::move(config), card.body);
    card.rows->addWidget(list, 1);
    return list;
}

// Shows the new sort on the headers and reloads the list; later, because
// the click handler that asked for it belongs to the headers being replaced.
template<class T>
void resortLater(QWidget *owner, ZavoDataList<T> *list, const TickedListParts<T> &parts)
{
    QTimer::singleShot(0, owner, [owner, list, parts] {
        list->setColumns(sortableColumns(owner, parts));
        parts.controller->reload();
    });
}

} // namespace zavo::batch_edition
