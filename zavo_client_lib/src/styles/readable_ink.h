#pragma once

#include <QColor>

namespace zavo {

// WCAG contrast ratio of two opaque colours (1 to 21).
double contrastRatio(const QColor &a, const QColor &b);

// `ink` itself when it reads on `background` (contrast of at least `minimum`),
// else the nearest shade of it that does: darker on a light background,
// lighter on a dark one. Keeps the hue of brand and status colours.
QColor readableOn(const QColor &ink, const QColor &background, double minimum = 4.5);

// The opaque colour of `fill` (with its own opacity) laid over `behind`.
QColor colourOver(const QColor &fill, const QColor &behind);

} // namespace zavo
