#pragma once

#include <QColor>
#include <optional>

namespace zavo {

enum class ThemeMode { light, dark };

// The colours of one theme: the colour scheme, then the theme-wide members.
struct ThemeSpec {
    ThemeMode mode = ThemeMode::light;

    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, surface, onSurface, outline, background, onBackground;

    QColor divider, dialogBackground, drawerBackground, appBarBackground;
    QColor checkboxBorder;
    QColor scrollbarThumb, scrollbarTrack;
    std::optional<QColor> iconColor; // none: inherited
    QColor textFieldFill, textFieldEnabledBorder, textFieldHint;

    bool isDark() const { return mode == ThemeMode::dark; }

    static ThemeSpec light();
    static ThemeSpec dark();
    static ThemeSpec forMode(ThemeMode mode) { return mode == ThemeMode::dark ? dark() : light(); }

    bool operator==(const ThemeSpec &) const = default;
};

// Colours shared by both themes.
namespace ThemeColors {
inline constexpr QRgb kPrimary = 0xFF476F95;
inline constexpr QRgb kElevatedButton = 0xFF5E81A2;
inline constexpr QRgb kFocusedBorder = 0xFF476F95;
inline constexpr QRgb kError = 0xFFE40F0F;
inline constexpr QRgb kDisabledBorder = 0xFFD4D4D4;
inline constexpr QRgb kFloatingLabel = 0xFF737373;
inline constexpr QRgb kBadgeBackground = 0xFF305D88;
inline constexpr QRgb kFocusedButtonSide = 0xFF194A7A;
inline constexpr QRgb kWarning = 0xFFFD7F0B;
} // namespace ThemeColors

// Named translucent colours.
namespace HalvoAppColors {
QColor kError20Op();   // hovered danger entry of the action menu
QColor kWarning20Op(); // warning summary cards
} // namespace HalvoAppColors

} // namespace zavo
