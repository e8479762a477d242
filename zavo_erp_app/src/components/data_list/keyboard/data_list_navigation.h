#pragma once

// What the data list's core offers to its keyboard handler
// (DataListKeyHandler) and to row reordering (DataListReorder). The core
// implements it; the two classes never see the record type nor the widgets
// beyond the table area.
//
// Indices are on the loaded page, from 0; pages count from 1; reorder
// positions count over the whole result, from 0.

#include <QFuture>

#include <any>
#include <optional>

class QKeyEvent;
class QWidget;

namespace zavo {

class DataListNavigation
{
public:
    virtual ~DataListNavigation() = default;

    // --- the loaded page -------------------------------------------------
    // Rows of the loaded page (0 before the first answer).
    virtual int pageRowCount() const = 0;
    // Current page, from 1 (already the new page while its load is in flight).
    virtual int currentPage() const = 0;
    // Page count and total of the last answer.
    virtual int pageCount() const = 0;
    virtual int totalItems() const = 0;
    // The request map's "_Take" as an integer; std::nullopt when it holds none.
    virtual std::optional<int> pageTake() const = 0;
    // A load is in flight.
    virtual bool isLoading() const = 0;
    // The rows shown are about to give way to the ones the user waits for:
    // the page has no rows yet and is loading, or the list searches as the
    // user types and does not show the typed search yet. A typed search still
    // waiting for the typing pause is loaded at once.
    virtual bool awaitRows() { return false; }

    // Sets the current page without a bound check, repaints, then loads it.
    // The future finishes with true once this very load's answer has been
    // applied, with false when a newer load superseded it (its answer was
    // dropped). The continuation runs on the UI thread.
    virtual QFuture<bool> goToPage(int page) = 0;

    // --- highlight (kept by the core's model, never Qt's selection) ------
    virtual std::optional<int> highlightedIndex() const = 0;
    // Moves the highlight to `index` (already checked to lie on the page;
    // the core remembers the record found there) or clears it (nullopt);
    // calls onHighlightChanged and repaints. Does not move the focus.
    virtual void setHighlight(std::optional<int> index) = 0;
    // Calls onTap with the highlighted record and index. Answers false, doing
    // nothing, when no record is highlighted or no onTap is given.
    virtual bool tapHighlighted() = 0;
    // Opens the actions menu ("⋮") of the highlighted row; false when it has none.
    virtual bool openHighlightedActions() = 0;
    // Tab (+1) or Shift+Tab (-1) in the table: moves the keys along the
    // button cells of the highlighted row, then those of its sub-rows shown,
    // Shift+Tab from the first back on
    // the row itself. False, when the keys leave the table as Tab makes them:
    // Tab from the last button (the keys come back on the row), Shift+Tab
    // from the row, any Tab on a row without buttons or without a highlight.
    virtual bool moveButtonRing(int step)
    {
        (void) step;
        return false;
    }
    // Presses the button cell the keys are on as a click would; false when
    // they are on the row itself.
    virtual bool pressRingedButton() { return false; }

    // --- focus and the search box ----------------------------------------
    virtual void focusTable() = 0;
    virtual void focusSearch() = 0;
    // The search box, or anything inside it, has the focus.
    virtual bool hasFocusInSearch() const = 0;
    // The box is picking a field or entering a value (its drop-downs).
    virtual bool isSearchFieldEntryActive() const = 0;
    // Leaves field entry as the box does on Escape (the focus stays in the box).
    virtual void leaveSearchFieldEntry() = 0;
    // The box holds search text or a filter chip is active.
    virtual bool hasActiveSearch() const = 0;
    // A character typed (or Ctrl+A) while the rows have the keys: the search
    // box takes the focus and the key, its text selected so that the typing
    // starts a new search. False when the list shows no search box.
    virtual bool typeIntoSearch(QKeyEvent *event)
    {
        (void) event;
        return false;
    }

    // --- page actions and Escape -----------------------------------------
    // Calls onF1, onF2 or onF3 (number 1..3); false when that callback is absent.
    virtual bool runFunctionKey(int number) = 0;
    // onEscape is given.
    virtual bool hasEscapeAction() const = 0;
    // Calls onEscape (which usually closes the page or the dialog).
    virtual void runEscapeAction() = 0;
    // The page's leave guard, asked before onEscape runs: true lets the page
    // go (nothing unsaved, or the user chose to discard), false keeps it.
    // A page without a guard answers a finished future of true.
    virtual QFuture<bool> confirmLeave() = 0;

    // --- reordering ------------------------------------------------------
    // onReorder is given and rows neither expand nor are all expanded.
    virtual bool reorderEnabled() const = 0;
    // canReorder is absent or accepts the record of row `index` of the page.
    virtual bool canReorderRow(int index) const = 0;
    // The record of row `index` of the page, kept by a drag across page turns.
    virtual std::any rowRecord(int index) const = 0;
    // Calls onReorder(record, from, to); true when the page moved the record
    // to `to`. A failure answers false.
    virtual QFuture<bool> reorder(const std::any &record, int from, int to) = 0;

    // --- geometry of the table area, in its own logical pixels ------------
    // The table area: pointer positions, the drag overlay and the edge zones
    // are in its coordinates (the heading row at its top).
    virtual QWidget *tableArea() const = 0;
    // The widget that receives the table's mouse presses (the view's
    // viewport); the reorder logic filters its mouse events.
    virtual QWidget *pointerSurface() const = 0;
    virtual int headingHeight() const = 0;
    virtual int rowHeight() const = 0;
    // Right edge, in area coordinates, of the drag-handle column (table
    // margin plus handle width): a press left of it is on the handle.
    virtual int handleZoneRight() const = 0;
    // Vertical scroll offset and range of the table (0 when it cannot scroll).
    virtual int scrollOffset() const = 0;
    virtual int scrollRange() const = 0;
    virtual void setScrollOffset(int offset) = 0;

    // Repaint the table (drag tint, cursor, highlight).
    virtual void requestRepaint() = 0;
    // A drag began, moved or ended: the row of this page being dragged (to be
    // tinted; rows under the mouse are not hover-tinted meanwhile), or nullopt
    // when no drag shows on this page.
    virtual void dragStateChanged(std::optional<int> draggedRow) { (void) draggedRow; }
};

} // namespace zavo
