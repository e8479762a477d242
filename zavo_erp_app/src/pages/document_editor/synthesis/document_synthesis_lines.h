#pragma once
// The short paged line list of a summary tab: six lines a page in the order
// of one key, no search box nor head row, keyboard navigation, and a tap
// opening the line's dossier. The caller gives how the lines are read.
// Include from sources only (heavy).
#include "components/data_list/zavo_data_list.h"
#include "helpers/zavo_data_list_function_helper.h"

#include <QFuture>
#include <QWidget>

namespace zavo::DocumentSynthesisLines {

inline constexpr int kLinesPerPage = 6;

inline int page(const ZavoFilterMap &map)
{
    return map ? map->value(QStringLiteral("_Page"), 1).toInt() : 1;
}

inline int take(const ZavoFilterMap &map)
{
    return map ? map->value(QStringLiteral("_Take"), kLinesPerPage).toInt() : kLinesPerPage;
}

// `openLine(context, lineId)` shows a line's dossier.
template<class Detail>
ZavoDataListConfig<Detail> config(QWidget *owner,
                                  const QString &sortKey,
                                  const QList<ZavoTableColumnConfig<Detail>> &columns,
                                  ZavoDataListController<Detail> *controller,
                                  QFuture<void> (*openLine)(QWidget *, qint64))
{
    auto filters = std::make_shared<QVariantMap>();
    (*filters)[QStringLiteral("_Page")] = 1;
    (*filters)[QStringLiteral("_Take")] = kLinesPerPage;
    (*filters)[QStringLiteral("_SortBy")] = QVariantMap{{sortKey, QStringLiteral("ASC")}};

    ZavoDataListConfig<Detail> config;
    config.filters = filters;
    config.controller = controller;
    config.showSearch = false;
    config.showHeader = false;
    config.keyboardNavigation = true;
    config.columns = ZavoDataListFunctionHelper::buildColumns<Detail>(owner, columns);
    config.rowBuilder = [owner, columns](const SelectionItem<Detail> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(owner, item, columns);
    };
    config.onTap = [owner, openLine](const Detail &line, int) { openLine(owner, line.id); };
    return config;
}

} // namespace zavo::DocumentSynthesisLines
