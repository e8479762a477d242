/*
 * Builds the cells of a delivery table: the place in the round, the customer and the address. The
 * first two paint themselves as two stacked lines and also report the width they need, so each has
 * a paint function and a measuring function that must use the same fonts and margins. Both
 * functions capture copies of their texts, so a cell does not depend on the sale header it was
 * made from.
 */
#include "pages/delivery/delivery_today_cells.h"

#include "extensions/visible_text.h"
#include "styles/picture_icon.h"

#include <QFontDatabase>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace zavo::delivery_today {

namespace {

// The company name wins over the commercial one. An empty name counts as missing, and a dash
// stands in when neither is filled or there is no header.
QString customerName(const std::optional<SaleHeader> &header)
{
    if (header)
        for (const auto &name : {header->customerCompanyName, header->customerCommercialName})
            if (name && !name->isEmpty())
                return *name;
    return QStringLiteral("—");
}

// Two lines centred together in `rect`: the first in `top`, the second in `bottom`.
void paintTwoLines(QPainter *painter,
                   const QRect &rect,
                   const QString &first,
                   const QFont &top,
                   const QColor &topColour,
                   const QString &second,
                   const QFont &bottom,
                   const QColor &bottomColour)
{
    const QFontMetricsF topMetrics(top), bottomMetrics(bottom);
    const double height = topMetrics.height() + bottomMetrics.height();
    // With a rect from 0 to 40 pixels high and lines of 16 and 12, the centre is 19 (QRect works
    // in whole pixels) and the block is 28 high: the first line runs from 5 to 21, the second from
    // 21 to 33.
    QRectF line(rect.left(), rect.center().y() - height / 2, rect.width(), topMetrics.height());
    painter->setFont(top);
    painter->setPen(topColour);
    painter->drawText(line,
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      topMetrics.elidedText(visibleText(first), Qt::ElideRight, line.width()));
    line = QRectF(rect.left(), line.bottom(), rect.width(), bottomMetrics.height());
    painter->setFont(bottom);
    painter->setPen(bottomColour);
    painter->drawText(line,
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      bottomMetrics.elidedText(visibleText(second), Qt::ElideRight, line.width()));
}

// What paintTwoLines needs to show both lines whole.
double twoLinesWidth(const QString &first, const QFont &top, const QString &second, const QFont &bottom)
{
    // Measures the texts after visibleText(), as they are drawn; the wider line decides.
    return std::max(QFontMetricsF(top).horizontalAdvance(visibleText(first)),
                    QFontMetricsF(bottom).horizontalAdvance(visibleText(second)));
}

QFont weighted(QFont font, QFont::Weight weight)
{
    font.setWeight(weight);
    return font;
}

QFont smaller(QFont font)
{
    // A font is sized in pixels or in points, and pixelSize() is -1 for the latter, so the unit in
    // use is kept. Pixels are cut to whole numbers: 14 gives 11, while 10 gives 8 and is raised to
    // the floor of 9. In points, 8 would give 6.8 and becomes 7.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(9, int(font.pixelSize() * 0.85)));
    else
        font.setPointSizeF(std::max(7.0, font.pointSizeF() * 0.85));
    return font;
}

// The document number under the customer's name: fixed-width, smaller.
QFont numberFont(const QFont &font)
{
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setStyleHint(QFont::Monospace);
    const QFont small = smaller(font);
    // Only the size comes from the cell's font, in whichever unit it uses; the family is the
    // system's fixed-width one.
    if (small.pixelSize() > 0)
        mono.setPixelSize(small.pixelSize());
    else
        mono.setPointSizeF(small.pointSizeF());
    return mono;
}

QIcon locationPin(const QColor &colour)
{
    const int side = 32;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pin;
    pin.moveTo(16, 30);
    // From the tip at the bottom up the left side to (5, 12), over the top in a half circle to
    // (27, 12), then back down to the tip.
    pin.cubicTo(6, 19, 5, 15, 5, 12);
    pin.arcTo(QRectF(5, 1, 22, 22), 180, -180);
    pin.cubicTo(27, 15, 26, 19, 16, 30);
    pin.addEllipse(QPointF(16, 12), 4.5, 4.5);
    // With the odd-even rule the small circle inside the outline is left unfilled and shows as the
    // pin's hole.
    pin.setFillRule(Qt::OddEvenFill);
    painter.fillPath(pin, colour);
    return pictureIcon(pixmap);
}

} // namespace

