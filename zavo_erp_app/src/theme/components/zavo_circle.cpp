/*
 * Draws a round marker in two passes: a fill, clipped to one region when half, then a whole
 * outline in the same colour. The static paint does all the drawing from its arguments and leaves
 * the painter as it found it, so other painting code can draw the same marker without creating a
 * widget; paintEvent passes it the stored fields.
 */
#include "theme/components/zavo_circle.h"

#include <QPainter>

#include <cmath>

namespace zavo {

ZavoCircle::ZavoCircle(QColor color,
                       double diameter,
                       ZavoCircleFill fill,
                       ZavoCircleHalfSide halfSide,
                       double strokeWidth,
                       QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_diameter(diameter)
    , m_fill(fill)
    , m_halfSide(halfSide)
    , m_strokeWidth(strokeWidth)
{
    // Rounded up so that a fractional diameter is not cut: 12.5 gives a widget of 13, in which the
    // circle is still drawn at 12.5 from the top-left corner.
    const int side = int(std::ceil(diameter));
    setFixedSize(side, side);
}

void ZavoCircle::setColor(QColor color)
{
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void ZavoCircle::setFill(ZavoCircleFill fill, ZavoCircleHalfSide halfSide)
{
    // A call that leaves out the side puts it back to left, so a half circle on another side has
    // to name it each time.
    if (fill != m_fill || halfSide != m_halfSide) {
        m_fill = fill;
        m_halfSide = halfSide;
        update();
    }
}

QSize ZavoCircle::sizeHint() const
{
    return QSize(int(std::ceil(m_diameter)), int(std::ceil(m_diameter)));
}

QPainterPath ZavoCircle::halfPath(QSizeF size, ZavoCircleHalfSide side)
{
    const double w = size.width(), h = size.height();
    QPainterPath path;
    // Corner regions are half the square, cut along a diagonal. For topLeft the cut runs from the
    // top-right corner to the bottom-left one.
    auto triangle = [&path](QPointF a, QPointF b, QPointF c) {
        path.moveTo(a);
        path.lineTo(b);
        path.lineTo(c);
        path.closeSubpath();
    };
    switch (side) {
    case ZavoCircleHalfSide::left:
        path.addRect(0, 0, w / 2, h);
        break;
    case ZavoCircleHalfSide::right:
        path.addRect(w / 2, 0, w / 2, h);
        break;
    case ZavoCircleHalfSide::top:
        path.addRect(0, 0, w, h / 2);
        break;
    case ZavoCircleHalfSide::bottom:
        path.addRect(0, h / 2, w, h / 2);
        break;
    case ZavoCircleHalfSide::topLeft:
        triangle({0, 0}, {w, 0}, {0, h});
        break;
    case ZavoCircleHalfSide::topRight:
        triangle({0, 0}, {w, 0}, {w, h});
        break;
    case ZavoCircleHalfSide::bottomLeft:
        triangle({0, 0}, {0, h}, {w, h});
        break;
    case ZavoCircleHalfSide::bottomRight:
        triangle({w, 0}, {w, h}, {0, h});
        break;
    }
    return path;
}

void ZavoCircle::paint(QPainter &p,
                       QSizeF size,
                       QColor color,
                       ZavoCircleFill fill,
                       ZavoCircleHalfSide side,
                       double strokeWidth)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    // The radius comes from the width alone, so the size is expected to be square. A side of 20
    // gives 9.25, and half of a 1.5 stroke brings the outer edge to 10.
    const double radius = radiusFor(size.width());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The region is cut by clipping, so the fill keeps the exact curve of the circle.
    if (fill == ZavoCircleFill::half)
        p.setClipPath(halfPath(size, side));
    p.drawEllipse(centre, radius, radius);
    // Without this the outline would be cut to the filled half too. The restore below gives the
    // caller back its own clip, pen and brush.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, strokeWidth));
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void ZavoCircle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, QSizeF(m_diameter, m_diameter), m_color, m_fill, m_halfSide, m_strokeWidth);
}

} // namespace zavo

#include "moc_zavo_circle.cpp"
