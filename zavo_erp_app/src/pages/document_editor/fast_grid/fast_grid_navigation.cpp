/*
 * Turns key presses into focus moves and row commits, asking the host afresh for the inputs and
 * the focused row each time. Moves inside a row go straight to the field, while saveRow and
 * stepFocus hand the host's commitRow a target that picks the next input after the commit. Those
 * targets call back into this object, so it must outlive a pending commit.
 */
#include "pages/document_editor/fast_grid/fast_grid_navigation.h"

#include "components/line_editing/line_field.h"

#include <algorithm>

namespace zavo {

namespace {

QFuture<void> fastGridDone()
{
    return QtFuture::makeReadyFuture();
}

} // namespace

void focusLineField(LineField *field)
{
    if (field)
        field->requestFocus();
}

FastGridNavigation::FastGridNavigation(Host host)
    : m_host(std::move(host))
{}

LineField *FastGridNavigation::cellToFocus(int row, std::optional<int> column, bool skipCode) const
{
    const QList<LineField *> cells = m_host.orderedCells(row);
    if (cells.isEmpty())
        return nullptr;
    // The column is a position among the inputs focusable now, not a page column: with 3 inputs, 5
    // gives position 2. It takes precedence over skipCode.
    if (column)
        return cells[std::clamp(*column, 0, int(cells.size()) - 1)];
    if (!skipCode)
        return cells.first();
    LineField *code = m_host.codeField ? m_host.codeField(row) : nullptr;
    for (LineField *cell : cells)
        if (cell != code)
            return cell;
    return cells.first();
}

// Rows without a focusable input are passed over: with 5 bound rows, going down from row 2 gives
// row 4 when row 3 has none. delta must not be 0, or the search would not advance.
std::optional<int> FastGridNavigation::reachableRow(int row, int delta) const
{
    const int bound = m_host.boundRowCount();
    for (int t = row + delta; t >= 0 && t < bound; t += delta)
        if (!m_host.orderedCells(t).isEmpty())
            return t;
    return std::nullopt;
}

std::optional<int> FastGridNavigation::focusedCell(int row) const
{
    const QList<LineField *> cells = m_host.orderedCells(row);
    for (int c = 0; c < cells.size(); ++c)
        if (cells[c]->hasFocus())
            return c;
    return std::nullopt;
}

QFuture<void> FastGridNavigation::stepCell(int delta)
{
    const auto row = m_host.focusedRow();
    if (!row)
        return fastGridDone();
    const QList<LineField *> cells = m_host.orderedCells(*row);
    const auto c = focusedCell(*row);
    if (cells.isEmpty() || !c)
        return fastGridDone();
    // With 4 inputs, Enter at position 3 gives 3 + 1 >= 4, so the row is saved.
    if (delta >= 1 && *c + delta >= cells.size())
        return saveRow(*row);
    if (delta < 0 && *c + delta < 0) {
        m_host.focusGrid();
        return fastGridDone();
    }
    focusLineField(cells[*c + delta]);
    return fastGridDone();
}

QFuture<void> FastGridNavigation::saveRow(int row)
{
    const bool isNew = m_host.isNewRow(row);
    // The indexes are taken once the save and its reload are over.
    auto target = [this, isNew, row]() -> LineField * {
        if (isNew)
            return cellToFocus(m_host.blankRowIndex());
        // With the blank row at 5, saving row 2 leads to row 3, and saving row 4 to the blank row.
        const int next = std::clamp(row + 1, 0, m_host.blankRowIndex());
        return cellToFocus(next, std::nullopt, true);
    };
    return m_host.commitRow(row, target).then([](bool) {});
}

QFuture<bool> FastGridNavigation::stepFocus(int delta)
{
    const auto row = m_host.focusedRow();
    if (!row)
        return QtFuture::makeReadyFuture(false);
    // Checked before committing, so a key press at the edge of the page saves nothing.
    const auto c = focusedCell(*row);
    if (!c || !reachableRow(*row, delta))
        return QtFuture::makeReadyFuture(false);
    // The row is searched for again after the commit, because a reload may change which rows have
    // inputs.
    auto target = [this, row = *row, delta, column = *c]() -> LineField * {
        const auto next = reachableRow(row, delta);
        return next ? cellToFocus(*next, column) : nullptr;
    };
    return m_host.commitRow(*row, target).then([](bool) { return true; });
}

bool FastGridNavigation::tabCell(bool forward)
{
    const auto row = m_host.focusedRow();
    if (!row)
        return false;
    const QList<LineField *> cells = m_host.orderedCells(*row);
    const auto c = focusedCell(*row);
    if (!c)
        return false;
    const int next = *c + (forward ? 1 : -1);
    if (next >= 0 && next < cells.size()) {
        focusLineField(cells[next]);
        return true;
    }
    const auto other = reachableRow(*row, forward ? 1 : -1);
    if (!other)
        return false;
    // Not empty, since reachableRow returns only rows with inputs; first() and last() rely on
    // that.
    const QList<LineField *> otherCells = m_host.orderedCells(*other);
    focusLineField(forward ? otherCells.first() : otherCells.last());
    return true;
}

} // namespace zavo
