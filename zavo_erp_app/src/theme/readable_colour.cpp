/*
 * Adjusts an ink until it suits a fill as seen over several surfaces. The theme version passes
 * five surfaces of the theme as backdrops to the general one.
 */
#include "theme/readable_colour.h"

#include "theme/theme_definition.h"

namespace zavo {

QColor readableOnFill(const QColor &ink, const QColor &fill, std::initializer_list<QColor> backdrops)
{
    QColor shown = ink;
    shown.setAlpha(255);
    // Each pass starts from the ink the last one left, so adjustments build up and the order of
    // the backdrops can matter.
    for (const QColor &backdrop : backdrops) {
        const QColor behind = colourOver(fill, backdrop);
        shown = readableOn(shown, behind);
    }
    // Without backdrops the loop did nothing, so the fill itself is taken as the ground.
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
