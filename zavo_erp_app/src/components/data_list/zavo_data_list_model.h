#pragma once

// The table model of a data list: the loaded page as display rows (main rows
// and the sub-rows of open rows) over the technical columns and the page's
// columns. Cells are role data; the one delegate reads them straight from
// here. The keyboard highlight, the hovered row and the dragged row live here
// too, never in Qt's selection.
#include "components/data_list/zavo_data_row.h"
#include "styles/zavo_palette.h"

#include <QAbstractTableModel>

#include <optional>

namespace zavo {

class ZavoDataListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class ColumnKind { handle, checkbox, expand, page, actions };
    struct Column
    {
        ColumnKind kind = ColumnKind::page;
        int pageColumn = -1; // index in the page's columns, for page columns
    };
    struct Row
    {
        int item = 0;          // index of the record on the page
        int subRow = -1;       // -1: the main row of the record
        ZavoDataTableRow data; // main row: the page's cells; sub-row: cells from column 0
        bool selected = false, selectable = true, expanded = false, reorderable = true;
        bool isMain() const { return subRow < 0; }
    };
    enum Roles { RowKindRole = Qt::UserRole + 1, ItemIndexRole };

    explicit ZavoDataListModel(QObject *parent = nullptr);

    void setColumns(
        QList<ZavoDataColumn> pageColumns, bool handle, bool checkbox, bool expand, bool actions);
    void setRows(QList<Row> rows);
    // Replaces the main row of `item` (and its flags) in place.
    void updateMainRow(int item, const Row &row);
    // Replaces the main row of `item` and the sub-rows shown under it in
    // place, repainting only them; false, changing nothing, when the item is
    // not shown or the new rows do not fit the shown ones (another number of
    // sub-rows, cells covering other columns).
    bool replaceItemRows(int item, Row main, QList<ZavoDataTableRow> subRows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section,
                        Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QList<Column> &columns() const { return m_columns; }
    const Column &column(int c) const { return m_columns[c]; }
    const QList<ZavoDataColumn> &pageColumns() const { return m_pageColumns; }
    // The header of column c, or null for a technical column.
    const ZavoDataColumn *pageColumn(int c) const;
    int columnOf(ColumnKind kind) const; // -1 when absent
    const Row &row(int r) const { return m_rows[r]; }
    const QList<Row> &rows() const { return m_rows; }
    // The page cell shown at (r, c), or null (technical column, missing cell).
    const ZavoDataCell *cell(int r, int c) const;
    int displayRowOfItem(int item) const; // -1 when the item has no row
    // The display row of a sub-row of an open item; -1 when not shown.
    int displayRowOfSubRow(int item, int subRow) const;

    // Interaction state. Each setter repaints only the rows it changes.
    std::optional<int> highlightedItem() const { return m_highlighted; }
    void setHighlightedItem(std::optional<int> item);
    // A button cell of an item: on its main row (subRow -1) or on one of
    // its sub-rows, at a model column.
    struct RingCell
    {
        int subRow = -1;
        int column = -1;
        bool operator==(const RingCell &) const = default;
    };
    // The button cell of the highlighted item the keys are on, column -1
    // when they are on the row itself. A new highlight drops it.
    RingCell ring() const { return m_ring; }
    int ringColumn() const { return m_ring.column; }
    void setRingColumn(int column) { setRing({-1, column}); }
    void setRing(RingCell cell);
    // The display row of the ring's cell, -1 without one.
    int ringRow() const;
    // The model columns of the button cells of display row r, left to right.
    QList<int> buttonColumns(int r) const;
    // The button cells of an item: its main row's, then those of each of its
    // sub-rows shown, each row's left to right.
    QList<RingCell> buttonCells(int item) const;
    int hoveredRow() const { return m_hovered; }
    void setHoveredRow(int row);
    std::optional<int> draggedItem() const { return m_dragged; }
    void setDraggedItem(std::optional<int> item);
    bool allSelected() const { return m_allSelected; }
    void setAllSelected(bool value);

    // The colour a row is painted in, invalid for the table's default:
    // own colour; else dragged, highlighted, hovered; else its decoration.
    QColor rowBackground(int r) const;
    // The decoration drawn around the row (highlight replaces its colour).
    std::optional<ZavoRowDecoration> rowDecoration(int r) const;

    static QColor draggedColor()
    {
        return QColor::fromRgba(Palette::withAlpha(Palette::kNeutral500, 0x26));
    }
    static QColor highlightColor()
    {
        return QColor::fromRgba(Palette::withAlpha(Palette::kBrandButton, 0x80));
    }
    static QColor hoverColor()
    {
        return QColor::fromRgba(Palette::withAlpha(Palette::kBrandHover, 0x80));
    }

private:
    void repaintRow(int r);
    // Rows rebuilt (a reload after the press): the ring stays on the same
    // button of the row now highlighted, or goes when it has none there.
    void keepRingOnAButton();
    void repaintItem(std::optional<int> item);

    QList<Column> m_columns;
    QList<ZavoDataColumn> m_pageColumns;
    int m_pageColumnOffset = 0; // model column of the first page column
    QList<Row> m_rows;
    QList<int> m_mainRowOf; // item -> display row
    std::optional<int> m_highlighted;
    std::optional<int> m_dragged;
    RingCell m_ring;
    int m_hovered = -1;
    bool m_allSelected = false;
};

} // namespace zavo
