/*
 * Works out where a grid cell's outline, floating label and value go, how wide the cell must be,
 * and paints them. paintField takes its boxes from fieldGeometry, as the live input does, so a
 * change there moves both together. fieldWidth adds up the same margins on its own and has to
 * change along with them.
 */
#include "pages/manufacturing/manufacturing_field_cells.h"

#include "extensions/visible_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace zavo::manufacturing_fields {

namespace {

constexpr QRgb kBaseBlue = 0xFF93C5FD;
constexpr QRgb kMissingRed = 0xFFEF4444;
constexpr QRgb kReadOnlyGrey = 0xFFA3A3A3;

QFont fieldLabelFont(const QFont &font)
{
    QFont small = font;
    small.setPointSizeF(small.pointSizeF() * 0.75);
    return small;
}

} // namespace

FieldGeometry fieldGeometry(const QRect &rect, const QFont &font, const QString &label)
{
    FieldGeometry geometry;
    // Room above the outline is kept only for a label. In a cell 52 high at y 0 with a font 16
    // high, the outline runs from 9 to 51; without a label it starts at 1.
    const int labelHeight = label.isEmpty() ? 0 : QFontMetrics(font).height() / 2;
    geometry.box = QRectF(rect).adjusted(1, 1 + labelHeight, -1, -1);
    geometry.labelFont = fieldLabelFont(font);
    if (!label.isEmpty()) {
        const QFontMetrics small(geometry.labelFont);
        // Centred on the outline's top edge: with that edge at 9 and small text 12 high, the label
        // covers 3 to 15.
        geometry.labelBox = QRectF(geometry.box.left() + 6,
                                   geometry.box.top() - small.height() / 2.0,
                                   small.horizontalAdvance(label) + 6,
                                   small.height());
    }
    return geometry;
}

double fieldWidth(const QFont &font, const QString &label, const QString &text)
{
    // The outline's pixel either side and the value 8 within it; the label's
    // box 6 from the outline's left, 6 wider than its text, and 6 before the
    // outline's right.
    const double value = QFontMetricsF(font).horizontalAdvance(visibleText(text)) + 2 * (1 + 8);
    if (label.isEmpty())
        return value;
    const double caption = QFontMetricsF(fieldLabelFont(font)).horizontalAdvance(label) + 2 + 3 * 6;
    // A label 50 wide asks for 70 and a value 40 wide for 58, so the field gets 70.
    return std::max(value, caption);
}

// The page's field: an outline with its label floating on it and the value.
void paintField(QPainter *painter,
                const QRect &rect,
                const QStyleOptionViewItem &option,
                const QString &label,
                const QString &text,
                bool editable,
                bool base,
                bool missing)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(option.font);
    const FieldGeometry geometry = fieldGeometry(rect, option.font, label);
    const QRectF &box = geometry.box;
    QColor outline = option.palette.color(QPalette::Mid);
    if (base)
        outline = QColor::fromRgba(kBaseBlue);
    // Tested after base, so a field that is both gets the red outline and keeps the blue fill.
    if (missing)
        outline = QColor::fromRgba(kMissingRed);
    if (base) {
        QColor fill = QColor::fromRgba(kBaseBlue);
        fill.setAlpha(0x40);
        painter->setBrush(fill);
    } else {
        painter->setBrush(Qt::NoBrush);
    }
    painter->setPen(QPen(outline, missing || base ? 1.5 : 1));
    painter->drawRoundedRect(box, 4, 4);
    const QColor textColour = editable ? option.palette.color(QPalette::Text)
                                       : QColor::fromRgba(kReadOnlyGrey);
    if (!label.isEmpty()) {
        painter->setFont(geometry.labelFont);
        // Has to follow the outline: it blanks the stretch behind the label, which the line would
        // otherwise cross.
        painter->fillRect(geometry.labelBox, option.palette.color(QPalette::Base));
        painter->setPen(outline == option.palette.color(QPalette::Mid) ? textColour : outline);
        painter->drawText(geometry.labelBox, Qt::AlignCenter, label);
    }
    painter->setFont(option.font);
    painter->setPen(textColour);
    const QRectF textBox = box.adjusted(8, 0, -8, 0);
    painter->drawText(textBox,
                      Qt::AlignVCenter | Qt::AlignLeft,
                      metrics.elidedText(visibleText(text), Qt::ElideRight, int(textBox.width())));
    painter->restore();
}

} // namespace zavo::manufacturing_fields
