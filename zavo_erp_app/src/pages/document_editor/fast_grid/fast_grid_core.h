#pragma once

// What every fast-entry grid is made of, put together over one data list:
// the row slots (fields and editor per row, dirty rows kept across reloads),
// the in-place input of the focused cell, the focus rules and the save queue.
// A document's grid view (sales, arrivals) owns one, gives it its columns and
// its row commit, and keeps for itself what is its own: the keys, the code
// look-up, the payload and the dialogs.
//
// Rows are the list's items: item i is bound to slot i. A field asking for
// the focus (LineField::requestFocus) opens the input of its cell.
//
// How a grid view uses it (see SaleFastGridView):
//  1. Fill a Config: the view, the page size, the slot hooks (line ids, how
//     an editor is made for a saved and a new line), the fields of a row and
//     its code field, and commitRow, which enqueues the row's save in
//     saveQueue() keyed by the row's editor, validates, saves, reloads and
//     then focuses `target()`.
//  2. Make a FastGridList<T> whose loader appends the blank row to the page
//     and calls beforeBind() then rowSlots().bind(rows, view, onEditorChanged)
//     before answering; attach(list), setColumns(visible columns, editors),
//     and connect the list's loaded() to restoreFocus().
//  3. Build each editable row with FastGridRows<T>::editableRow, giving the
//     row's ZavoRowCallbacks: nextCell/previousCell to
//     navigation().stepCell(+1/-1), tabCell to navigation().tabCell.
//  4. Keys: Down/Up to navigation().stepFocus(+1/-1), F10 to saveRow of
//     focusedRow(); on an editor change, refreshRows() (after the frame).
#include "components/line_editing/line_field.h"
#include "pages/document_editor/fast_grid/fast_grid_cell_editing.h"
#include "pages/document_editor/fast_grid/fast_grid_list.h"
#include "pages/document_editor/fast_grid/fast_grid_navigation.h"
#include "pages/document_editor/fast_grid/fast_grid_rows.h"
#include "pages/document_editor/fast_grid/fast_grid_save_queue.h"
#include "pages/document_editor/fast_grid/fast_grid_slots.h"

#include <QApplication>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace zavo {

template<class T, class Fields, class Editor>
class FastGridCore
{
public:
    using Slots = FastGridSlots<T, Fields, Editor>;
    using Columns = QList<ZavoTableColumnConfig<T>>;

    struct Config
    {
        // The grid view: the context of the columns and where the focus goes
        // when it leaves the inputs.
        QWidget *view = nullptr;
        int pageSize = 10;
        typename Slots::Hooks hooks;
        // Every field of a row, in the editor's order.
        std::function<QList<LineField *>(Fields &)> allFields;
        // The product-code field of a row.
        std::function<LineField *(Fields &)> codeField;
        // Commits a row, then focuses what the target gives (see FastGridNavigation).
        std::function<QFuture<bool>(int row, std::function<LineField *()> target)> commitRow;
    };

    explicit FastGridCore(Config config)
        : m_config(std::move(config))
        , m_slots(m_config.pageSize, m_config.hooks)
        , m_queue(std::make_unique<FastGridSaveQueue>())
        , m_navigation(navigationHost())
    {
        for (int i = 0; i < m_slots.count(); ++i)
            for (LineField *field : m_config.allFields(m_slots.fields(i)))
                QObject::connect(field, &LineField::focusRequested, m_config.view, [this, i, field] {
                    openInput(i, field);
                });
    }
    FastGridCore(const FastGridCore &) = delete;
    FastGridCore &operator=(const FastGridCore &) = delete;

    // The list whose rows are the grid's; call once it exists.
    void attach(FastGridList<T> *list)
    {
        m_list = list;
        m_editing = new FastGridCellEditing(list, m_config.view);
    }
    // The visible columns, in the order of the list's page columns, and the
    // editors of those that can be typed into.
    void setColumns(Columns visibleColumns, FastGridColumnEditors<T> editors)
    {
        m_columns = std::move(visibleColumns);
        m_editors = std::move(editors);
    }
    const Columns &columns() const { return m_columns; }
    const FastGridColumnEditors<T> &editors() const { return m_editors; }
    // Rebuilds the rows in place (an editor changed); the open input stays.
    void refreshRows()
    {
        if (!m_list)
            return;
        for (int i = 0; i < m_list->items().size(); ++i)
            m_list->refreshRow(i);
    }

