/*
 * Strokes the side bar's pictures and its chevron as line art with QPainter. paintSideBarIcon
 * centres a square in the rectangle, sets one round pen for it, and then each case of the switch
 * draws in 24-unit coordinates that Grid turns into pixels. The pen's width is worked out from the
 * square and not by Grid, so it has a floor of its own. Both public functions save the painter
 * first and restore it last, so the caller's pen, brush and font come back unchanged.
 */
#include "components/side_bar/side_bar_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zavo {

namespace {

// Draws in a 24 × 24 grid mapped onto the rectangle.
struct Grid
{
    QPainter &p;
    QRectF r;
    double u() const { return r.width() / 24.0; }
    // In a 48-pixel square whose left edge is at 100, u() is 2 and x = 12 lands at 124.
    QPointF at(double x, double y) const { return {r.left() + x * u(), r.top() + y * u()}; }
    QRectF box(double x, double y, double w, double h) const
    {
        return {at(x, y), QSizeF(w * u(), h * u())};
    }
    void line(double x1, double y1, double x2, double y2) const
    {
        p.drawLine(at(x1, y1), at(x2, y2));
    }
    // Takes grid units and converts them here, so callers must not pass points through at() first.
    // The path stays open: a closed figure has to repeat its first point, as the triangle of the
    // category picture does.
    void poly(std::initializer_list<QPointF> points) const
    {
        QPainterPath path;
        bool first = true;
        for (const QPointF &q : points) {
            const QPointF c = at(q.x(), q.y());
            if (first)
                path.moveTo(c);
            else
                path.lineTo(c);
            first = false;
        }
        p.drawPath(path);
    }
};

// The basket spans x 6 to 20 and y 7 to 15; the plus and the check mark of the two cart pictures
// are placed to fit inside it.
void cart(const Grid &g)
{
    g.poly({{2, 4}, {5, 4}, {7.5, 15}, {18, 15}, {20, 7}, {6, 7}});
    g.p.drawEllipse(g.at(9, 19), 1.3 * g.u(), 1.3 * g.u());
    g.p.drawEllipse(g.at(17, 19), 1.3 * g.u(), 1.3 * g.u());
}

} // namespace

void paintSideBarIcon(QPainter &painter, const QRectF &rect, SideBarIcon icon, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter side keeps the picture undistorted: a 30 × 20 rectangle gives a 20-pixel square
    // starting 5 pixels in.
    const double side = qMin(rect.width(), rect.height());
    const QRectF square(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    // A 28-pixel square gets a 2-pixel line; below 16.8 pixels the width stays at 1.2 so that the
    // lines remain visible.
    QPen pen(colour, qMax(1.2, side / 14.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const Grid g{painter, square};
    switch (icon) {
    case SideBarIcon::house:
        g.poly({{3, 11}, {12, 3.5}, {21, 11}});
        g.poly({{5.5, 9.5}, {5.5, 20}, {18.5, 20}, {18.5, 9.5}});
        g.p.drawRect(g.box(10, 14, 4, 6));
        break;
    case SideBarIcon::personOutline:
        g.p.drawEllipse(g.at(12, 8), 3.8 * g.u(), 3.8 * g.u());
        // drawArc counts in sixteenths of a degree, so this is the upper half of the ellipse. The
        // box reaches down to y = 26, outside the grid, but the drawn half ends at its middle, y =
        // 20.
        g.p.drawArc(g.box(4.5, 14, 15, 12), 0, 180 * 16);
        break;
    case SideBarIcon::category:
        g.poly({{12, 3}, {17, 11}, {7, 11}, {12, 3}});
        g.p.drawEllipse(g.at(17, 17), 3.5 * g.u(), 3.5 * g.u());
        g.p.drawRect(g.box(3.5, 13.5, 7, 7));
        break;
    case SideBarIcon::cartPlus:
        cart(g);
        g.line(13, 8.5, 13, 13.5);
        g.line(10.5, 11, 15.5, 11);
        break;
    case SideBarIcon::cartCheckout:
        cart(g);
        g.poly({{10, 11}, {12, 13}, {16, 9}});
        break;
    case SideBarIcon::pointOfSale:
        g.p.drawRect(g.box(5, 2.5, 14, 6));
        g.p.drawRect(g.box(3, 11, 18, 10.5));
        g.line(7, 15, 9, 15);
        g.line(11, 15, 13, 15);
        g.line(15, 15, 17, 15);
        g.line(7, 18, 17, 18);
        break;
    case SideBarIcon::truck:
        g.p.drawRect(g.box(2, 6, 12, 10));
        g.poly({{14, 9}, {18.5, 9}, {22, 12.5}, {22, 16}, {14, 16}});
        g.p.drawEllipse(g.at(6.5, 18), 2 * g.u(), 2 * g.u());
        g.p.drawEllipse(g.at(17.5, 18), 2 * g.u(), 2 * g.u());
        break;
    case SideBarIcon::barChart:
        g.line(3, 21, 21, 21);
        g.p.drawRect(g.box(5, 11, 3, 10));
        g.p.drawRect(g.box(10.5, 5, 3, 16));
        g.p.drawRect(g.box(16, 14, 3, 7));
        break;
    case SideBarIcon::upDownArrows:
        g.line(8, 4, 8, 19);
        g.poly({{4.5, 7.5}, {8, 4}, {11.5, 7.5}});
        g.line(16, 5, 16, 20);
        g.poly({{12.5, 16.5}, {16, 20}, {19.5, 16.5}});
        break;
    case SideBarIcon::gear: {
        g.p.drawEllipse(g.at(12, 12), 3 * g.u(), 3 * g.u());
        g.p.drawEllipse(g.at(12, 12), 6.5 * g.u(), 6.5 * g.u());
        // Eight teeth, 45 degrees apart, run from the outer ring at radius 6.5 to radius 9; the
        // first goes from (18.5, 12) to (21, 12).
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            g.line(12 + 6.5 * std::cos(a),
                   12 + 6.5 * std::sin(a),
                   12 + 9 * std::cos(a),
                   12 + 9 * std::sin(a));
        }
        break;
    }
    case SideBarIcon::letters: {
        QFont font = painter.font();
        font.setPixelSize(qMax(6, int(side * 0.5)));
        font.setBold(true);
        painter.setFont(font);
        g.p.drawRoundedRect(g.box(2.5, 4, 19, 16), 3 * g.u(), 3 * g.u());
        painter.drawText(square, Qt::AlignCenter, QStringLiteral("Aa"));
        break;
    }
    }
    painter.restore();
}

void paintChevron(QPainter &painter, const QRectF &rect, const QColor &colour, bool rightToLeft)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, qMax(1.2, rect.height() / 10.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF c = rect.center();
    const double h = rect.height() / 4.0;
    // The sign of d decides which way the tip points. For a height of 16, h is 4 and d is 2: the
    // line starts 2 left of the centre, has its tip 2 right of it and returns; right to left, d is
    // -2 and the tip is on the left.
    const double d = rightToLeft ? -h / 2 : h / 2;
    QPainterPath path;
    path.moveTo(c.x() - d, c.y() - h);
    path.lineTo(c.x() + d, c.y());
    path.lineTo(c.x() - d, c.y() + h);
    painter.drawPath(path);
    painter.restore();
}

} // namespace zavo
