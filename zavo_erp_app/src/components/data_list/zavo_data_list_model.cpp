/*
 * Feeds a Qt view from two parallel layouts: a column list that maps each model column to a kind,
 * and a flat row list in which an item's sub-rows directly follow its main row. Loading the rows
 * also builds an item-to-row lookup, and the item-based methods go through it. Painting roles are
 * computed on request from the stored rows plus the highlight, hover and drag state, so a setter
 * only changes its field and emits a change for the affected rows. Whole layouts are swapped
 * inside a model reset, while single items can be replaced in place. After rows change, the button
 * ring is checked again against the new cells.
 */
#include "components/data_list/zavo_data_list_model.h"

#include <algorithm>

namespace zavo {

ZavoDataListModel::ZavoDataListModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

// Technical columns come before the page's columns and the actions column comes last. With
// checkbox and expand on but no handle, page column 0 becomes model column 2, and its entry keeps
// 0 as the index into the page's own list.
void ZavoDataListModel::setColumns(
    QList<ZavoDataColumn> pageColumns, bool handle, bool checkbox, bool expand, bool actions)
{
    beginResetModel();
    m_pageColumns = std::move(pageColumns);
    m_columns.clear();
    // The ring stores a model column number, which may mean another column once the layout
    // changes.
    m_ring = {};
    if (handle)
        m_columns.append({ColumnKind::handle});
    if (checkbox)
        m_columns.append({ColumnKind::checkbox});
    if (expand)
        m_columns.append({ColumnKind::expand});
    m_pageColumnOffset = int(m_columns.size());
    for (int i = 0; i < m_pageColumns.size(); ++i)
        m_columns.append({ColumnKind::page, i});
    if (actions)
        m_columns.append({ColumnKind::actions});
    endResetModel();
}

// Main rows are indexed by item. Items 0 (with two sub-rows) and 1 give display rows 0 to 3 and
// the lookup [0, 3]. If two main rows carry the same item, the later one wins.
void ZavoDataListModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_mainRowOf.clear();
    for (int r = 0; r < m_rows.size(); ++r) {
        if (!m_rows[r].isMain())
            continue;
        const int item = m_rows[r].item;
        // Items may come in any order or with gaps; the slots in between hold -1, which
        // displayRowOfItem passes on as "no row".
        if (m_mainRowOf.size() <= item)
            m_mainRowOf.resize(item + 1, -1);
        m_mainRowOf[item] = r;
    }
    // Hover is a display position, not an item, so it survives a reload as long as that position
    // still exists.
    if (m_hovered >= m_rows.size())
        m_hovered = -1;
    // Must come after the lookup is rebuilt, because the search for buttons starts from
    // displayRowOfItem.
    keepRingOnAButton();
    endResetModel();
}

void ZavoDataListModel::updateMainRow(int item, const Row &row)
{
    const int r = displayRowOfItem(item);
    if (r < 0)
        return;
    m_rows[r] = row;
    // The caller's row may carry other indexes; these two are forced so that the lookup stays
    // true.
    m_rows[r].item = item;
    m_rows[r].subRow = -1;
    keepRingOnAButton();
    repaintRow(r);
}

namespace {

// Compares which columns the cells cover. A missing cell counts as span 1, so {2} and {2, 1}
// match, while {2} and {1, 1} differ at the first cell.
bool sameSpans(const ZavoDataTableRow &a, const ZavoDataTableRow &b)
{
    const auto spanAt = [](const ZavoDataTableRow &row, qsizetype i) {
        return i < row.cells.size() ? row.cells[i].columnSpan : 1;
    };
    for (qsizetype i = 0; i < std::max(a.cells.size(), b.cells.size()); ++i)
        if (spanAt(a, i) != spanAt(b, i))
            return false;
    return true;
}

} // namespace

// Everything is checked before anything is written, so a false return leaves the rows as they
// were. No row is added or moved, which keeps the lookup valid and lets a plain dataChanged
// replace a model reset.
bool ZavoDataListModel::replaceItemRows(int item, Row main, QList<ZavoDataTableRow> subRows)
{
    const int first = displayRowOfItem(item);
    if (first < 0)
        return false;
    int shownSubRows = 0;
    // Counts the sub-rows by walking down until another item, another main row or the end of the
    // list.
    while (first + 1 + shownSubRows < m_rows.size() && m_rows[first + 1 + shownSubRows].item == item
           && !m_rows[first + 1 + shownSubRows].isMain())
        ++shownSubRows;
    if (shownSubRows != subRows.size() || !sameSpans(m_rows[first].data, main.data))
        return false;
    for (int s = 0; s < shownSubRows; ++s)
        if (!sameSpans(m_rows[first + 1 + s].data, subRows[s]))
            return false;
    main.item = item;
    main.subRow = -1;
    m_rows[first] = std::move(main);
    // Only the cell data is replaced; each sub-row keeps its item, its place and its flags.
    for (int s = 0; s < shownSubRows; ++s)
        m_rows[first + 1 + s].data = std::move(subRows[s]);
    keepRingOnAButton();
    if (!m_columns.isEmpty())
        emit dataChanged(index(first, 0), index(first + shownSubRows, int(m_columns.size()) - 1));
    return true;
}

int ZavoDataListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ZavoDataListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

const ZavoDataColumn *ZavoDataListModel::pageColumn(int c) const
{
    if (c < 0 || c >= m_columns.size() || m_columns[c].kind != ColumnKind::page)
        return nullptr;
    return &m_pageColumns[m_columns[c].pageColumn];
}

int ZavoDataListModel::columnOf(ColumnKind kind) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].kind == kind)
            return c;
    return -1;
}

// Main rows and sub-rows number their cells differently. With a handle and a checkbox column,
// model column 2 reads cell 0 of a main row but cell 2 of a sub-row, whose cells start at model
// column 0. A row with fewer cells than columns yields null for the rest.
const ZavoDataCell *ZavoDataListModel::cell(int r, int c) const
{
    if (r < 0 || r >= m_rows.size() || c < 0 || c >= m_columns.size())
        return nullptr;
    const Row &row = m_rows[r];
    if (!row.isMain())
        return c < row.data.cells.size() ? &row.data.cells[c] : nullptr;
    if (m_columns[c].kind != ColumnKind::page)
        return nullptr;
    const int i = m_columns[c].pageColumn;
    return i < row.data.cells.size() ? &row.data.cells[i] : nullptr;
}

int ZavoDataListModel::displayRowOfItem(int item) const
{
    return item >= 0 && item < m_mainRowOf.size() ? m_mainRowOf[item] : -1;
}

// Computes where the sub-row would be, then verifies it. If item 0 is closed at row 0, its sub-row
// 0 would be row 1, but that row belongs to another item, so the result is -1.
int ZavoDataListModel::displayRowOfSubRow(int item, int subRow) const
{
    const int main = displayRowOfItem(item);
    if (main < 0 || subRow < 0)
        return -1;
    const int row = main + 1 + subRow;
    return row < m_rows.size() && m_rows[row].item == item && m_rows[row].subRow == subRow ? row : -1;
}

QVariant ZavoDataListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row(), c = index.column();
    const Row &row = m_rows[r];
    // A sub-row's cells may lie under technical columns, so it is treated as page content
    // throughout and shows no expand sign or check box there.
    const ColumnKind kind = row.isMain() ? m_columns[c].kind : ColumnKind::page;
    switch (role) {
    case Qt::DisplayRole:
        if (kind == ColumnKind::expand)
            return row.expanded ? QStringLiteral("-") : QStringLiteral("+");
        if (const ZavoDataCell *cell = this->cell(r, c))
            return cell->chip ? cell->chip->text : cell->text;
        return {};
    case Qt::CheckStateRole:
        if (kind == ColumnKind::checkbox)
            return row.selected ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ToolTipRole:
        if (const ZavoDataCell *cell = this->cell(r, c); cell && !cell->tooltip.isEmpty())
            return cell->tooltip;
        return {};
    case Qt::TextAlignmentRole:
        if (const ZavoDataCell *cell = this->cell(r, c))
            return int(cell->alignment);
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        const QColor colour = rowBackground(r);
        // An invalid colour becomes an empty variant, which tells the view that the model sets no
        // background.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case RowKindRole:
        // Gives -1 for a main row and the sub-row's place otherwise.
        return row.subRow;
    case ItemIndexRole:
        return row.item;
    default:
        return {};
    }
}

QVariant ZavoDataListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole) {
        if (const ZavoDataColumn *column = pageColumn(section))
            return column->label;
        if (m_columns[section].kind == ColumnKind::actions)
            return QStringLiteral("Actions");
        return QString();
    }
    if (role == Qt::CheckStateRole && m_columns[section].kind == ColumnKind::checkbox)
        return m_allSelected ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::ToolTipRole)
        if (const ZavoDataColumn *column = pageColumn(section); column && !column->tooltip.isEmpty())
            return column->tooltip;
    return {};
}

// Setting the item already highlighted returns early and so keeps the ring; any other value,
// including none, drops it.
void ZavoDataListModel::setHighlightedItem(std::optional<int> item)
{
    if (item == m_highlighted)
        return;
    const std::optional<int> old = m_highlighted;
    m_highlighted = item;
    m_ring = {};
    repaintItem(old);
    repaintItem(item);
}

