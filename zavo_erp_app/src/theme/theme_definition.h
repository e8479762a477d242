#pragma once

#include <QColor>

#include <optional>

namespace zavo {

enum class ThemeMode { light, dark };

// The colours of one theme: the colour scheme, then the theme-wide members.
struct ThemeSpec
{
    ThemeMode mode = ThemeMode::light;

    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, surface, onSurface, outline, background, onBackground;

    QColor divider, dialogBackground, drawerBackground, appBarBackground;
    QColor checkboxBorder;
    QColor scrollbarThumb, scrollbarTrack;
    std::optional<QColor> iconColor; // none: inherited
    QColor textFieldFill, textFieldEnabledBorder, textFieldHint;

    // Button labels and fills chosen so that every label reads (4.5:1) on
    // what is behind it: the elevated fill under white, the outlined and text
    // buttons' label on the page, the disabled label on its grey.
    QColor buttonFill, outlinedButtonForeground, disabledButtonForeground;

    bool isDark() const { return mode == ThemeMode::dark; }

    static ThemeSpec light();
    static ThemeSpec dark();
    static ThemeSpec forMode(ThemeMode mode) { return mode == ThemeMode::dark ? dark() : light(); }

    bool operator==(const ThemeSpec &) const = default;
};

// Named translucent colours.
namespace HalvoAppColors {
QColor kError20Op();   // hovered danger entry of the action menu
QColor kWarning20Op(); // warning summary cards
} // namespace HalvoAppColors

} // namespace zavo
