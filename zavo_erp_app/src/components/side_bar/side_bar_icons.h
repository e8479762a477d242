#pragma once

#include "models/sidebar_item_model.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace zavo {

// Draws an entry's picture as line art inside `rect`.
void paintSideBarIcon(QPainter &painter, const QRectF &rect, SideBarIcon icon, const QColor &colour);
// The chevron at the end of an entry, pointing to the end edge.
void paintChevron(QPainter &painter, const QRectF &rect, const QColor &colour, bool rightToLeft);

} // namespace zavo
