#pragma once

// The list of a ranking page: its whole ranking as one page ("_Page" 1,
// "_Take" -1), no header bar, keyboard highlight, the footer count line, and
// nothing done on a click. Included by the ranking pages' sources only.
#include "components/data_list/zavo_data_list.h"
#include "extensions/scale.h"

#include <QFuture>

#include <functional>

namespace zavo {

template<class T>
ZavoDataList<T> *makeRankingList(ZavoDataListController<T> *controller,
                                 std::function<QList<T>()> rows,
                                 std::function<QList<ZavoDataCell>(const T &)> cells,
                                 const QString &objectName)
{
    ZavoDataListConfig<T> config;
    config.filters
        = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
    config.controller = controller;
    config.showHeader = false;
    config.keyboardNavigation = true;
    config.showFooter = true;
    config.loadItems = [rows](ZavoFilterMap) {
        ZavoList<T> page;
        page.dataList = rows();
        page.totalListCount = page.dataList.size();
        return QtFuture::makeReadyFuture(std::optional(page));
    };
    config.rowBuilder = [cells](const SelectionItem<T> &item, int) {
        ZavoDataRow row;
        row.row.cells = cells(item.item);
        row.row.selected = item.isSelected;
        return row;
    };
    auto *list = new ZavoDataList<T>(std::move(config));
    list->setObjectName(objectName);
    return list;
}

// The two columns of a ranking: the ranked records, and their amounts in a
// column 130 units wide with its label on the right.
inline QList<ZavoDataColumn> rankingColumns(const QWidget *context,
                                            const QString &records,
                                            const QString &amounts)
{
    return {{.label = records, .size = ZavoColumnSize::large},
            {.label = amounts,
             .fixedWidth = Scale::of(context).sw(130),
             .alignment = Qt::AlignRight | Qt::AlignVCenter}};
}

template<class T>
void setRankingColumns(ZavoDataList<T> *list, QList<ZavoDataColumn> columns)
{
    auto config = list->config();
    config.columns = std::move(columns);
    list->setConfig(std::move(config));
}

} // namespace zavo
