#include "theme/components/zavo_chip.h"

#include "extensions/scale.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"
#include "styles/zavo_palette.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace zavo {

namespace {
QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}
} // namespace

ZavoChip::ZavoChip(const QString &label, QColor color, ZavoChipStyle style, QWidget *parent)
    : QWidget(parent), label_(label), color_(color), style_(style)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Scale::follow(this);
}

void ZavoChip::setLabel(const QString &label) { label_ = label; updateGeometry(); update(); }
void ZavoChip::setBackgroundColor(std::optional<QColor> color) { background_ = color; update(); }
void ZavoChip::setStyle(ZavoChipStyle style) { style_ = style; update(); }
void ZavoChip::setFixedChipWidth(std::optional<double> width) { width_ = width; updateGeometry(); update(); }
void ZavoChip::setPadding(std::optional<QMarginsF> padding) { padding_ = padding; updateGeometry(); update(); }
void ZavoChip::setBold(bool bold) { bold_ = bold; updateGeometry(); update(); }
void ZavoChip::setDeletable(bool deletable)
{
    deletable_ = deletable;
    setCursor(deletable_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    updateGeometry();
    update();
}

QColor ZavoChip::resolveBackground() const
{
    switch (style_) {
    case ZavoChipStyle::flat:
        return background_.value_or(QColor::fromRgb(Palette::kBrandButton));
    case ZavoChipStyle::outlined:
        return Qt::transparent;
    case ZavoChipStyle::tinted:
        break;
    }
    return withAlpha(color_, 0.2);
}

QColor ZavoChip::resolveBorder() const
{
    switch (style_) {
    case ZavoChipStyle::flat:
        return background_.value_or(QColor::fromRgb(Palette::kBrandButton));
    case ZavoChipStyle::outlined:
        return color_;
    case ZavoChipStyle::tinted:
        break;
    }
    return withAlpha(color_, 0.2);
}

QMarginsF ZavoChip::effectivePadding() const
{
    if (padding_)
        return *padding_;
    const Scale k = Scale::of(this);
    return {k.sw(16), k.sh(4), deletable_ ? k.sw(8) : k.sw(16), k.sh(4)};
}

QFont ZavoChip::labelFont() const
{
    return ZavoTheme::font(TextStyle::bodySmall, Scale::of(this), bold_ ? QFont::DemiBold : QFont::Normal);
}

QSize ZavoChip::sizeHint() const
{
    const Scale k = Scale::of(this);
    const QMarginsF m = effectivePadding();
    const QFontMetricsF fm(labelFont());
    double w = fm.horizontalAdvance(label_) + m.left() + m.right() + 2;
    if (deletable_)
        w += k.sw(8) + k.sw(16);
    if (width_)
        w = *width_;
    const double h = std::max(fm.height(), deletable_ ? k.sh(16) : 0.0) + m.top() + m.bottom() + 2;
    return {int(std::ceil(w)), int(std::ceil(h))};
}

QRectF ZavoChip::deleteButtonRect() const
{
    if (!deletable_)
        return {};
    const Scale k = Scale::of(this);
    const QMarginsF m = effectivePadding();
    const double w = k.sw(16), h = k.sh(16);
    return {width() - 1 - m.right() - w, (height() - h) / 2, w, h};
}

void ZavoChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Scale k = Scale::of(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = std::min(k.sf(16), box.height() / 2);
    p.setPen(QPen(resolveBorder(), 1));
    p.setBrush(resolveBackground());
    p.drawRoundedRect(box, radius, radius);

    const QMarginsF m = effectivePadding();
    QRectF text = QRectF(rect()).marginsRemoved(m).adjusted(1, 0, -1, 0);
    const QRectF close = deleteButtonRect();
    if (!close.isEmpty())
        text.setRight(close.left() - k.sw(8));
    p.setFont(labelFont());
    p.setPen(color_);
    const QString shown = QFontMetricsF(p.font()).elidedText(label_, Qt::ElideRight, text.width());
    p.drawText(text, (width_ ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter), shown);

    if (!close.isEmpty()) {
        // Close icon of 16 (sf), centred in its box.
        const double side = k.sf(16) * 0.5;
        const QPointF c = close.center();
        p.setPen(QPen(color_, std::max(1.2, k.sf(1.8)), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-side / 2, -side / 2), c + QPointF(side / 2, side / 2));
        p.drawLine(c + QPointF(side / 2, -side / 2), c + QPointF(-side / 2, side / 2));
    }
}

void ZavoChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (deletable_ && event->button() == Qt::LeftButton && deleteButtonRect().contains(event->position())) {
        event->accept();
        emit deleteClicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace zavo
