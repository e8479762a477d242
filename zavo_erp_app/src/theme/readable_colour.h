#pragma once

#include <QColor>

#include <initializer_list>

namespace zavo {

// WCAG contrast ratio of two opaque colours (1 to 21).
double contrastRatio(const QColor &a, const QColor &b);

// `ink` itself when it reads on `background` (contrast of at least `minimum`),
// else the nearest shade of it that does: darker on a light background,
// lighter on a dark one. Keeps the hue of brand and status colours.
QColor readableOn(const QColor &ink, const QColor &background, double minimum = 4.5);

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
