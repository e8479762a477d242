#pragma once

// A rounded box (a fill, then a solid border of one width all round) painted
// from a small cached image: the corners as drawn once, the sides and the
// middle stretched from the image's middle row and column.
//
// Antialiased curves cost a path, a stroke and a rasterisation on every
// paint; a window of fields and buttons draws the same few boxes at many
// sizes. The image is kept under everything that shows in it (colours,
// border width, radius, how the border is drawn, the device's pixel ratio),
// so a new theme, palette or screen never repaints an old box; the size is
// not part of it, since only the straight middle stretches.
#include <QColor>

#include <cstddef>

class QPainter;
class QRect;

namespace zavo {

struct RoundedBoxLook
{
    // How the border is drawn, so that the box keeps the pixels of what it
    // stands for.
    enum class Outline {
        // QPainter::drawRoundedRect of the rect inset by half the border,
        // stroked with the border's pen and filled.
        Path,
        // As a field's style sheet draws "border: Npx solid; border-radius:
        // Rpx" over its background: the fill over the whole rect, straight
        // sides as rectangles and each corner as two half arcs with square
        // caps.
        StyleSheet,
    };

    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    qreal borderWidth = 0;
    qreal radius = 0;
    Outline outline = Outline::Path;

    bool operator==(const RoundedBoxLook &) const = default;
};

// The same pixels as paintRoundedBoxDirectly(painter, rect, look), from the
// cache when the painter maps whole logical pixels onto whole device pixels
// and the box is large enough to have a straight middle; drawn directly
// otherwise.
void paintRoundedBox(QPainter &painter, const QRect &rect, const RoundedBoxLook &look);
// What the cache keeps: the box drawn with the painter's own primitives.
void paintRoundedBoxDirectly(QPainter &painter, const QRect &rect, const RoundedBoxLook &look);

// How many box images are kept, for tests.
std::size_t cachedRoundedBoxCount();
void clearCachedRoundedBoxes();

} // namespace zavo