    Slots &rowSlots() { return m_slots; }
    const Slots &rowSlots() const { return m_slots; }
    FastGridNavigation &navigation() { return m_navigation; }
    FastGridSaveQueue &saveQueue() { return *m_queue; }
    FastGridCellEditing *cellEditing() const { return m_editing; }
    FastGridList<T> *list() const { return m_list; }

    // The listed line of a row.
    const T *line(int row) const
    {
        if (!m_list || row < 0 || row >= m_list->items().size())
            return nullptr;
        return &m_list->items()[row].item;
    }

    // The inputs of the row that can take the focus now: visible, with an
    // editor that accepts the line, enabled, and built in the table.
    QList<LineField *> orderedCells(int row) const
    {
        QList<LineField *> cells;
        Editor *editor = m_slots.editor(row);
        const T *listed = line(row);
        if (!editor || !listed)
            return cells;
        for (const FastGridInputCell &input :
             FastGridRows<T>::inputCells(m_config.view, m_columns, m_editors, *listed, editor, true))
            if (!m_editing || m_editing->hasInput(row, input.column))
                cells.append(input.field);
        return cells;
    }
    std::optional<int> focusedRow() const
    {
        for (int i = 0; i < m_slots.count(); ++i)
            for (LineField *field : m_config.allFields(m_slots.fields(i)))
                if (field->hasFocus())
                    return i;
        return std::nullopt;
    }

    // Before the rows are bound again: the open input is closed (its text is
    // submitted to its editor while that editor is still the row's), and the
    // cell is remembered when it held the focus.
    void beforeBind()
    {
        m_refocus.reset();
        if (!m_editing || !m_editing->editor())
            return;
        const auto row = focusedRow();
        const auto column = m_editing->editedColumn();
        m_editing->close();
        if (row && column)
            m_refocus = std::make_pair(*row, *column);
    }
    // After the rows are shown again: the focus goes back to the remembered
    // cell, when nothing else took it meanwhile.
    void restoreFocus()
    {
        const auto cell = std::exchange(m_refocus, std::nullopt);
        if (!cell || !m_editing || m_queue->isBusy())
            return;
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus != m_config.view && !m_config.view->isAncestorOf(focus))
            return;
        m_editing->edit(cell->first, cell->second);
    }

private:
    FastGridNavigation::Host navigationHost()
    {
        FastGridNavigation::Host host;
        host.boundRowCount = [this] { return m_slots.boundRowCount(); };
        host.blankRowIndex = [this] { return m_slots.blankRowIndex(); };
        host.isNewRow = [this](int row) { return m_slots.isNewRow(row); };
        host.orderedCells = [this](int row) { return orderedCells(row); };
        host.codeField = [this](int row) -> LineField * {
            return row >= 0 && row < m_slots.count() ? m_config.codeField(m_slots.fields(row))
                                                     : nullptr;
        };
        host.focusedRow = [this] { return focusedRow(); };
        host.commitRow = [this](int row, std::function<LineField *()> target) {
            return m_config.commitRow(row, std::move(target));
        };
        host.focusGrid = [this] {
            if (m_editing)
                m_editing->close();
            if (m_config.view)
                m_config.view->setFocus(Qt::OtherFocusReason);
        };
        return host;
    }

    void openInput(int row, LineField *field)
    {
        if (!m_editing)
            return;
        Editor *editor = m_slots.editor(row);
        const T *listed = line(row);
        if (!editor || !listed)
            return;
        for (const FastGridInputCell &input :
             FastGridRows<T>::inputCells(m_config.view, m_columns, m_editors, *listed, editor, true))
            if (input.field == field) {
                m_editing->edit(row, input.column);
                return;
            }
    }

    Config m_config;
    Slots m_slots;
    std::unique_ptr<FastGridSaveQueue> m_queue;
    FastGridNavigation m_navigation;
    QPointer<FastGridCellEditing> m_editing;
    FastGridList<T> *m_list = nullptr;
    Columns m_columns;
    FastGridColumnEditors<T> m_editors;
    std::optional<std::pair<int, int>> m_refocus;
};

} // namespace zavo
