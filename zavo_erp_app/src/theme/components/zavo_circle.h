#pragma once

#include "theme/style_enums.h"

#include <QColor>
#include <QPainterPath>
#include <QWidget>

namespace zavo {

// A circular status marker, full or with one region filled; the outline is always whole.
class ZavoCircle : public QWidget
{
    Q_OBJECT
public:
    ZavoCircle(QColor color,
               double diameter,
               ZavoCircleFill fill = ZavoCircleFill::full,
               ZavoCircleHalfSide halfSide = ZavoCircleHalfSide::left,
               double strokeWidth = 1.5,
               QWidget *parent = nullptr);

    void setColor(QColor color);
    void setFill(ZavoCircleFill fill, ZavoCircleHalfSide halfSide = ZavoCircleHalfSide::left);

    // Radius inside a square of `side`: half the side less half the 1.5 stroke.
    static double radiusFor(double side) { return side / 2 - 0.75; }
    // The region of a half side inside a square of `size`, (0, 0) its top-left corner.
    static QPainterPath halfPath(QSizeF size, ZavoCircleHalfSide side);
    static void paint(QPainter &painter,
                      QSizeF size,
                      QColor color,
                      ZavoCircleFill fill,
                      ZavoCircleHalfSide side,
                      double strokeWidth);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    double m_diameter;
    ZavoCircleFill m_fill;
    ZavoCircleHalfSide m_halfSide;
    double m_strokeWidth;
};

} // namespace zavo
