#pragma once

// The focus rules of a fast-entry grid: which input of which row takes the
// keyboard next, and when a row is committed. A row is committed when the
// user leaves it: Enter past its last input, F10, or Up/Down to another row.
// Enter and Escape inside a row move to the next and previous input; Escape
// in the first input leaves the inputs for the grid itself; Tab and
// Shift+Tab run through every input row by row and never commit.
//
// The focus model is derived from the host at every call, never stored: the
// host says which inputs of a row can take the focus now (in column order),
// and which row holds the focus (the first row one of whose fields has it).
#include <QFuture>
#include <QList>

#include <functional>
#include <optional>

namespace zavo {

class LineField;

class FastGridNavigation
{
public:
    struct Host
    {
        // Rows with an editor: the page's lines, the blank row last.
        std::function<int()> boundRowCount;
        // The row of the unsaved line; 0 when there is none.
        std::function<int()> blankRowIndex;
        // The row's line is not saved yet.
        std::function<bool(int row)> isNewRow;
        // The inputs of the row that can take the focus now, in column order.
        std::function<QList<LineField *>(int row)> orderedCells;
        // The row's product-code input, or null.
        std::function<LineField *(int row)> codeField;
        // The row holding the focus, if any.
        std::function<std::optional<int>()> focusedRow;
        // Commits the row, then focuses what `target` gives, evaluated after
        // the commit (and the reload it causes); true when the row was left.
        std::function<QFuture<bool>(int row, std::function<LineField *()> target)> commitRow;
        // Takes the focus out of the inputs, onto the grid itself.
        std::function<void()> focusGrid;
    };

    explicit FastGridNavigation(Host host);

    // The cell of the row: at `column` (clamped), or the first one, or with
    // skipCode the first one that is not the code (the first when all are).
    LineField *cellToFocus(int row, std::optional<int> column = std::nullopt, bool skipCode = false) const;
    // The next row from `row` in the direction of delta that has an input.
    std::optional<int> reachableRow(int row, int delta) const;
    // The position of the focused input in its row.
    std::optional<int> focusedCell(int row) const;

    // Enter (+1) and Escape (-1) in an input; past the last input the row is saved.
    QFuture<void> stepCell(int delta);
    // Down (+1) and Up (-1): commits the row, then the same column of the
    // next reachable row. False when there is no such row (nothing committed).
    QFuture<bool> stepFocus(int delta);
    // F10 and Enter past the last input: commits the row; a new line then
    // goes on in the blank row's first input, a saved one in the next row's
    // first input after the code (the blank row at most).
    QFuture<void> saveRow(int row);
    // Tab (forward) and Shift+Tab: the neighbouring input in traversal order.
    bool tabCell(bool forward);

    const Host &host() const { return m_host; }

private:
    Host m_host;
};

// Gives the focus to the field's input; nothing for null.
void focusLineField(LineField *field);

} // namespace zavo
