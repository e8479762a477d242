/*
 * Draws the status icons as strokes computed from fractions of a square, so one set of coordinates
 * serves every size. The widget keeps an icon and a colour and hands them, with its own rectangle,
 * to the free painting function at each paint.
 */
#include "helpers/dialog_helper_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace zavo {

void paintStatusIcon(QPainter &painter, const QRectF &rect, StatusIcon icon, const QColor &colour)
{
    // Pairs with the restore at the end, so the caller's pen, brush and render hints come back
    // unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = qMin(rect.width(), rect.height());
    // The largest centred square: a 40 x 20 rectangle at the origin gives s = 20 and a square
    // starting at x = 10.
    const QRectF r(rect.center().x() - s / 2, rect.center().y() - s / 2, s, s);
    // A tenth of the side, but at least 1.5, so icons under 15 units keep a visible stroke.
    QPen pen(colour, qMax(1.5, s * 0.1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The inset leaves room for the outer half of the stroke, which would otherwise cross the
    // square's edge.
    const QRectF circle = r.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1);
    auto at = [&](double x, double y) { return QPointF(r.left() + x * s, r.top() + y * s); };
    // Filled without an outline, in its own save and restore so that the stroke pen stays set for
    // the caller.
    auto dot = [&](double x, double y) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(at(x, y), s * 0.06, s * 0.06);
        painter.restore();
    };
    switch (icon) {
    case StatusIcon::error:
        painter.drawEllipse(circle);
        painter.drawLine(at(0.5, 0.3), at(0.5, 0.55));
        dot(0.5, 0.7);
        break;
    case StatusIcon::success: {
        QPainterPath check;
        check.moveTo(at(0.2, 0.52));
        check.lineTo(at(0.42, 0.74));
        check.lineTo(at(0.82, 0.3));
        painter.drawPath(check);
        break;
    }
    case StatusIcon::warning: {
        QPainterPath triangle;
        triangle.moveTo(at(0.5, 0.12));
        triangle.lineTo(at(0.92, 0.86));
        triangle.lineTo(at(0.08, 0.86));
        // Closing the path gives the last corner a round join like the others.
        triangle.closeSubpath();
        painter.drawPath(triangle);
        painter.drawLine(at(0.5, 0.4), at(0.5, 0.6));
        dot(0.5, 0.73);
        break;
    }
    case StatusIcon::information:
        painter.drawEllipse(circle);
        painter.drawLine(at(0.5, 0.45), at(0.5, 0.7));
        dot(0.5, 0.32);
        break;
    case StatusIcon::question: {
        painter.drawEllipse(circle);
        QPainterPath hook;
        hook.moveTo(at(0.38, 0.4));
        hook.cubicTo(at(0.38, 0.24), at(0.62, 0.24), at(0.62, 0.4));
        hook.cubicTo(at(0.62, 0.5), at(0.5, 0.5), at(0.5, 0.6));
        painter.drawPath(hook);
        dot(0.5, 0.72);
        break;
    }
    case StatusIcon::close:
        painter.drawLine(at(0.28, 0.28), at(0.72, 0.72));
        painter.drawLine(at(0.72, 0.28), at(0.28, 0.72));
        break;
    }
    painter.restore();
}

StatusIconWidget::StatusIconWidget(StatusIcon icon, QColor colour, int size, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_colour(colour)
{
    setFixedSize(size, size);
    // Mouse events go to the widget beneath, so the icon does not block clicks on it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusIconWidget::setColour(const QColor &colour)
{
    m_colour = colour;
    // Schedules a repaint; the new colour shows at the next paint event.
    update();
}

void StatusIconWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStatusIcon(painter, rect(), m_icon, m_colour);
}

} // namespace zavo
