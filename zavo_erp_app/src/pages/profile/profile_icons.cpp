#include "pages/profile/profile_icons.h"

#include "styles/picture_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zavo {

QIcon passwordVisibilityIcon(bool shownInClear, const QColor &colour, int size)
{
    QPixmap pixmap(size * 2, size * 2); // drawn at twice the size for sharp edges
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = pixmap.width();
    QPen pen(colour, s * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    QPainterPath eye;
    eye.moveTo(s * 0.1, s * 0.5);
    eye.quadTo(s * 0.5, s * 0.12, s * 0.9, s * 0.5);
    eye.quadTo(s * 0.5, s * 0.88, s * 0.1, s * 0.5);
    painter.drawPath(eye);
    painter.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.13, s * 0.13);
    if (!shownInClear)
        painter.drawLine(QPointF(s * 0.18, s * 0.82), QPointF(s * 0.82, s * 0.18));
    painter.end();
    pixmap.setDevicePixelRatio(2.0);
    return pictureIcon(pixmap);
}

} // namespace zavo
