#pragma once

// The values a production grid's painted fields cut: each field's value (a
// figure, a code, a warehouse's name) measured in the list's font against the
// room its outline leaves.
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "pages/manufacturing/manufacturing_field_cells.h"
#include "pages/manufacturing/manufacturing_line_grid.h"

#include <QFontMetricsF>
#include <QStringList>

namespace zavo::testing {

struct FieldFit
{
    int fields = 0;      // the values the grid's fields show
    QStringList cut;     // those their outline cuts, each with its room
};

inline FieldFit manufacturingFieldFit(ManufacturingLineGrid *grid)
{
    FieldFit fit;
    ZavoDataListView *view = grid->list()->table();
    const ZavoDataListModel *model = grid->list()->model();
    const auto *delegate = qobject_cast<ZavoDataListDelegate *>(view->itemDelegate());
    if (!delegate)
        return fit;
    const QFontMetricsF metrics(view->font());
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const ZavoDataCell *cell = model->cell(r, c);
            if (!cell || !cell->paint || cell->text.isEmpty())
                continue;
            ++fit.fields;
            const QRect content = delegate->contentRect(view->visualRect(model->index(r, c)),
                                                        c,
                                                        model->columnCount());
            // The value is drawn 8 pixels within the outline on either side.
            const double room
                = manufacturing_fields::fieldGeometry(content, view->font(), QString()).box.width() - 16;
            const double needed = metrics.horizontalAdvance(cell->text);
            if (needed > room)
                fit.cut << QStringLiteral("%1 row %2 column %3: \"%4\" needs %5 px in %6")
                               .arg(grid->isOutputs() ? "outputs" : "inputs")
                               .arg(r)
                               .arg(c)
                               .arg(cell->text)
                               .arg(needed)
                               .arg(room);
        }
    return fit;
}

} // namespace zavo::testing
