/*
 * Draws a label in a rounded box sized to its text, with an optional close cross at the right.
 * sizeHint, deleteButtonRect and paintEvent share effectivePadding and the same gap and button
 * sizes, so the space reserved is the space painted; a change to one of these measures has to be
 * made in all three. Colours are resolved at paint time from the style, then adjusted so that the
 * label stays readable on the fill.
 */
#include "theme/components/zavo_chip.h"

#include "extensions/scale.h"
#include "styles/zavo_palette.h"
#include "theme/readable_colour.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"
#include "styles/cached_text.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace zavo {

ZavoChip::ZavoChip(const QString &label, QColor color, ZavoChipStyle style, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_color(color)
    , m_style(style)
{
    // The layout gives the chip exactly its size hint, so the setters that change text metrics,
    // padding or width also call updateGeometry.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Scale::follow(this);
}

void ZavoChip::setLabel(const QString &label)
{
    m_label = label;
    updateGeometry();
    update();
}
void ZavoChip::setBackgroundColor(std::optional<QColor> color)
{
    m_background = color;
    update();
}
void ZavoChip::setStyle(ZavoChipStyle style)
{
    // Style affects colours and not the size, so no new layout is asked for.
    m_style = style;
    update();
}
void ZavoChip::setFixedChipWidth(std::optional<double> width)
{
    m_width = width;
    updateGeometry();
    update();
}
void ZavoChip::setPadding(std::optional<QMarginsF> padding)
{
    m_padding = padding;
    updateGeometry();
    update();
}
void ZavoChip::setBold(bool bold)
{
    m_bold = bold;
    updateGeometry();
    update();
}
void ZavoChip::setDeletable(bool deletable)
{
    m_deletable = deletable;
    setCursor(m_deletable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    updateGeometry();
    update();
}

QColor ZavoChip::resolveBackground() const
{
    switch (m_style) {
    case ZavoChipStyle::flat:
        return m_background.value_or(QColor::fromRgb(Palette::kBrandButton));
    case ZavoChipStyle::outlined:
        return Qt::transparent;
    case ZavoChipStyle::tinted:
        break;
    }
    // Reached by the tinted style: the label's colour at 20 %, so the surface behind shows
    // through.
    return withAlpha(m_color, 0.2);
}

QColor ZavoChip::resolveBorder() const
{
    switch (m_style) {
    case ZavoChipStyle::flat:
        return m_background.value_or(QColor::fromRgb(Palette::kBrandButton));
    case ZavoChipStyle::outlined:
        return m_color;
    case ZavoChipStyle::tinted:
        break;
    }
    return withAlpha(m_color, 0.2);
}

QMarginsF ZavoChip::effectivePadding() const
{
    if (m_padding)
        return *m_padding;
    const Scale k = Scale::of(this);
    // A deletable chip halves its right padding, because the cross already stands between the
    // label and the edge.
    return {k.sw(16), k.sh(4), m_deletable ? k.sw(8) : k.sw(16), k.sh(4)};
}

QFont ZavoChip::labelFont() const
{
    // Both measuring and painting take the font from here; a different one in either place would
    // cut the label or leave a gap.
    return ZavoTheme::font(TextStyle::bodySmall,
                           Scale::of(this),
                           m_bold ? QFont::DemiBold : QFont::Normal);
}

QSize ZavoChip::sizeHint() const
{
    const Scale k = Scale::of(this);
    const QMarginsF m = effectivePadding();
    const QFontMetricsF fm(labelFont());
    // The 2 is the one-pixel border on each side. At scale 1, a deletable chip with a label 50
    // wide needs 50 + 16 + 8 + 2, then 8 for the gap and 16 for the button: 100.
    double w = fm.horizontalAdvance(m_label) + m.left() + m.right() + 2;
    if (m_deletable)
        w += k.sw(8) + k.sw(16);
    // A fixed width replaces the whole sum, padding and button included; a label that no longer
    // fits is elided when painted.
    if (m_width)
        w = *m_width;
    // The row is at least as tall as the cross: a line of 15 in a deletable chip gives 16 + 8 + 2
    // = 26 at scale 1.
    const double h = std::max(fm.height(), m_deletable ? k.sh(16) : 0.0) + m.top() + m.bottom() + 2;
    return {int(std::ceil(w)), int(std::ceil(h))};
}

QRectF ZavoChip::deleteButtonRect() const
{
    if (!m_deletable)
        return {};
    const Scale k = Scale::of(this);
    const QMarginsF m = effectivePadding();
    const double w = k.sw(16), h = k.sh(16);
    // Measured from the right edge inwards: border, padding, button. In the chip 100 wide above,
    // the button starts at 100 - 1 - 8 - 16 = 75.
    return {width() - 1 - m.right() - w, (height() - h) / 2, w, h};
}

void ZavoChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Scale k = Scale::of(this);
    // Half a pixel inwards, the one-pixel border falls on whole pixels and is not cut at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = std::min(k.sf(16), box.height() / 2);
    // An opaque fill takes the nearest shade under which the label reads.
    QColor fill = resolveBackground(), border = resolveBorder();
    if (fill.alpha() == 255 && m_style == ZavoChipStyle::flat)
        fill = border = readableOn(fill, m_color);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);

    const QMarginsF m = effectivePadding();
    QRectF text = QRectF(rect()).marginsRemoved(m).adjusted(1, 0, -1, 0);
    const QRectF close = deleteButtonRect();
    // The label ends one gap before the button: 75 - 8 = 67, which from its start at 17 leaves
    // exactly the 50 measured.
    if (!close.isEmpty())
        text.setRight(close.left() - k.sw(8));
    p.setFont(labelFont());
    // Worked out after the fill has its final shade, since the ink has to read on what is really
    // painted.
    const QColor ink = readableOnThemeFill(ZavoTheme::current(), m_color, fill);
    p.setPen(ink);
    const QString shown = cachedElidedText(p.font(), m_label, Qt::ElideRight, text.width());
    drawCachedText(p, text, (m_width ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter), shown);

    if (!close.isEmpty()) {
        // Close icon of 16 (sf), centred in its box.
        const double side = k.sf(16) * 0.5;
        const QPointF c = close.center();
        p.setPen(QPen(ink, std::max(1.2, k.sf(1.8)), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-side / 2, -side / 2), c + QPointF(side / 2, side / 2));
        p.drawLine(c + QPointF(side / 2, -side / 2), c + QPointF(-side / 2, side / 2));
    }
}

void ZavoChip::mouseReleaseEvent(QMouseEvent *event)
{
    // The chip does not remove itself; it reports the click and leaves the rest to the listener.
    // Other releases go on to the base class.
    if (m_deletable && event->button() == Qt::LeftButton
        && deleteButtonRect().contains(event->position())) {
        event->accept();
        emit deleteClicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace zavo

#include "moc_zavo_chip.cpp"
