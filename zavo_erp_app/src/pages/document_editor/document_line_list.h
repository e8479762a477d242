#pragma once
// What every line list of the document editors is set up with: the page
// filters, no row actions, the view's own keys driving it, ticks shown in
// selection mode, and a tick refreshing what counts the ticked lines; where
// the focus of a line view goes; and a line moved by the keys.
#include "components/data_list/reorder/data_list_reorder.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_view.h"

#include <QApplication>
#include <QKeyEvent>

#include <functional>
#include <optional>

namespace zavo::document_line_list {

template<class T>
ZavoDataListConfig<T> baseConfig(const ZavoFilterMap &filters,
                                 ZavoDataListController<T> &controller,
                                 bool selectionMode,
                                 std::function<void()> onTicksChanged)
{
    ZavoDataListConfig<T> config;
    config.filters = filters;
    config.showActions = false;
    // The line view's own keys walk the rows; the rows still take the focus
    // (by Tab, or from a click on a button of the line that takes none).
    config.keyboardNavigation = false;
    config.reachableRows = true;
    config.showCheckbox = selectionMode;
    config.onSelectionChanged = [onTicksChanged](const T &, int, std::optional<bool>) { onTicksChanged(); };
    config.onSelectAll = [onTicksChanged](bool) { onTicksChanged(); };
    config.controller = &controller;
    return config;
}

// The line view takes the focus for its own keys (the arrows walk the rows,
// Enter opens the line shown): the focus it takes goes to the rows of its
// list, which show it. So whatever gives the focus back to the view (a sheet,
// a preview or a question of the lines closing, a line closed, the tab shown)
// leaves it visibly on the rows.
inline void showFocusOnRows(QWidget *lineView, ZavoDataListBase *list)
{
    lineView->setFocusProxy(list->table());
}

inline void focusRows(QWidget *lineView)
{
    lineView->setFocus(Qt::OtherFocusReason);
}

// The first row selected as the view first takes the focus: at once when the
// rows are in, else as they arrive, unless the user has left the rows
// meanwhile (a new line begun in the code input, a dialog opened): a late
// answer does not replace what is being typed.
inline void selectFirstRowOnce(ZavoDataListBase *list,
                               QObject *lineView,
                               std::function<void()> selectFirst)
{
    if (list->isInitialized() && !list->isLoading()) {
        selectFirst();
        return;
    }
    QObject::connect(
        list,
        &ZavoDataListBase::loaded,
        lineView,
        [list, selectFirst] {
            QWidget *focused = QApplication::focusWidget();
            if (!focused || focused == list->table())
                selectFirst();
        },
        Qt::SingleShotConnection);
}

// Before the line in `entry` goes: a field of it that holds the focus is left
// for the rows now, so that it hands its text to the line it belongs to while
// that line is still there.
inline void leaveEntry(QWidget *lineView, QWidget *entry)
{
    if (entry && entry->isAncestorOf(QApplication::focusWidget()))
        focusRows(lineView);
}

// Control+arrow moves the line shown at `row` of the page as its handle does
// (Up and Down by one place, Left and Right to the previous or next page),
// through the same call to the server; once the server answered, `showMoved`
// gets the row where the line stands on the page shown. `offered`: the view
// offers the move now. True when the key is taken as a move, even when the
// line can go no further.
inline bool moveLineByKeys(ZavoDataListBase *list,
                           const QKeyEvent *event,
                           bool offered,
                           std::optional<int> row,
                           QObject *lineView,
                           std::function<void(int)> showMoved)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left
                       || key == Qt::Key_Right;
    DataListReorder *reorder = list->reorderHandler();
    if (!arrow || !(event->modifiers() & Qt::ControlModifier) || !offered || !row || !reorder)
        return false;
    const QMetaObject::Connection ended = QObject::connect(reorder, &DataListReorder::moveEnded,
                                                           lineView, std::move(showMoved),
                                                           Qt::SingleShotConnection);
    if (!reorder->keyboardReorderRow(*row, key))
        QObject::disconnect(ended);
    return true;
}

} // namespace zavo::document_line_list
