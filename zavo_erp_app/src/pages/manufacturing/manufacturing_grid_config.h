#pragma once

// The data list under both line grids of the production order page: each
// line with its second row always shown and, while the order is a draft, the
// entry row (a blank line of identifier -1) after them; unlabelled columns, no
// search, footer or keys of its own (the grid's fields take the keys). The
// table is the grid's one stop of Tab: reached, it opens its first field.
#include "components/data_list/zavo_data_list.h"
#include "extensions/scale.h"

#include <functional>

namespace zavo {

template<class Line>
ZavoDataListConfig<Line> manufacturingGridConfig(
    const Scale &scale,
    const QList<ZavoColumnSize> &sizes,
    std::function<QList<Line>()> lines,
    std::function<bool()> withEntryRow,
    std::function<ZavoDataRow(const Line &, int index, bool entry)> row,
    ZavoDataListController<Line> *controller)
{
    ZavoDataListConfig<Line> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showFooter = false;
    config.showPaginator = false;
    config.keyboardNavigation = false;
    config.reachableRows = true;
    config.expandAll = true;
    config.headingRowHeight = 1;
    config.dataRowHeight = scale.sh(52);
    // The fields' outlines part the columns: on a small screen the room
    // between them goes to their figures.
    config.cellPadding = 8;
    for (ZavoColumnSize size : sizes)
        config.columns.append({QString(), size});
    // The delete button's narrow column closes the row.
    config.columns.append({QString(), ZavoColumnSize::small, scale.sw(36)});
    config.filters = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}});
    config.loadItems = [lines, withEntryRow](ZavoFilterMap) {
        ZavoList<Line> page;
        page.dataList = lines();
        if (withEntryRow()) {
            Line entry = Line::create();
            entry.id = -1;
            page.dataList.append(entry);
        }
        page.totalListCount = page.dataList.size();
        return QtFuture::makeReadyFuture(std::optional(page));
    };
    config.rowBuilder = [row](const SelectionItem<Line> &item, int index) {
        return row(item.item, index, item.item.id == -1);
    };
    config.controller = controller;
    return config;
}

// The lines whose rows would show otherwise than those of the list's copies;
// `alike` tells whether two copies of a line show the same.
template<class Line, class Alike>
QList<int> linesShownOtherwise(const ZavoDataList<Line> &list, const QList<Line> &lines, Alike alike)
{
    QList<int> changed;
    const auto &items = list.items();
    for (int i = 0; i < lines.size() && i < items.size(); ++i)
        if (!alike(items[i].item, lines[i]))
            changed.append(i);
    return changed;
}

// The item's rows built again from its line, or from the kept entry row.
template<class Line>
void rebuildGridItem(ZavoDataList<Line> &list, const QList<Line> &lines, int index)
{
    if (index < lines.size())
        list.updateItem(index, lines[index]);
    else if (index < list.items().size())
        list.updateItem(index, list.items()[index].item);
}

} // namespace zavo
