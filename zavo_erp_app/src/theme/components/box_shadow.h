#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>

class QPainter;
class QPixmap;

namespace zavo {

struct BoxShadow
{
    QColor color;
    QPointF offset;
    double blurRadius = 0;
    bool operator==(const BoxShadow &) const = default;
};

// How far shadows reach outside their box (the margin a widget keeps for them).
double shadowExtent(const QList<BoxShadow> &shadows);

// The shadows of a rounded box of `boxSize` and `radius`, painted once into a
// pixmap that covers the box plus shadowExtent() on every side, and cached by
// size, radius and shadows.
QPixmap shadowPixmap(QSizeF boxSize, double radius, const QList<BoxShadow> &shadows);

} // namespace zavo
