#pragma once

#include "styles/readable_ink.h"

#include <QColor>

#include <initializer_list>

namespace zavo {

// `ink` readable on `fill` laid over each of `backdrops`: the surfaces a
// translucent fill (a tinted chip) may sit on. An opaque fill ignores them.
QColor readableOnFill(const QColor &ink, const QColor &fill, std::initializer_list<QColor> backdrops);

struct ThemeSpec;
// `ink` readable on `fill` wherever the theme lays a fill: the page, a card, a
// dialog or a list row of `theme`.
QColor readableOnThemeFill(const ThemeSpec &theme, const QColor &ink, const QColor &fill);

// `colour` with the opacity `alpha` (0 to 1), its own opacity replaced.
inline QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace zavo
