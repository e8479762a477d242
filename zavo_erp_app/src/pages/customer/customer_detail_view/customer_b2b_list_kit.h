#pragma once

// What the order-portal tab's lists share (its accounts and carts cards, a
// cart's lines): a column from the cell of its record, a number cell, the
// cards' header with its title, count and search field, and the list of
// records held in memory, shown without a header, search, footer or pages.
#include "components/data_list/zavo_data_list.h"
#include "helpers/zavo_data_list_function_helper.h"

#include <functional>

class QLabel;
class QWidget;

namespace zavo {

class ZavoTextForm;

namespace customerB2b {

template<class T>
ZavoTableColumnConfig<T> listColumn(const char *key,
                                    const QString &label,
                                    ZavoColumnSize size,
                                    std::function<ZavoDataCell(const T &)> cell)
{
    ZavoTableColumnConfig<T> column;
    column.key = QString::fromLatin1(key);
    column.label = label;
    column.size = size;
    column.cellBuilder = [cell = std::move(cell)](QWidget *, const SelectionItem<T> &row) {
        return cell(row.item);
    };
    return column;
}

// The grey of the tab's notes and counts, in the shade that reads on the
// card or dialog behind them in either theme.
inline constexpr QRgb kNoteInk = 0xFF737373;
// A note under a field or a list, word-wrapped, in that grey.
QLabel *noteLabel(const QString &text, QWidget *parent);

// Right-aligned.
ZavoDataCell numberCell(const QString &text, bool bold = false);

// The title in bold, "(count)" in grey ("(—)" for records that could not be
// read), and a search field at the right,
// named `<name>Count` and `<name>Search`; a typed text calls `searched`.
struct CardHeader
{
    QWidget *widget = nullptr;
    ZavoTextForm *search = nullptr;
};
CardHeader cardHeader(QWidget *owner,
                      const QString &title,
                      std::optional<qsizetype> count,
                      const QString &name,
                      std::function<void()> searched);

// `owner` as one shadowed card, edge to edge: `header()` over `content()`,
// built in that order.
void layOutCard(QWidget *owner,
                const std::function<QWidget *()> &header,
                const std::function<QWidget *()> &content);

// The list of the records `shown` gives, with keys and, when `withActions`,
// the row's actions.
template<class T>
ZavoDataListConfig<T> memoryListConfig(QWidget *owner,
                                       const QList<ZavoTableColumnConfig<T>> &columns,
                                       std::function<std::optional<QList<T>>()> shown,
                                       ZavoDataListController<T> *controller,
                                       bool withActions)
{
    ZavoDataListConfig<T> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showFooter = false;
    config.showPaginator = false;
    config.keyboardNavigation = true;
    config.showActions = withActions;
    config.columns = ZavoDataListFunctionHelper::buildColumns<T>(owner, columns);
    config.loadItems = [shown = std::move(shown)](ZavoFilterMap) {
        // None: the records could not be read, which the list says.
        const std::optional<QList<T>> rows = shown();
        if (!rows)
            return QtFuture::makeReadyFuture(std::optional<ZavoList<T>>());
        ZavoList<T> page{rows->size(), *rows};
        return QtFuture::makeReadyFuture(std::optional<ZavoList<T>>(std::move(page)));
    };
    config.rowBuilder = [owner, columns](const SelectionItem<T> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(owner, item, columns);
    };
    config.controller = controller;
    return config;
}

} // namespace customerB2b

} // namespace zavo
