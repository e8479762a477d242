#pragma once

// The fills and inks the line panel paints its inputs and margins with. The
// light theme's pale blues and grey would be white boxes on the dark
// theme's panel: there they are veils of the same hues over it.
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QColor>

namespace zavo::sale_line_panel_tints {

inline constexpr QRgb sellUnit = 0xFFE3F2FD;
inline constexpr QRgb sellUnitIdle = 0xFFF5FAFF;
inline constexpr QRgb focus = 0xFFF1F8FF;
inline constexpr QRgb greyFill = 0xFFF2F2F2;
inline constexpr QRgb loss = 0xFFD32F2F;
inline constexpr QRgb gain = 0xFF2E7D32;

// The field the line is sold by, brighter while the quantity is being typed.
inline QColor sellUnitFill(bool quantityFocused)
{
    if (!ZavoTheme::isDark())
        return QColor::fromRgba(quantityFocused ? sellUnit : sellUnitIdle);
    return withAlpha(ZavoTheme::current().primary, quantityFocused ? 0.45 : 0.22);
}

// The field being typed in.
inline QColor focusFill()
{
    return ZavoTheme::isDark() ? withAlpha(ZavoTheme::current().primary, 0.32)
                               : QColor::fromRgba(focus);
}

// The figures shown and never typed: the purchase price and the margins.
inline QColor displayFill()
{
    return ZavoTheme::isDark() ? QColor(255, 255, 255, 22) : QColor::fromRgba(greyFill);
}

// A margin's figure, red for a loss and green otherwise, in the shade that
// reads on its fill; opaque, as the sheet that coloured it took the colour.
inline QColor marginInk(bool isLoss)
{
    const QColor hue = QColor::fromRgba(isLoss ? loss : gain);
    return QColor::fromRgb(readableOnThemeFill(ZavoTheme::current(), hue, displayFill()).rgb());
}

} // namespace zavo::sale_line_panel_tints
