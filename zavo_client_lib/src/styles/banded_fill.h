#pragma once

// Fills a large rectangle on the painting thread alone.
//
// Qt's raster engine spreads a blended fill (a gradient, a translucent
// colour) of more than about a hundred rows over its pool of painting
// threads; a screen painted once then keeps a dozen idle threads, each with
// its own allocator arena and stack. Filling in bands of fewer rows gives the
// same pixels without them. A gradient set in the painter's coordinates joins
// seamlessly across the bands.
class QBrush;
class QPainter;
class QRect;

namespace zavo {

inline constexpr int kFillBandRows = 64;

void fillInBands(QPainter &painter, const QRect &rect, const QBrush &brush);

} // namespace zavo
