#pragma once

// In-place input over the cells of a data list, one input at a time: the
// input of a cell is made from the cell's ZavoCellEditor when the grid asks
// for it (a field of that cell asks for the focus), placed over the cell, and
// removed when another cell is edited, when the grid closes it, or when the
// list reloads its rows. Every other input cell stays painted role data, so
// moving through a page costs one widget, not one per cell.
//
// Before a reload removes the input that holds the focus, the focus goes to
// the parking widget (the grid), so the input's focus loss runs while
// everything it uses is still there; editorDropped then tells the grid which
// cell it was, so the grid can put the focus back once the rows are rebuilt.
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

#include <optional>

class QWidget;

namespace zavo {

class ZavoDataListBase;

class FastGridCellEditing : public QObject
{
    Q_OBJECT
public:
    FastGridCellEditing(ZavoDataListBase *list, QWidget *parking);

    // The input of the record's cell in a page column (a visible column),
    // focused; false, changing nothing, when that cell has no input.
    // With a sub-row, the cell of that sub-row of the open record.
    bool edit(int item, int pageColumn, int subRow = -1);
    // Removes the open input (the focus goes to the parking widget first).
    void close();
    bool hasInput(int item, int pageColumn) const;

    QWidget *editor() const { return m_editor; }
    std::optional<int> editedItem() const;
    std::optional<int> editedColumn() const { return m_editor ? std::optional(m_column) : std::nullopt; }

signals:
    // A reload removed the input of this cell; hadFocus: it held the focus.
    void editorDropped(int item, int pageColumn, bool hadFocus);

private:
    QModelIndex indexOf(int item, int pageColumn, int subRow = -1) const;
    void beforeReset();

    ZavoDataListBase *m_list;
    QPointer<QWidget> m_parking;
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_index;
    int m_item = -1;
    int m_column = -1;
};

// Gives the focus to the input part of a cell editor (its line edit).
void focusCellInput(QWidget *editor);

} // namespace zavo
