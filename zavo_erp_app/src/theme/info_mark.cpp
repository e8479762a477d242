/*
 * Draws the mark with a painter at the size asked for and puts it on a tool button. The button's
 * icon comes from a callback handed to followTheme, which draws a new pixmap in the ink of the
 * current theme, at the button's own device pixel ratio.
 */
#include "theme/info_mark.h"

#include "styles/zavo_palette.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QIcon>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace zavo {

QPixmap infoMarkPixmap(int side, qreal ratio)
{
    const QColor colour = readableOnThemeFill(ZavoTheme::current(),
                                              QColor::fromRgba(Palette::kFloatingLabel),
                                              Qt::transparent);
    QPixmap pixmap(QSize(side, side) * ratio);
    // From here the painter works in logical units: side 16 at ratio 2 has 32 device pixels across
    // but is still drawn as 16.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A side of 24 gives a ring 2 wide, and small marks keep at least 1. The ellipse is inset by
    // half the pen because a stroke straddles its path and would be cut off at the edge.
    const qreal pen = std::max(1.0, side / 12.0);
    painter.setPen(QPen(colour, pen));
    painter.drawEllipse(QRectF(pen / 2, pen / 2, side - pen, side - pen));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const qreal stem = side / 9.0;
    painter.drawEllipse(QPointF(side / 2.0, side * 0.29), stem * 0.75, stem * 0.75);
    painter.drawRoundedRect(QRectF(side / 2.0 - stem / 2, side * 0.42, stem, side * 0.33),
                            stem / 3,
                            stem / 3);
    return pixmap;
}

void setInfoMarkIcon(QToolButton *button, int side)
{
    button->setIconSize(QSize(side, side));
    followTheme(button, [button, side] {
        button->setIcon(QIcon(infoMarkPixmap(side, button->devicePixelRatioF())));
    });
}

} // namespace zavo
