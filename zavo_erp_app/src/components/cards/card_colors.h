#pragma once

#include "styles/zavo_palette.h"
#include "theme/zavo_theme.h"

#include <QColor>

namespace zavo::card_colors {

// A hovered card's title.
inline constexpr QRgb kHoverAccent = Palette::kBrand;

// The quiet text of a card, for themes with no tertiary text colour too.
inline QColor onTertiary()
{
    const auto &theme = ZavoTheme::current();
    return theme.onTertiary.isValid() ? theme.onTertiary : theme.onSecondary;
}

} // namespace zavo::card_colors
