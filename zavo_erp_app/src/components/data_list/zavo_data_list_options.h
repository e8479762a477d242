#pragma once

// The part of a data list's configuration that does not depend on the record
// type: which technical columns show, the header and footer blocks, sizes.
#include "models/common/search_filter.h"
#include "theme/components/zavo_shadow_container.h"

#include <QFuture>
#include <QMarginsF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

// The pause after which a picker's list loads what was typed.
inline constexpr int kPickerTypingPauseMs = 250;

struct ZavoDataListOptions
{
    bool showActions = false;  // the "Actions" column with its Edit/Delete menu
    bool showCheckbox = false; // checkbox column and the select-all header
    bool singleSelection = false;
    bool expandable = false;   // rows open on tap; adds the "+"/"-" column
    bool expandAll = false;    // every row shows its sub-rows
    bool showHeader = true;    // title line and toolbar row
    QString title;             // empty: no title line
    QPointer<QWidget> leading; // first and last element of the toolbar row
    QPointer<QWidget> trailing;
    bool showSearch = true;
    // Typing reloads the list once the user pauses this long (milliseconds);
    // without it only Enter runs a typed search.
    std::optional<int> searchPauseMs;
    // Enter in the search box takes the row when the search finds only one
    // (a picker: the typed code is the record the user means).
    bool takeSingleHit = false;
    bool keyboardNavigation = true;
    // A page that holds the keys itself when the first rows arrive hands them
    // to the list: to its search box, or to its rows when this is set (a
    // list whose search does not take the focus at start).
    bool firstFocusOnRows = false;
    // Without its own keyboard walk, the table still takes the focus by Tab
    // (and shows it), handing its keys to the page that drives its rows.
    bool reachableRows = false;
    bool showFooter = true;
    std::optional<QString> footerText; // shown in front of the count text
    bool showPaginator = true;
    std::optional<double> dataRowHeight;      // logical pixels; default 48 (sh)
    std::optional<double> headingRowHeight;   // logical pixels; default 48 (sh)
    std::optional<QMarginsF> padding;         // around the framed block; default 24 (sf)
    // Each side of a cell's content, in design units that follow the window
    // as its fonts do; default 8 logical pixels at every size.
    std::optional<double> cellPadding;
    std::optional<ZavoDecoration> decoration; // of the table
    bool showVerticalBorders = false;

    // Callbacks that do not need the record; every one is optional.
    std::function<void(bool)> onSelectAll;
    std::function<void(const QString &)> onSearch;
    std::function<void(const SearchFilter &, bool added)> onFilterChanged;
    std::function<void()> onEscape, onF1, onF2, onF3;
    // A click on a page cell, given the loaded item's index and the page
    // column; true when the cell took it (a button drawn in the cell), so
    // the row's tap does not run.
    std::function<bool(int item, int pageColumn)> onCellTap;
    // A tap on a sub-row of an open row: the row's item and the sub-row's place.
    std::function<void(int item, int subRow)> onSubRowTap;
    // The page's leave guard, asked before Escape leaves the page: true lets it
    // go. Absent: nothing to keep.
    std::function<QFuture<bool>()> confirmLeave;
    // What "Actualiser" does after a failed read, for a list whose page reads
    // its records itself. Absent: the page is loaded again.
    std::function<void()> onRetry;
};

} // namespace zavo