QString filledOrDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("—") : text;
}

ZavoDataCell placeCell(int index,
                       const std::optional<QString> &roundCode,
                       const QColor &roundColour,
                       bool allRounds)
{
    // The index counts from 0, the shown place from 1.
    const QString number = QString::number(index + 1);
    // The code is shown only when all rounds are listed together. Otherwise, or when the round has
    // no code, it is empty and the number is painted alone.
    const QString code = allRounds ? roundCode.value_or(QString()) : QString();
    ZavoDataCell cell(number);
    cell.bold = true;
    cell.payload = code;
    cell.paint = [number, code, roundColour](QPainter *painter,
                                             const QRect &rect,
                                             const QStyleOptionViewItem &option) {
        painter->setRenderHint(QPainter::Antialiasing);
        // In a rect 40 pixels high the bar is 24 high, centred.
        const double barHeight = rect.height() * 0.6;
        const QRectF bar(rect.left(), rect.center().y() - barHeight / 2, 3, barHeight);
        painter->setPen(Qt::NoPen);
        painter->setBrush(roundColour);
        painter->drawRoundedRect(bar, 1.5, 1.5);
        // Leaves 3 pixels for the bar and 4 of space; the measuring function below adds the same
        // 7.
        const QRect text = rect.adjusted(7, 0, 0, 0);
        const QFont bold = weighted(option.font, QFont::Bold);
        const QColor ink = option.palette.color(QPalette::Text);
        if (code.isEmpty()) {
            painter->setFont(bold);
            painter->setPen(ink);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, number);
            return;
        }
        paintTwoLines(painter, text, number, bold, ink, code,
                      weighted(smaller(option.font), QFont::DemiBold), roundColour);
    };
    // The round's bar and the 7 pixels to the texts.
    cell.paintedWidth = [number, code](const QFont &font) {
        // An empty code has no width, so the number alone then decides. The fonts repeat those of
        // the painting above, and a change to one side only would cut the text or leave a gap.
        return 7 + twoLinesWidth(number, weighted(font, QFont::Bold), code,
                                 weighted(smaller(font), QFont::DemiBold));
    };
    return cell;
}

ZavoDataCell customerCell(const std::optional<SaleHeader> &header)
{
    const QString name = customerName(header);
    // A missing header and an empty document number both show as a dash.
    const QString number = header ? filledOrDash(header->header) : QStringLiteral("—");
    ZavoDataCell cell(name);
    cell.bold = true;
    cell.payload = number;
    cell.paint = [name, number](QPainter *painter,
                                const QRect &rect,
                                const QStyleOptionViewItem &option) {
        QColor muted = option.palette.color(QPalette::Text);
        // Fading the palette's own text colour keeps the number quieter than the name in light and
        // dark themes alike.
        muted.setAlphaF(0.75f);
        paintTwoLines(painter, rect, name, weighted(option.font, QFont::DemiBold),
                      option.palette.color(QPalette::Text), number, numberFont(option.font), muted);
    };
    cell.paintedWidth = [name, number](const QFont &font) {
        return twoLinesWidth(name, weighted(font, QFont::DemiBold), number, numberFont(font));
    };
    return cell;
}

ZavoDataCell addressCell(const std::optional<SaleHeader> &header)
{
    // No paint function here: the cell hands over a plain text and an icon.
    ZavoDataCell cell(header ? filledOrDash(header->deliveryAddress1) : QStringLiteral("—"));
    cell.icon = locationPin(QColor(0x8A, 0x8A, 0x8A)); // a mid grey that reads in both themes
    return cell;
}

} // namespace zavo::delivery_today
