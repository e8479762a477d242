// The rows of a data list: built from the page's items, with their spans,
// selection and refreshes, and the events that rebuild them.
#include "components/data_list/zavo_data_list_base.h"

#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "extensions/scale.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>

namespace zavo {

// Turns the page's items into model rows and keeps those rows, their column spans and the
// select-all state up to date. buildRow supplies an item's cells and optional sub-rows, and
// mainRow adds the selection, expansion and reorder state read at that moment. A full rebuild
// replaces the model's rows and then sets the spans, while the narrower refreshes hand the model a
// single item. Language changes also end in a full rebuild.
template<class Row>
Row ZavoDataListBase::mainRow(int index, ZavoDataTableRow data, bool reorder) const
{
    Row main;
    main.item = index;
    main.data = std::move(data);
    main.selected = itemSelected(index);
    main.selectable = itemSelectable(index);
    main.expanded = m_expanded.contains(index);
    main.reorderable = reorder && itemReorderable(index);
    return main;
}

void ZavoDataListBase::refreshRows()
{
    const int n = itemCount();
    const bool reorder = reorderEnabled();
    QList<ZavoDataListModel::Row> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        ZavoDataRow built = buildRow(i);
        // expandAll shows sub-rows without adding the item to m_expanded, so the main row's own
        // expanded flag does not follow it.
        const bool open = m_expanded.contains(i) || m_options.expandAll;
        rows.append(mainRow<ZavoDataListModel::Row>(i, std::move(built.row), reorder));
        if (open && built.subRows) {
            for (int s = 0; s < built.subRows->size(); ++s) {
                ZavoDataListModel::Row sub;
                sub.item = i;
                sub.subRow = s;
                sub.data = std::move((*built.subRows)[s]);
                // Sub-row cells are placed by model column, so the blank one moves them a column
                // to the right: the page's first sub-cell lands in model column 1.
                if (m_options.expandable)
                    sub.data.cells.prepend(ZavoDataCell());
                rows.append(std::move(sub));
            }
        }
    }
    // The rows go in first because applySpans reads them back from the model.
    m_model->setRows(std::move(rows));
    applySpans();
}

// The view keeps its spans across model resets: the old ones go, the shown
// rows' ones are set again. Lists without spans never pay for it.
void ZavoDataListBase::applySpans()
{
    if (m_hasSpans)
        m_view->clearSpans();
    m_hasSpans = false;
    const auto &columns = m_model->columns();
    // Technical columns shift the page's own: with two of them in front, page column 0 is model
    // column 2. A page column not in the model gives -1, and its span is skipped.
    const auto modelColumnOf = [&columns](int pageColumn) {
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].kind == ZavoDataListModel::ColumnKind::page && columns[c].pageColumn == pageColumn)
                return c;
        return -1;
    };
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const ZavoDataListModel::Row &row = m_model->row(r);
        for (int i = 0; i < row.data.cells.size(); ++i) {
            const int span = row.data.cells[i].columnSpan;
            if (span <= 1)
                continue;
            const int c = row.isMain() ? modelColumnOf(i) : i;
            if (c < 0)
                continue;
            // The span is cut at the last column: a span of 4 starting at column 3 of 5 covers 2.
            m_view->setSpan(r, c, 1, std::min(span, int(columns.size()) - c));
            m_hasSpans = true;
        }
    }
}

// Updates the main row alone; any sub-rows buildRow returns are dropped here.
void ZavoDataListBase::refreshRow(int index)
{
    if (index < 0 || index >= itemCount())
        return;
    m_model->updateMainRow(index, mainRow<ZavoDataListModel::Row>(index, buildRow(index).row, reorderEnabled()));
}

void ZavoDataListBase::refreshItemRows(int index)
{
    if (index < 0 || index >= itemCount())
        return;
    ZavoDataRow built = buildRow(index);
    QList<ZavoDataTableRow> subRows;
    if ((m_expanded.contains(index) || m_options.expandAll) && built.subRows) {
        subRows = std::move(*built.subRows);
        if (m_options.expandable)
            for (ZavoDataTableRow &sub : subRows)
                sub.cells.prepend(ZavoDataCell());
    }
    auto main = mainRow<ZavoDataListModel::Row>(index, std::move(built.row), reorderEnabled());
    // The built rows have been moved away by now, so a refusal by the model is answered by
    // building everything anew.
    if (!m_model->replaceItemRows(index, std::move(main), std::move(subRows)))
        refreshRows();
}

void ZavoDataListBase::restyleRows()
{
    for (int i = 0; i < itemCount(); ++i)
        refreshItemRows(i);
}

// The heading paints its box from the model's copy of the flag, so both copies are set before the
// repaint is asked for.
void ZavoDataListBase::setAllSelectedFlag(bool value)
{
    m_allSelected = value;
    m_model->setAllSelected(value);
    m_view->header()->viewport()->update();
}

void ZavoDataListBase::checkSelectedItems()
{
    // Rows the page refuses to select do not keep the header box unticked.
    const int n = itemCount();
    int selectable = 0;
    bool all = true;
    // Stops at the first selectable row left unticked; the count may then be partial, but only
    // whether it is above zero matters.
    for (int i = 0; all && i < n; ++i) {
        if (!itemSelectable(i) && !itemSelected(i))
            continue;
        ++selectable;
        all = itemSelected(i);
    }
    // An empty list, or one whose rows are all refused and unselected, gives false rather than a
    // ticked box.
    m_allSelected = all && selectable > 0;
    updateChrome();
}

bool ZavoDataListBase::event(QEvent *event)
{
    if (event->type() == Scale::rescaleEventType())
        applySizes();
    else if (event->type() == QEvent::Show)
        orderTabChain();
    else if (event->type() == QEvent::LanguageChange) {
        // Cells carry texts of the language they were built in (statuses, chips).
        if (itemCount() > 0)
            refreshRows();
        if (m_footerLabel)
            m_footerLabel->setText(footerDisplayText());
    }
    return QWidget::event(event);
}

} // namespace zavo
