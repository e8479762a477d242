#include "theme/readable_colour.h"

#include "theme/theme_definition.h"

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

double luminance(const QColor &c)
{
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mix(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &ink, const QColor &background, double minimum)
{
    if (contrastRatio(ink, background) >= minimum)
        return ink;
    const QColor end = luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 1; step <= 20; ++step) {
        const QColor shade = mix(ink, end, step / 20.0);
        if (contrastRatio(shade, background) >= minimum)
            return shade;
    }
    return end;
}

QColor readableOnFill(const QColor &ink, const QColor &fill, std::initializer_list<QColor> backdrops)
{
    QColor shown = ink;
    shown.setAlpha(255);
    const double a = fill.alphaF();
    for (const QColor &backdrop : backdrops) {
        const QColor behind = mix(backdrop, QColor::fromRgbF(fill.redF(), fill.greenF(), fill.blueF()), a);
        shown = readableOn(shown, behind);
    }
    if (backdrops.size() == 0)
        shown = readableOn(shown, fill);
    return shown;
}

QColor readableOnThemeFill(const ThemeSpec &theme, const QColor &ink, const QColor &fill)
{
    return readableOnFill(ink,
                          fill,
                          {theme.background,
                           theme.primaryContainer,
                           theme.dialogBackground,
                           theme.tertiaryContainer,
                           theme.textFieldFill});
}

} // namespace zavo
