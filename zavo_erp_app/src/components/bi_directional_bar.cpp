/*
 * Draws a signed value as a bar that grows from the middle of a framed track. The static
 * geometry() turns value, maximum and size into rectangles and a colour without touching the
 * widget, and paintEvent() calls it afresh on each paint, so no layout result is stored. The
 * setters keep the new number and ask for a repaint.
 */
#include "components/bi_directional_bar.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zavo {

BiDirectionalBar::BiDirectionalBar(double value, double maximum, qreal height, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_maximum(maximum)
    , m_height(height)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BiDirectionalBar::setValue(double value)
{
    m_value = value;
    update();
}

void BiDirectionalBar::setMaximum(double maximum)
{
    m_maximum = maximum;
    update();
}

BiDirectionalBar::Geometry BiDirectionalBar::geometry(double value,
                                                      double maximum,
                                                      qreal width,
                                                      qreal height)
{
    const qreal half = width / 2;
    double reference = std::abs(maximum);
    if (reference == 0)
        reference = 1;
    // Capped at half the width, so a value beyond the maximum fills its side and stops. With value
    // -30, maximum 120 and width 200, half is 100 and length 25, and the bar runs from x 75 to
    // 100.
    const qreal length = std::min<qreal>(std::abs(value) / reference * half, half);

    Geometry g;
    g.radius = height / 2;
    g.outline = QRectF(0, 0, width, height);
    g.centreLine = QRectF(half - 1, 0, 2, height);
    if (value >= 0) {
        g.bar = QRectF(half, 0, length, height);
        g.barColour = QColor::fromRgba(kPositiveColour);
    } else {
        g.bar = QRectF(half - length, 0, length, height);
        g.barColour = QColor::fromRgba(kNegativeColour);
    }
    return g;
}

QSize BiDirectionalBar::sizeHint() const
{
    return QSize(120, int(std::ceil(m_height)));
}

QSize BiDirectionalBar::minimumSizeHint() const
{
    return QSize(2, int(std::ceil(m_height)));
}

void BiDirectionalBar::paintEvent(QPaintEvent *)
{
    const Geometry g = geometry(m_value, m_maximum, width(), m_height);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Geometry starts at y 0 with the height given at construction; this shift centres it when the
    // layout makes the widget taller.
    painter.translate(0, (height() - m_height) / 2);

    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inward keeps the 1-pixel pen inside the widget's edge.
    painter.drawRoundedRect(g.outline.adjusted(0.5, 0.5, -0.5, -0.5), g.radius, g.radius);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kCentreLineColour));
    painter.drawRect(g.centreLine);

    if (g.bar.width() > 0) {
        painter.setBrush(g.barColour);
        painter.drawRoundedRect(g.bar, g.radius, g.radius);
    }
}

} // namespace zavo

#include "moc_bi_directional_bar.cpp"
