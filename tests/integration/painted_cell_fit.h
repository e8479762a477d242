#pragma once

// The texts a list's painted cells cut: each cell the page's measure knows,
// measured in the list's font against the room its column leaves it.
#include "shown_list_cells.h"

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
    forEachShownListCell(window, [&](const ShownListCell &shown) {
        const ZavoDataCell *cell = shown.cell();
        const std::optional<double> width = cell && cell->paint ? needed(*cell, shown.view->font())
                                                                : std::nullopt;
        if (!width)
            return;
        ++fit.measured;
        const QRect room = shown.delegate->contentRect(shown.rect(),
                                                       shown.column,
                                                       shown.model->columnCount());
        if (*width > room.width())
            fit.cut << QStringLiteral("row %1 column %2: \"%3\" needs %4 px in %5")
                           .arg(shown.row)
                           .arg(shown.column)
                           .arg(!cell->text.isEmpty() ? cell->text
                                : cell->payload.typeId() == QMetaType::QStringList
                                    ? cell->payload.toStringList().join(QStringLiteral(", "))
                                    : cell->payload.toString())
                           .arg(*width)
                           .arg(room.width());
    });
    return fit;
}

} // namespace zavo::testing
