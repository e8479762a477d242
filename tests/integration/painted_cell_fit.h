#pragma once

// The texts a list's painted cells cut: each cell the page's measure knows,
// measured in the list's font against the room its column leaves it.
#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo::testing {

struct PaintedFit
{
    int measured = 0; // the painted cells the measure knew
    QStringList cut;  // those drawn in less room than they need, each with its room
};

// `needed` gives the width a painted cell's drawing takes in the list's font,
// or nothing for a cell it does not know.
using PaintedMeasure = std::function<std::optional<double>(const ZavoDataCell &, const QFont &)>;

inline PaintedFit paintedCellFit(QWidget *window, const PaintedMeasure &needed)
{
    PaintedFit fit;
    for (ZavoDataListView *view : window->findChildren<ZavoDataListView *>()) {
        const auto *model = qobject_cast<const ZavoDataListModel *>(view->model());
        const auto *delegate = qobject_cast<const ZavoDataListDelegate *>(view->itemDelegate());
        if (!model || !delegate || !view->isVisible())
            continue;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const ZavoDataCell *cell = model->cell(r, c);
                const std::optional<double> width
                    = cell && cell->paint ? needed(*cell, view->font()) : std::nullopt;
                if (!width)
                    continue;
                ++fit.measured;
                const QRect room = delegate->contentRect(view->visualRect(model->index(r, c)),
                                                         c,
                                                         model->columnCount());
                if (*width > room.width())
                    fit.cut << QStringLiteral("row %1 column %2: \"%3\" needs %4 px in %5")
                                   .arg(r)
                                   .arg(c)
                                   .arg(cell->text.isEmpty() ? cell->payload.toString() : cell->text)
                                   .arg(*width)
                                   .arg(room.width());
            }
    }
    return fit;
}

} // namespace zavo::testing
