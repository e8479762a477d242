#pragma once

#include "styles/zavo_palette.h"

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
inline constexpr QRgb kPrimary = Palette::kBrand;
inline constexpr QRgb kElevatedButton = Palette::kBrandButton;
inline constexpr QRgb kFocusedBorder = Palette::kBrand;
inline constexpr QRgb kError = Palette::kError;
inline constexpr QRgb kDisabledBorder = Palette::kNeutral300;
inline constexpr QRgb kFloatingLabel = Palette::kNeutral500;
inline constexpr QRgb kBadgeBackground = Palette::kBrandDark;
inline constexpr QRgb kFocusedButtonSide = Palette::kBrandDeep;
inline constexpr QRgb kWarning = Palette::kWarning;
} // namespace ThemeColors

// Named translucent colours.
namespace HalvoAppColors {
QColor kError20Op();   // hovered danger entry of the action menu
QColor kWarning20Op(); // warning summary cards
} // namespace HalvoAppColors

} // namespace zavo