void ZavoDataListModel::setRing(RingCell cell)
{
    if (cell == m_ring)
        return;
    // Taken before the assignment, since ringRow works from the current ring.
    const int old = ringRow();
    m_ring = cell;
    repaintItem(m_highlighted);
    // A sub-row's ring is painted on that row.
    for (int r : {old, ringRow()})
        if (r >= 0 && !m_rows[r].isMain())
            repaintRow(r);
}

// A ring only has a row while an item is highlighted, because its position is relative to that
// item.
int ZavoDataListModel::ringRow() const
{
    if (!m_highlighted || m_ring.column < 0)
        return -1;
    return m_ring.subRow < 0 ? displayRowOfItem(*m_highlighted)
                             : displayRowOfSubRow(*m_highlighted, m_ring.subRow);
}

QList<int> ZavoDataListModel::buttonColumns(int r) const
{
    QList<int> columns;
    if (r < 0 || r >= m_rows.size())
        return columns;
    for (int c = 0; c < m_columns.size(); ++c)
        if (const ZavoDataCell *shown = cell(r, c); shown && shown->button)
            columns.append(c);
    return columns;
}

// Relies on an item's rows being adjacent: the walk stops at the first row of another item. A main
// row with a button in column 3 and a first sub-row with one in column 5 give {-1, 3}, {0, 5}.
QList<ZavoDataListModel::RingCell> ZavoDataListModel::buttonCells(int item) const
{
    QList<RingCell> cells;
    const int main = displayRowOfItem(item);
    if (main < 0)
        return cells;
    for (int r = main; r < m_rows.size() && m_rows[r].item == item; ++r)
        for (int c : buttonColumns(r))
            cells.append({m_rows[r].subRow, c});
    return cells;
}

// The ring must match both sub-row and column exactly; a button that moved to another column
// counts as gone. Callers update the rows first, since the check reads the current cells.
void ZavoDataListModel::keepRingOnAButton()
{
    if (m_ring.column < 0)
        return;
    if (!m_highlighted || !buttonCells(*m_highlighted).contains(m_ring))
        m_ring = {};
}

// A row of -1 means no hover; repaintRow ignores it, so entering and leaving the table need no
// special case.
void ZavoDataListModel::setHoveredRow(int row)
{
    if (row == m_hovered)
        return;
    const int old = m_hovered;
    m_hovered = row;
    repaintRow(old);
    repaintRow(row);
}

void ZavoDataListModel::setDraggedItem(std::optional<int> item)
{
    if (item == m_dragged)
        return;
    const std::optional<int> old = m_dragged;
    // Stored before the repaints, because a view may ask for the background as soon as it hears of
    // the change.
    m_dragged = item;
    repaintItem(old);
    repaintItem(item);
}

void ZavoDataListModel::setAllSelected(bool value)
{
    if (value == m_allSelected)
        return;
    m_allSelected = value;
    // Without columns the last section would be -1, so nothing is announced.
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

// The first match wins. The drag, highlight and hover colours apply to main rows only, and hover
// is held back while any item is dragged, not just on the dragged row.
QColor ZavoDataListModel::rowBackground(int r) const
{
    if (r < 0 || r >= m_rows.size())
        return {};
    const Row &row = m_rows[r];
    if (row.data.color)
        return *row.data.color;
    if (row.isMain()) {
        if (m_dragged && *m_dragged == row.item)
            return draggedColor();
        if (m_highlighted && *m_highlighted == row.item)
            return highlightColor();
        if (m_hovered == r && !m_dragged)
            return hoverColor();
    }
    if (row.data.decoration && row.data.decoration->background)
        return *row.data.decoration->background;
    return {};
}

std::optional<ZavoRowDecoration> ZavoDataListModel::rowDecoration(int r) const
{
    if (r < 0 || r >= m_rows.size() || !m_rows[r].data.decoration)
        return std::nullopt;
    // Works on a copy, so the stored decoration gets its own background back once the highlight
    // moves on.
    ZavoRowDecoration decoration = *m_rows[r].data.decoration;
    if (m_rows[r].isMain() && m_highlighted && *m_highlighted == m_rows[r].item)
        decoration.background = highlightColor();
    return decoration;
}

// Accepts any row number, so callers can pass -1 from a failed lookup. The whole row is announced
// because its background spans all columns.
void ZavoDataListModel::repaintRow(int r)
{
    if (r < 0 || r >= m_rows.size() || m_columns.isEmpty())
        return;
    emit dataChanged(index(r, 0), index(r, int(m_columns.size()) - 1));
}

// Repaints the main row only; a change on a sub-row needs repaintRow with its own display row.
void ZavoDataListModel::repaintItem(std::optional<int> item)
{
    if (item)
        repaintRow(displayRowOfItem(*item));
}

} // namespace zavo

#include "moc_zavo_data_list_model.cpp"
