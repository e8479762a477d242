#pragma once

// Turns column descriptors into what a data list draws: its header cells and
// one row per loaded record, plus the value-list filters of list search boxes.
#include "components/data_list/columns/zavo_cell_editor.h"
#include "components/data_list/columns/zavo_table_column_config.h"
#include "components/data_list/search/search_filter_field.h"
#include "components/data_list/zavo_data_row.h"
#include "helpers/utils.h"
#include "styles/zavo_palette.h"

#include <QColor>
#include <QFuture>
#include <QList>
#include <QPointer>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zavo {

enum class ETypeList;

class ZavoDataListFunctionHelper
{
public:
    ZavoDataListFunctionHelper() = delete;

    using OnSort = std::function<void(const QString &sortKey)>;
    template<class T>
    using Columns = QList<ZavoTableColumnConfig<T>>;
    template<class T>
    using RowColor
        = std::function<std::optional<QColor>(QWidget *context, const SelectionItem<T> &)>;

    // The border of the selectable row that is open in the line form.
    static constexpr QRgb kHighlightBorder = Palette::kBrandButton;
    static constexpr double kHighlightBorderWidth = 2;
    // Row background the detail views' line tables pass to buildSelectableRow.
    static constexpr QRgb kSelectableRowGrey = Palette::kNeutral100;

    template<class T>
    static QList<ZavoTableColumnConfig<T>> visibleColumns(QWidget *context,
                                                          const Columns<T> &columns)
    {
        QList<ZavoTableColumnConfig<T>> visible;
        for (const auto &column : columns)
            if (column.visibleIn(context))
                visible.append(column);
        return visible;
    }

    // The header cells of the visible columns. A sortable header shows the
    // key's entry of `sortBy`; a click cycles it (none, "ASC", "DESC") in the
    // shared map and calls onSort, where the page reloads its list.
    template<class T>
    static QList<ZavoDataColumn> buildColumns(QWidget *context,
                                              const Columns<T> &columns,
                                              std::shared_ptr<SortMap> sortBy = {},
                                              OnSort onSort = {})
    {
        if (!sortBy)
            sortBy = std::make_shared<SortMap>();
        const SortMap current = *sortBy;
        return headerCells(context, columns, current, [sortBy, onSort](const QString &key) {
            // The page usually replaces the header in onSort, destroying this
            // function and the key it was given: work on copies.
            const QString sortKey = key;
            const auto map = sortBy;
            const OnSort pageOnSort = onSort;
            Utils::applySort(sortKey, *map, pageOnSort);
        });
    }

    // The same, with the sort map kept in the request map under "_SortBy", so
    // the next load sends it as it is.
    template<class T>
    static QList<ZavoDataColumn> buildColumns(QWidget *context,
                                              const Columns<T> &columns,
                                              ZavoFilterMap filters,
                                              OnSort onSort)
    {
        if (!filters)
            filters = std::make_shared<QVariantMap>();
        return headerCells(context,
                           columns,
                           sortMapOf(filters),
                           [filters, onSort](const QString &key) {
                               const QString sortKey
                                   = key; // see above: the header may go away in onSort
                               const OnSort pageOnSort = onSort;
                               SortMap sortBy = sortMapOf(filters);
                               Utils::applySort(sortKey, sortBy, {});
                               writeSortMap(filters, sortBy);
                               if (pageOnSort)
                                   pageOnSort(sortKey);
                           });
    }

    // A plain row: one cell per visible column, the item's selected state, and
    // the colour of rowColorBuilder (asked once) kept in every state when given.
    template<class T>
    static ZavoDataRow buildRow(QWidget *context,
                                const SelectionItem<T> &item,
                                const Columns<T> &columns,
                                const RowColor<T> &rowColorBuilder = {})
    {
        ZavoDataRow row;
        row.row.cells = cellsOf(context, item, columns);
        row.row.selected = item.isSelected;
        if (rowColorBuilder)
            row.row.color = rowColorBuilder(context, item);
        return row;
    }

    // A row of a detail view's line table: the colour becomes the decoration's
    // background, and the highlighted row (the line open in the form) gets the
    // 2-pixel border, whether it is ticked or not.
    template<class T>
    static ZavoDataRow buildSelectableRow(QWidget *context,
                                          const SelectionItem<T> &item,
                                          const Columns<T> &columns,
                                          bool highlighted,
                                          const RowColor<T> &rowColor)
    {
        ZavoDataRow row;
        row.row.cells = cellsOf(context, item, columns);
        row.row.selected = item.isSelected;
        row.row.decoration = decorationOf(context, item, rowColor, highlighted);
        return row;
    }

