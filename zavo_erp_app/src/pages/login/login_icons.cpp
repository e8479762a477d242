/*
 * Draws the sign-in screens' line icons with QPainter instead of loading pictures. loginIcon()
 * prepares a transparent pixmap and a round-capped pen, then hands a square to one paint function.
 * Those functions take their proportions from that square and rely on the pen and the empty brush
 * already being set.
 */
#include "pages/login/login_icons.h"

#include "styles/picture_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace zavo {

namespace {

void paintRefresh(QPainter &p, const QRectF &r)
{
    const QRectF ring
        = r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc runs from 60 to 350 degrees and leaves a gap of 70 for the arrow.
    p.drawArc(ring, 60 * 16, 290 * 16);
    // Arrow head at the open end of the ring.
    const double angle = qDegreesToRadians(60.0);
    // The sine is subtracted because y grows downwards on screen while the arc's angles grow
    // upwards. In a square of 100 the ring's radius is 30 and this point is about (65, 24).
    const QPointF end(ring.center().x() + ring.width() / 2 * qCos(angle),
                      ring.center().y() - ring.height() / 2 * qSin(angle));
    const double head = r.width() * 0.16;
    QPainterPath arrow;
    arrow.moveTo(end + QPointF(-head, -head * 0.3));
    arrow.lineTo(end);
    arrow.lineTo(end + QPointF(head * 0.2, head));
    p.drawPath(arrow);
}

void paintEye(QPainter &p, const QRectF &r, bool struck)
{
    const QRectF eye
        = r.adjusted(r.width() * 0.1, r.height() * 0.28, -r.width() * 0.1, -r.height() * 0.28);
    QPainterPath outline;
    outline.moveTo(eye.left(), eye.center().y());
    // A quadratic curve reaches half way to its control point. With the control point half a
    // height above the eye's box, the lid just touches the top of the box; the lower lid mirrors
    // this.
    outline.quadTo(eye.center().x(), eye.top() - eye.height() * 0.5, eye.right(), eye.center().y());
    outline.quadTo(eye.center().x(),
                   eye.bottom() + eye.height() * 0.5,
                   eye.left(),
                   eye.center().y());
    p.drawPath(outline);
    const double pupil = r.width() * 0.12;
    p.drawEllipse(r.center(), pupil, pupil);
    if (struck)
        p.drawLine(QPointF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.18),
                   QPointF(r.right() - r.width() * 0.18, r.bottom() - r.height() * 0.18));
}

void paintGear(QPainter &p, const QRectF &r)
{
    const QPointF c = r.center();
    const double outer = r.width() * 0.38, inner = r.width() * 0.28;
    QPainterPath teeth;
    const int count = 8;
    // Sixteen steps of 22.5 degrees make eight teeth: even steps lie on the outer radius, odd ones
    // on the inner. The line to "from" draws the flank between the two radii.
    for (int i = 0; i < count * 2; ++i) {
        const double a0 = 2 * M_PI * i / (count * 2), a1 = 2 * M_PI * (i + 1) / (count * 2);
        const double radius = i % 2 == 0 ? outer : inner;
        const QPointF from(c.x() + radius * qCos(a0), c.y() + radius * qSin(a0));
        const QPointF to(c.x() + radius * qCos(a1), c.y() + radius * qSin(a1));
        if (i == 0)
            teeth.moveTo(from);
        else
            teeth.lineTo(from);
        teeth.lineTo(to);
    }
    teeth.closeSubpath();
    p.drawPath(teeth);
    p.drawEllipse(c, r.width() * 0.11, r.width() * 0.11);
}

} // namespace

QIcon loginIcon(LoginIcon icon, const QColor &colour, int size)
{
    // Twice the pixels with a device ratio of 2 keeps the icon sharp on dense screens, while the
    // painting below still uses logical units from 0 to size.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen grows with the icon but has a floor: 2 units at size 24, and 1.5 at size 16, where
    // the division would give about 1.33.
    p.setPen(QPen(colour, std::max(1.5, size / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QRectF r(0, 0, size, size);
    switch (icon) {
    case LoginIcon::refresh:
        paintRefresh(p, r);
        break;
    case LoginIcon::eye:
        paintEye(p, r, false);
        break;
    case LoginIcon::eyeOff:
        paintEye(p, r, true);
        break;
    case LoginIcon::gear:
        paintGear(p, r);
        break;
    }
    // Painting has to end before the pixmap is handed on, because the painter is still active on
    // it until then.
    p.end();
    return pictureIcon(pixmap);
}

} // namespace zavo
