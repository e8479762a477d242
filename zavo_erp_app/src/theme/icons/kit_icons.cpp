/*
 * Draws the kit's icons as vector shapes in a single colour, on a 24-unit grid. paintKitIcon maps
 * that grid onto the largest centred square of a rectangle and hands over to the drawing switch.
 * kitIcon runs it on a pixmap to make a button icon, while KitIconWidget runs it in each paint
 * event. The widget therefore holds no picture, and a new colour or size takes effect with the
 * next repaint.
 */
#include "theme/icons/kit_icons.h"

#include "styles/picture_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace zavo {

namespace {

// Icons are drawn on a 24-unit grid scaled into the rectangle.
void draw(QPainter &p, KitIcon icon, const QColor &c)
{
    // The width is in grid units and scales with the icon: 2 pixels at size 24, 4 at size 48. The
    // round cap also turns each drawPoint below into a dot 2 units across.
    QPen pen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // Shapes are outlines unless a case calls fillWith, which affects only what that case draws
    // after it.
    p.setBrush(Qt::NoBrush);
    const auto fillWith = [&](const QColor &colour) { p.setBrush(colour); };
    // There is no default, so an icon without a case draws nothing; a new enumerator needs its
    // shape here.
    switch (icon) {
    case KitIcon::print:
        p.drawRect(QRectF(7, 3, 10, 5));
        p.drawRoundedRect(QRectF(3, 8, 18, 9), 2, 2);
        p.drawRect(QRectF(7, 14, 10, 7));
        break;
    case KitIcon::save:
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        p.drawRect(QRectF(8, 4, 8, 5));
        p.drawRect(QRectF(7, 13, 10, 7));
        break;
    case KitIcon::building:
        p.drawRect(QRectF(5, 3, 10, 18));
        p.drawRect(QRectF(15, 9, 5, 12));
        for (int row = 0; row < 4; ++row) {
            // Window dots at heights 6.5, 10, 13.5 and 17.
            p.drawPoint(QPointF(8, 6.5 + row * 3.5));
            p.drawPoint(QPointF(12, 6.5 + row * 3.5));
        }
        break;
    case KitIcon::tag: {
        QPainterPath path;
        path.moveTo(3, 3);
        path.lineTo(12, 3);
        path.lineTo(21, 12);
        path.lineTo(12, 21);
        path.lineTo(3, 12);
        path.closeSubpath();
        p.drawPath(path);
        p.drawEllipse(QPointF(7.5, 7.5), 1.3, 1.3);
        break;
    }
    case KitIcon::percent:
        p.drawLine(QPointF(18, 5), QPointF(6, 19));
        p.drawEllipse(QPointF(7, 7), 2.3, 2.3);
        p.drawEllipse(QPointF(17, 17), 2.3, 2.3);
        break;
    case KitIcon::money:
        p.drawLine(QPointF(12, 2), QPointF(12, 22));
        // Qt takes arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // one runs from 30 to 270 degrees and ends at (12, 12), where the next, from 210 to 450,
        // finishes: together they make the S.
        p.drawArc(QRectF(6, 5, 12, 7), 30 * 16, 240 * 16);
        p.drawArc(QRectF(6, 12, 12, 7), 210 * 16, 240 * 16);
        break;
    case KitIcon::link:
        // The radius is half the height, which makes the ends semicircles; the two links overlap
        // between x 11 and 13.
        p.drawRoundedRect(QRectF(2, 8, 11, 8), 4, 4);
        p.drawRoundedRect(QRectF(11, 8, 11, 8), 4, 4);
        break;
    case KitIcon::cross:
    case KitIcon::add:
        if (icon == KitIcon::cross) {
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
        } else {
            p.drawLine(QPointF(12, 5), QPointF(12, 19));
            p.drawLine(QPointF(5, 12), QPointF(19, 12));
        }
        break;
    case KitIcon::lorry:
    case KitIcon::truck:
        p.drawRect(QRectF(2, 6, 12, 10));
        p.drawPolyline(QPolygonF(
            {QPointF(14, 9), QPointF(19, 9), QPointF(22, 13), QPointF(22, 16), QPointF(14, 16)}));
        // Set after the body so that the body stays an outline and only the wheels are filled.
        fillWith(c);
        p.drawEllipse(QPointF(6.5, 18), 1.8, 1.8);
        p.drawEllipse(QPointF(17.5, 18), 1.8, 1.8);
        break;
    case KitIcon::handshake:
        p.drawPolyline(QPolygonF(
            {QPointF(2, 10), QPointF(7, 7), QPointF(12, 9), QPointF(17, 7), QPointF(22, 10)}));
        p.drawPolyline(QPolygonF(
            {QPointF(5, 13), QPointF(10, 17), QPointF(12, 16), QPointF(14, 17), QPointF(19, 13)}));
        p.drawLine(QPointF(9, 11), QPointF(13, 14));
        break;
    case KitIcon::warning: {
        QPainterPath path;
        path.moveTo(12, 3);
        path.lineTo(22, 20);
        path.lineTo(2, 20);
        path.closeSubpath();
        p.drawPath(path);
        p.drawLine(QPointF(12, 9), QPointF(12, 14));
        p.drawPoint(QPointF(12, 17));
        break;
    }
    case KitIcon::checkCircle:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawPolyline(QPolygonF({QPointF(8, 12), QPointF(11, 15), QPointF(16, 9)}));
        break;
    case KitIcon::check:
        p.drawPolyline(QPolygonF({QPointF(5, 12), QPointF(10, 17), QPointF(19, 7)}));
        break;
    case KitIcon::pencil:
        // drawPolygon joins the last point to the first, whereas the polylines elsewhere stay
        // open.
        p.drawPolygon(QPolygonF(
            {QPointF(4, 20), QPointF(5, 15), QPointF(16, 4), QPointF(20, 8), QPointF(9, 19)}));
        p.drawLine(QPointF(13, 7), QPointF(17, 11));
        break;
    case KitIcon::bin:
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawRect(QRectF(9, 3, 6, 3));
        p.drawRoundedRect(QRectF(6, 6, 12, 15), 1.5, 1.5);
        p.drawLine(QPointF(10, 10), QPointF(14, 16));
        p.drawLine(QPointF(14, 10), QPointF(10, 16));
        break;
    case KitIcon::person:
        p.drawEllipse(QPointF(12, 8), 4, 4);
        // The upper half of the ellipse only: the shoulders rise from (20, 21) to 14 and come down
        // at (4, 21).
        p.drawArc(QRectF(4, 14, 16, 14), 0, 180 * 16);
        break;
    case KitIcon::inventory:
        p.drawRect(QRectF(3, 7, 18, 14));
        p.drawLine(QPointF(3, 7), QPointF(7, 3));
        p.drawLine(QPointF(21, 7), QPointF(17, 3));
        p.drawLine(QPointF(7, 3), QPointF(17, 3));
        p.drawLine(QPointF(9, 12), QPointF(15, 12));
        break;
    case KitIcon::trace:
        p.drawEllipse(QPointF(6, 6), 2.5, 2.5);
        p.drawEllipse(QPointF(18, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(6, 18), 2.5, 2.5);
        p.drawLine(QPointF(8, 7), QPointF(16, 11));
        p.drawLine(QPointF(16, 13), QPointF(8, 17));
        break;
    case KitIcon::list:
    case KitIcon::orders:
        for (int row = 0; row < 3; ++row) {
            p.drawPoint(QPointF(5, 7 + row * 5));
            p.drawLine(QPointF(9, 7 + row * 5), QPointF(20, 7 + row * 5));
        }
        break;
    case KitIcon::dropdownArrow: {
        // Without a pen the triangle is exactly its three points; the 2-unit stroke would widen it
        // by a unit all round and blunt its corners.
        p.setPen(Qt::NoPen);
        fillWith(c);
        p.drawPolygon(QPolygonF({QPointF(7, 10), QPointF(17, 10), QPointF(12, 15)}));
        break;
    }
    case KitIcon::phone:
        p.drawRoundedRect(QRectF(7, 2, 10, 20), 2, 2);
        p.drawLine(QPointF(11, 18.5), QPointF(13, 18.5));
        break;
    case KitIcon::chartUp:
        p.drawPolyline(QPolygonF({QPointF(3, 18), QPointF(9, 12), QPointF(13, 15), QPointF(21, 6)}));
        p.drawPolyline(QPolygonF({QPointF(16, 6), QPointF(21, 6), QPointF(21, 11)}));
        break;
    case KitIcon::lock:
        p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(8, 11), QPointF(8, 7)}));
        // The half circle runs from (16, 7) over the top to (8, 7), where the two straight sides
        // of the shackle meet it.
        p.drawArc(QRectF(8, 3, 8, 8), 0, 180 * 16);
        p.drawLine(QPointF(16, 7), QPointF(16, 11));
        break;
    case KitIcon::image:
        p.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
        p.drawEllipse(QRectF(7, 7, 3, 3));
        p.drawPolyline(QPolygonF({QPointF(4, 18), QPointF(10, 12), QPointF(14, 16),
                                  QPointF(16, 14), QPointF(20, 18)}));
        break;
    case KitIcon::upload:
        p.drawPolyline(QPolygonF({QPointF(4, 15), QPointF(4, 20), QPointF(20, 20), QPointF(20, 15)}));
        p.drawLine(QPointF(12, 4), QPointF(12, 16));
        p.drawPolyline(QPolygonF({QPointF(7, 9), QPointF(12, 4), QPointF(17, 9)}));
        break;
    case KitIcon::abc: {
        QFont font = p.font();
        // The painter is already scaled, so this is 11 grid units, not screen pixels, and the text
        // grows with the icon.
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("abc"));
        break;
    }
    case KitIcon::mail:
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(3.5, 6), QPointF(12, 13), QPointF(20.5, 6)}));
        break;
    case KitIcon::addCircle:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawLine(QPointF(12, 8), QPointF(12, 16));
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
        break;
    case KitIcon::shop:
        p.drawPolyline(QPolygonF({QPointF(3, 9), QPointF(5, 4), QPointF(19, 4), QPointF(21, 9)}));
        p.drawLine(QPointF(3, 9), QPointF(21, 9));
        p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(5, 20), QPointF(19, 20), QPointF(19, 9)}));
        p.drawRect(QRectF(10, 14, 4, 6));
        break;
    case KitIcon::calendar:
        p.drawRoundedRect(QRectF(3, 5, 18, 16), 2, 2);
        p.drawLine(QPointF(3, 10), QPointF(21, 10));
        p.drawLine(QPointF(8, 3), QPointF(8, 7));
        p.drawLine(QPointF(16, 3), QPointF(16, 7));
        break;
    case KitIcon::clock:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawPolyline(QPolygonF({QPointF(12, 7), QPointF(12, 12), QPointF(16, 14)}));
        break;
    case KitIcon::logOut:
        p.drawPolyline(QPolygonF({QPointF(10, 3), QPointF(4, 3), QPointF(4, 21), QPointF(10, 21)}));
        p.drawLine(QPointF(9, 12), QPointF(21, 12));
        p.drawPolyline(QPolygonF({QPointF(16, 7), QPointF(21, 12), QPointF(16, 17)}));
        break;
    case KitIcon::receipt:
        // The lower edge swings between 22 and 20 to give the torn end of the paper.
        p.drawPolygon(QPolygonF({QPointF(5, 2),
                                 QPointF(19, 2),
                                 QPointF(19, 22),
                                 QPointF(16.5, 20),
                                 QPointF(14, 22),
                                 QPointF(12, 20),
                                 QPointF(10, 22),
                                 QPointF(7.5, 20),
                                 QPointF(5, 22)}));
        p.drawLine(QPointF(9, 8), QPointF(15, 8));
        p.drawLine(QPointF(9, 12), QPointF(15, 12));
        break;
    case KitIcon::lightbulb:
        // From -40 to 220 degrees, which leaves a gap of 100 degrees at the bottom for the neck.
        p.drawArc(QRectF(5, 2, 14, 14), -40 * 16, 260 * 16);
        p.drawLine(QPointF(9, 14.5), QPointF(9, 18));
        p.drawLine(QPointF(15, 14.5), QPointF(15, 18));
        p.drawLine(QPointF(9, 18), QPointF(15, 18));
        p.drawLine(QPointF(10, 21), QPointF(14, 21));
        break;
    case KitIcon::chevronRight:
        p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
        break;
    case KitIcon::chevronDown:
        p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(12, 16), QPointF(19, 9)}));
        break;
    case KitIcon::block:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        // The ends lie on the circle: its radius of 9 at 45 degrees is about 6.4 each way from the
        // centre at 12.
        p.drawLine(QPointF(5.6, 5.6), QPointF(18.4, 18.4));
        break;
    case KitIcon::sync:
        // Two arcs chasing each other, an arrow head at the end of each.
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 150 * 16);
        // Each arc spans 150 degrees, from 30 to 180 and from 210 to 360, so a gap of 30 remains
        // before each begins.
        p.drawArc(QRectF(4, 4, 16, 16), 210 * 16, 150 * 16);
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(5, 12), QPointF(9, 10)}));
        p.drawPolyline(QPolygonF({QPointF(21, 16), QPointF(19, 12), QPointF(15, 14)}));
        break;
    case KitIcon::unfoldMore:
        p.drawPolyline(QPolygonF({QPointF(7, 9), QPointF(12, 4), QPointF(17, 9)}));
        p.drawPolyline(QPolygonF({QPointF(7, 15), QPointF(12, 20), QPointF(17, 15)}));
        break;
    case KitIcon::unfoldLess:
        p.drawPolyline(QPolygonF({QPointF(7, 4), QPointF(12, 9), QPointF(17, 4)}));
        p.drawPolyline(QPolygonF({QPointF(7, 20), QPointF(12, 15), QPointF(17, 20)}));
        break;
    case KitIcon::windowMinimise:
        p.drawLine(QPointF(6, 12), QPointF(18, 12));
        break;
    case KitIcon::windowMaximise:
        p.drawRect(QRectF(6, 6, 12, 12));
        break;
    }
}

} // namespace

