#include "theme/components/zavo_circle.h"

#include <QPainter>
#include <cmath>

namespace zavo {

ZavoCircle::ZavoCircle(QColor color, double diameter, ZavoCircleFill fill, ZavoCircleHalfSide halfSide,
                       double strokeWidth, QWidget *parent)
    : QWidget(parent), color_(color), diameter_(diameter), fill_(fill), halfSide_(halfSide), strokeWidth_(strokeWidth)
{
    const int side = int(std::ceil(diameter));
    setFixedSize(side, side);
}

void ZavoCircle::setColor(QColor color)
{
    if (color != color_) {
        color_ = color;
        update();
    }
}

void ZavoCircle::setFill(ZavoCircleFill fill, ZavoCircleHalfSide halfSide)
{
    if (fill != fill_ || halfSide != halfSide_) {
        fill_ = fill;
        halfSide_ = halfSide;
        update();
    }
}

QSize ZavoCircle::sizeHint() const { return QSize(int(std::ceil(diameter_)), int(std::ceil(diameter_))); }

QPainterPath ZavoCircle::halfPath(QSizeF size, ZavoCircleHalfSide side)
{
    const double w = size.width(), h = size.height();
    QPainterPath path;
    auto triangle = [&path](QPointF a, QPointF b, QPointF c) {
        path.moveTo(a);
        path.lineTo(b);
        path.lineTo(c);
        path.closeSubpath();
    };
    switch (side) {
    case ZavoCircleHalfSide::left: path.addRect(0, 0, w / 2, h); break;
    case ZavoCircleHalfSide::right: path.addRect(w / 2, 0, w / 2, h); break;
    case ZavoCircleHalfSide::top: path.addRect(0, 0, w, h / 2); break;
    case ZavoCircleHalfSide::bottom: path.addRect(0, h / 2, w, h / 2); break;
    case ZavoCircleHalfSide::topLeft: triangle({0, 0}, {w, 0}, {0, h}); break;
    case ZavoCircleHalfSide::topRight: triangle({0, 0}, {w, 0}, {w, h}); break;
    case ZavoCircleHalfSide::bottomLeft: triangle({0, 0}, {0, h}, {w, h}); break;
    case ZavoCircleHalfSide::bottomRight: triangle({w, 0}, {w, h}, {0, h}); break;
    }
    return path;
}

void ZavoCircle::paint(QPainter &p, QSizeF size, QColor color, ZavoCircleFill fill, ZavoCircleHalfSide side,
                       double strokeWidth)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    const double radius = radiusFor(size.width());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    if (fill == ZavoCircleFill::half)
        p.setClipPath(halfPath(size, side));
    p.drawEllipse(centre, radius, radius);
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, strokeWidth));
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void ZavoCircle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, QSizeF(diameter_, diameter_), color_, fill_, halfSide_, strokeWidth_);
}

} // namespace zavo
