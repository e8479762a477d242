/*
 * Keeps at most one input open over a cell of the list's table. edit() finds the cell, has its
 * editor create the widget and swaps it with the one open before; close() takes it away and parks
 * the focus. A persistent index follows the cell while rows move, and the item and page column are
 * kept beside it because they still mean something after a model reset, when editorDropped passes
 * them on.
 */
#include "pages/document_editor/fast_grid/fast_grid_cell_editing.h"

#include "components/data_list/columns/zavo_cell_editor.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"

#include <QApplication>
#include <QLineEdit>

namespace zavo {

void focusCellInput(QWidget *editor)
{
    if (!editor)
        return;
    QWidget *target = editor->findChild<QLineEdit *>();
    if (!target)
        target = editor;
    target->setFocus(Qt::OtherFocusReason);
}

FastGridCellEditing::FastGridCellEditing(ZavoDataListBase *list, QWidget *parking)
    : QObject(list)
    , m_list(list)
    , m_parking(parking)
{
    // Taken before the reset, while the persistent index still leads to the input.
    connect(list->model(), &QAbstractItemModel::modelAboutToBeReset, this,
            &FastGridCellEditing::beforeReset);
}

// Page columns are numbered apart from the model's: with one column of another kind in front, page
// column 0 is model column 1. A negative subRow means the item's own row, and an item without a
// display row gives an invalid index.
QModelIndex FastGridCellEditing::indexOf(int item, int pageColumn, int subRow) const
{
    ZavoDataListModel *model = m_list->model();
    const int row = subRow < 0 ? model->displayRowOfItem(item) : model->displayRowOfSubRow(item, subRow);
    if (row < 0)
        return {};
    const auto &columns = model->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].kind == ZavoDataListModel::ColumnKind::page && columns[c].pageColumn == pageColumn)
            return model->index(row, c);
    return {};
}

bool FastGridCellEditing::hasInput(int item, int pageColumn) const
{
    const QModelIndex index = indexOf(item, pageColumn);
    if (!index.isValid())
        return false;
    const ZavoDataCell *cell = m_list->model()->cell(index.row(), index.column());
    const auto editor = cell ? cellEditorOf(*cell) : std::nullopt;
    return editor && editor->createEditor;
}

std::optional<int> FastGridCellEditing::editedItem() const
{
    return m_editor ? std::optional(m_item) : std::nullopt;
}

bool FastGridCellEditing::edit(int item, int pageColumn, int subRow)
{
    const QModelIndex index = indexOf(item, pageColumn, subRow);
    if (!index.isValid())
        return false;
    // The cell is already being edited: its input is kept, with the text typed so far.
    if (m_editor && m_index == index) {
        focusCellInput(m_editor);
        return true;
    }
    const ZavoDataCell *cell = m_list->model()->cell(index.row(), index.column());
    const auto cellEditor = cell ? cellEditorOf(*cell) : std::nullopt;
    if (!cellEditor || !cellEditor->createEditor)
        return false;
    ZavoDataListView *table = m_list->table();
    // Created before any state changes, so when no input comes back the one already open stays as
    // it was.
    QWidget *input = cellEditor->createEditor(table->viewport());
    if (!input)
        return false;
    // The old input goes once the new one has the focus: its focus loss
    // (which submits its text) runs before it is removed.
    QPointer<QWidget> old = m_editor;
    const QPersistentModelIndex oldIndex = m_index;
    m_editor = input;
    m_index = index;
    m_item = item;
    m_column = pageColumn;
    table->setIndexWidget(index, input);
    input->show();
    focusCellInput(input);
    // If the old row has left the model, its index no longer leads to the widget, which is then
    // deleted directly.
    if (old && oldIndex.isValid() && oldIndex != m_index)
        table->setIndexWidget(oldIndex, nullptr);
    else if (old)
        old->deleteLater();
    return true;
}

void FastGridCellEditing::close()
{
    if (!m_editor)
        return;
    QWidget *focus = QApplication::focusWidget();
    // The focus moves only if the input holds it, so a focus the user has put elsewhere is left
    // alone.
    if (m_parking && focus && (focus == m_editor || m_editor->isAncestorOf(focus)))
        m_parking->setFocus(Qt::OtherFocusReason);
    QPointer<QWidget> input = m_editor;
    // Cleared before the removal, so a close() reached again from it finds nothing to do.
    m_editor = nullptr;
    if (m_index.isValid())
        m_list->table()->setIndexWidget(m_index, nullptr);
    else if (input)
        input->deleteLater();
    m_index = QPersistentModelIndex();
}

void FastGridCellEditing::beforeReset()
{
    if (!m_editor)
        return;
    // Focus, item and column are noted before close(), which may move the focus. The signal goes
    // out while the model still holds its old rows.
    QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = focus && (focus == m_editor || m_editor->isAncestorOf(focus));
    const int item = m_item;
    const int column = m_column;
    close();
    emit editorDropped(item, column, hadFocus);
}

} // namespace zavo

#include "moc_fast_grid_cell_editing.cpp"
