#pragma once

// One column of a configurable table: identity, header, width and sort key,
// and how each row's cell is made. Cells are role data (ZavoDataCell) that the
// list's delegate paints, so a catalogue never builds widgets per cell.
#include "components/data_list/zavo_data_row.h"

#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zavo {

// The in-place editor of a column in editable grids. The line-editor state and
// the row callbacks belong to the grid that builds the rows; they are carried
// through unchanged (std::any), so one descriptor type serves every grid.
template<class T>
struct ZavoColumnEditor
{
    // Whether this row's cell is edited in place.
    std::function<bool(QWidget *context, const T &record)> editable;
    // The input widget of the cell, made when the list starts editing it.
    std::function<
        QWidget *(QWidget *parent, const std::any &lineEditorState, const std::any &rowCallbacks)>
        build;
};

template<class T>
struct ZavoTableColumnConfig
{
    using CellBuilder = std::function<ZavoDataCell(QWidget *context, const SelectionItem<T> &item)>;
    // Yes, no, or no answer (shown).
    using VisibilityPredicate = std::function<std::optional<bool>(QWidget *context)>;

    // "<entity prefix>-<field>", e.g. "prd-code"; two descriptors with the same
    // key are the same column.
    QString key;
    QString label;
    std::optional<ZavoColumnSize> size; // none: medium
    std::optional<double> fixedWidth;   // logical pixels; overrides size
    VisibilityPredicate isVisible;      // none: shown
    std::optional<QString> sortKey;     // written into "_SortBy" when the header is clicked
    CellBuilder cellBuilder;
    std::optional<Qt::Alignment> alignment; // of the header label
    std::shared_ptr<const ZavoColumnEditor<T>> editor;

    // Hidden columns yield neither header nor cell.
    bool visibleIn(QWidget *context) const
    {
        if (!isVisible)
            return true;
        return isVisible(context).value_or(true);
    }

    bool sameColumn(const ZavoTableColumnConfig &other) const { return key == other.key; }
};

} // namespace zavo
