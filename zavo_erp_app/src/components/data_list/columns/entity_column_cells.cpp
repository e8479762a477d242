/*
 * Makes the cells and the name text that the entity column catalogues share. Text cells are plain
 * data with a bold flag, while the yes / no cell carries a paint function that draws its mark when
 * the cell is painted. Its size is scaled from the widget beforehand, so painting needs no widget.
 */
#include "components/data_list/columns/entity_column_cells.h"

#include "extensions/scale.h"
#include "l10n/tx.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>

namespace zavo::entity_cells {

namespace {

constexpr QRgb kYesGreen = 0xFF16A34A;
constexpr QRgb kNoRed = 0xFFDC2626;

// The mark shrinks to the smaller side of the cell but never grows past the given size. It is
// centred vertically and starts 2 pixels from the left, the same offset that yesNo() counts in its
// width.
void paintMark(QPainter *painter, const QRect &cell, bool yes, double size)
{
    const QColor colour = QColor::fromRgba(yes ? kYesGreen : kNoRed);
    const double side = std::min<double>({size, double(cell.width()), double(cell.height())});
    const QRectF box(cell.left() + 2, cell.center().y() - side / 2 + 0.5, side, side);
    // The painter belongs to the caller, so pen, brush and render hint are put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The line grows with the mark but stays at least 1.5 wide: a side of 22 gives 2, a side of 11
    // would give 1 and is raised to 1.5.
    const double pen = std::max(1.5, side / 11);
    painter->setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    // Half the pen width is taken off each side because a stroke is centred on its path; the outer
    // edge then falls on the box.
    painter->drawEllipse(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
    const QPointF c = box.center();
    const double r = side * 0.22;
    if (yes) {
        QPainterPath tick;
        tick.moveTo(c.x() - r, c.y());
        tick.lineTo(c.x() - r * 0.25, c.y() + r * 0.75);
        tick.lineTo(c.x() + r * 1.05, c.y() - r * 0.7);
        painter->drawPath(tick);
    } else {
        painter->drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
        painter->drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
    }
    painter->restore();
}

} // namespace

ZavoDataCell text(const QString &value)
{
    ZavoDataCell cell(value);
    cell.bold = true;
    return cell;
}

ZavoDataCell oneLine(const QString &value)
{
    // The delegate draws every cell on one line and cuts it with an ellipsis;
    // the whole text stays readable in the tooltip.
    ZavoDataCell cell = text(value);
    cell.tooltip = value;
    return cell;
}

ZavoDataCell yesNo(QWidget *context, bool value, double designSize)
{
    ZavoDataCell cell;
    // The cell has no text, so the flag travels as payload and its word as tooltip.
    cell.payload = value;
    cell.tooltip = value ? tx("Yes", "Oui") : tx("No", "Non");
    const double size = Scale::of(context).sf(designSize);
    cell.paint = [value, size](QPainter *painter, const QRect &rect, const QStyleOptionViewItem &) {
        paintMark(painter, rect, value, size);
    };
    // The mark stands 2 pixels in from the cell's left.
    cell.paintedWidth = [size](const QFont &) { return 2 + size; };
    return cell;
}

// Trimming removes the blank left over when one name is empty, and two empty names give an empty
// string. Only the ends are trimmed; blanks within a name stay.
QString personName(const QString &firstName, const QString &lastName)
{
    return (firstName + QLatin1Char(' ') + lastName).trimmed();
}

} // namespace zavo::entity_cells