    // A row of an editable grid: visible column i is edited in place when its
    // editor accepts the record, at focus order focusOrderBase + i.
    template<class T, class E, class C>
    static ZavoDataRow buildEditableRow(QWidget *context,
                                        const SelectionItem<T> &item,
                                        const Columns<T> &columns,
                                        const std::optional<E> &lineEditorState,
                                        double focusOrderBase,
                                        const C &rowCallbacks,
                                        const RowColor<T> &rowColor)
    {
        ZavoDataRow row;
        const std::any state = lineEditorState ? std::any(*lineEditorState) : std::any();
        const std::any callbacks(rowCallbacks);
        int index = 0;
        for (const auto &column : visibleColumns(context, columns))
            row.row.cells.append(
                editableCell(context, column, item, state, callbacks, focusOrderBase + index++));
        row.row.selected = item.isSelected;
        row.row.decoration = decorationOf(context, item, rowColor, false);
        return row;
    }

    // The cell of one column in an editable row: the editor's cell when the
    // column has an editor that accepts the record, else the read-only cell.
    template<class T>
    static ZavoDataCell editableCell(QWidget *context,
                                     const ZavoTableColumnConfig<T> &column,
                                     const SelectionItem<T> &item,
                                     const std::any &lineEditorState,
                                     const std::any &rowCallbacks,
                                     double focusOrder)
    {
        ZavoDataCell cell = column.cellBuilder ? column.cellBuilder(context, item) : ZavoDataCell();
        const auto editor = column.editor;
        if (!editor || !editor->editable || !editor->build || !editor->editable(context, item.item))
            return cell;
        ZavoCellEditor data;
        data.focusOrder = focusOrder;
        data.payload = cell.payload;
        data.createEditor = [editor, lineEditorState, rowCallbacks](QWidget *parent) {
            return editor->build(parent, lineEditorState, rowCallbacks);
        };
        cell.payload = QVariant::fromValue(data);
        return cell;
    }

    // Appends to `fields` one multi-value text filter whose values are the
    // items of the value list of `kind`; a failed read shows the red notice
    // and the field comes with no values. The future finishes once appended;
    // nothing is appended when `context` is gone by then.
    static QFuture<void> addValueListFilter(QWidget *context,
                                            std::shared_ptr<QList<SearchFilterField>> fields,
                                            const QString &displayName,
                                            const QString &fieldName,
                                            ETypeList kind);

    // The sort map stored under "_SortBy" of a request map.
    static SortMap sortMapOf(const ZavoFilterMap &filters);
    static void writeSortMap(const ZavoFilterMap &filters, const SortMap &sortBy);

private:
    template<class T>
    static QList<ZavoDataColumn> headerCells(QWidget *context,
                                             const Columns<T> &columns,
                                             const SortMap &sortBy,
                                             const OnSort &sort)
    {
        QList<ZavoDataColumn> cells;
        for (const auto &column : visibleColumns(context, columns)) {
            ZavoDataColumn cell;
            cell.label = column.label;
            cell.size = column.size.value_or(ZavoColumnSize::medium);
            cell.fixedWidth = column.fixedWidth;
            cell.alignment = column.alignment;
            cell.numeric = false;
            if (column.sortKey) {
                cell.sortKey = column.sortKey;
                cell.sortState = Utils::sortStateOf(*column.sortKey, sortBy);
                cell.onSort = sort;
            }
            cells.append(std::move(cell));
        }
        return cells;
    }

    template<class T>
    static QList<ZavoDataCell> cellsOf(QWidget *context,
                                       const SelectionItem<T> &item,
                                       const Columns<T> &columns)
    {
        QList<ZavoDataCell> cells;
        for (const auto &column : columns)
            if (column.visibleIn(context))
                cells.append(column.cellBuilder ? column.cellBuilder(context, item)
                                                : ZavoDataCell());
        return cells;
    }

    template<class T>
    static ZavoRowDecoration decorationOf(QWidget *context,
                                          const SelectionItem<T> &item,
                                          const RowColor<T> &rowColor,
                                          bool highlighted)
    {
        ZavoRowDecoration decoration;
        if (rowColor)
            decoration.background = rowColor(context, item);
        if (highlighted) {
            decoration.borderColor = QColor::fromRgba(kHighlightBorder);
            decoration.borderWidth = kHighlightBorderWidth;
        }
        return decoration;
    }
};

} // namespace zavo
