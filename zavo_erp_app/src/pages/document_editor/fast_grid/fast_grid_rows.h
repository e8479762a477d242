#pragma once

// The rows a fast-entry grid gives its data list. An editable row is the
// list's editable row (cells whose column editor accepts the line carry
// their input) in which every input cell shows its line field's text, so a
// row with pending edits shows them while no input is open in it.
#include "pages/document_editor/fast_grid/fast_grid_column_editor.h"
#include "components/line_editing/line_field.h"
#include "components/line_editing/zavo_row_callbacks.h"
#include "helpers/zavo_data_list_function_helper.h"

#include <QColor>
#include <QList>

#include <any>
#include <optional>

namespace zavo {

struct FastGridRowLook
{
    QColor background;                 // the row's colour (blank, saved, pending)
    std::optional<QColor> inputColor;  // the background of its input cells
};

// One input cell of a row: the visible column and the field it edits.
struct FastGridInputCell
{
    int column = -1;
    LineField *field = nullptr;
};

template<class T>
class FastGridRows
{
public:
    using Columns = QList<ZavoTableColumnConfig<T>>;

    // The visible columns whose editor accepts the line and names a field;
    // with onlyEnabled, those whose input takes entries now.
    template<class E>
    static QList<FastGridInputCell> inputCells(QWidget *context,
                                               const Columns &visibleColumns,
                                               const FastGridColumnEditors<T> &editors,
                                               const T &line,
                                               E *editor,
                                               bool onlyEnabled)
    {
        QList<FastGridInputCell> cells;
        const std::any state(editor);
        for (int c = 0; c < visibleColumns.size(); ++c) {
            const auto columnEditor = editors.value(visibleColumns[c].key);
            if (!columnEditor || !columnEditor->field || !columnEditor->editable
                || !columnEditor->editable(context, line))
                continue;
            if (onlyEnabled && columnEditor->enabled && !columnEditor->enabled(state))
                continue;
            if (LineField *field = columnEditor->field(state))
                cells.append(FastGridInputCell{c, field});
        }
        return cells;
    }

    // The editable row of `line`, its input cells showing their fields.
    template<class E>
    static ZavoDataRow editableRow(QWidget *context,
                                   const SelectionItem<T> &item,
                                   const Columns &visibleColumns,
                                   const FastGridColumnEditors<T> &editors,
                                   E *editor,
                                   double focusOrderBase,
                                   const ZavoRowCallbacks &callbacks,
                                   const FastGridRowLook &look)
    {
        const QColor background = look.background;
        ZavoDataRow row = ZavoDataListFunctionHelper::buildEditableRow<T, E *, ZavoRowCallbacks>(
            context,
            item,
            visibleColumns,
            std::optional<E *>(editor),
            focusOrderBase,
            callbacks,
            [background](QWidget *, const SelectionItem<T> &) {
                return std::optional<QColor>(background);
            });
        for (const FastGridInputCell &input :
             inputCells(context, visibleColumns, editors, item.item, editor, false)) {
            if (input.column >= row.row.cells.size())
                continue;
            ZavoDataCell &cell = row.row.cells[input.column];
            cell.text = input.field->text();
            cell.chip.reset();
            if (look.inputColor)
                cell.background = look.inputColor;
        }
        return row;
    }
};

} // namespace zavo
