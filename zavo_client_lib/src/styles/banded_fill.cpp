/*
 * Paints a rectangle as full-width bands from top to bottom; an empty one paints nothing.
 */
#include "styles/banded_fill.h"

#include <QBrush>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace zavo {

void fillInBands(QPainter &painter, const QRect &rect, const QBrush &brush)
{
    for (int top = rect.top(); top <= rect.bottom(); top += kFillBandRows) {
        // The last band takes what remains: 150 rows give 64, 64 and 22.
        const int rows = std::min(kFillBandRows, rect.bottom() + 1 - top);
        painter.fillRect(QRect(rect.left(), top, rect.width(), rows), brush);
    }
}

} // namespace zavo