void paintKitIcon(QPainter &painter, const QRectF &rect, KitIcon icon, const QColor &colour)
{
    // The pen, brush, font, render hint and transform all change below; restoring them lets a
    // caller go on painting with its own.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale, so the icon is never stretched: a 40x24 rectangle gives a
    // side of 24, moved 8 to the right.
    const double side = std::min(rect.width(), rect.height());
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    // Scaling comes after the translation, which is therefore measured in the caller's units and
    // not in grid units.
    painter.scale(side / 24.0, side / 24.0);
    draw(painter, icon, colour);
    painter.restore();
}

QIcon kitIcon(KitIcon icon, const QColor &colour, int size)
{
    // Twice the pixels in each direction keeps the icon sharp on dense screens: size 24 makes a
    // 48x48 pixmap.
    QPixmap pixmap(size * 2, size * 2);
    // A new pixmap has undefined contents, so it must be cleared before anything is drawn on it.
    pixmap.fill(Qt::transparent);
    // Has to precede the painter, which then works in logical units; that is why the rectangle
    // below is `size` wide and not twice that.
    pixmap.setDevicePixelRatio(2);
    QPainter painter(&pixmap);
    paintKitIcon(painter, QRectF(0, 0, size, size), icon, colour);
    // Painting must be finished before the pixmap is passed on, since the painter would otherwise
    // still be active on it.
    painter.end();
    return pictureIcon(pixmap);
}

KitIconWidget::KitIconWidget(KitIcon icon, QColor colour, double size, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_colour(colour)
    , m_size(size)
{
    // Clicks go through to the widget underneath, so an icon laid on a clickable row or card does
    // not block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // sizeHint reads m_size, which the initialiser list has already set.
    setFixedSize(sizeHint());
}

void KitIconWidget::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void KitIconWidget::setIconSize(double size)
{
    m_size = size;
    // The fixed size does not follow the hint by itself, so it is set again for each new icon
    // size.
    setFixedSize(sizeHint());
    update();
}

QSize KitIconWidget::sizeHint() const
{
    // Rounds up so that a fractional size is not cut: 18.5 gives a side of 19, and the icon is
    // then painted to fill those 19.
    const int side = int(std::ceil(m_size));
    return {side, side};
}

void KitIconWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintKitIcon(painter, QRectF(rect()), m_icon, m_colour);
}

} // namespace zavo

#include "moc_kit_icons.cpp"
