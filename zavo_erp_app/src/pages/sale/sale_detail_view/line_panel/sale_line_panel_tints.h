#pragma once

// The fills and inks the line panel paints its inputs and margins with.
#include <QColor>

namespace zavo::sale_line_panel_tints {

inline constexpr QRgb sellUnit = 0xFFE3F2FD;
inline constexpr QRgb focus = 0xFFF1F8FF;
inline constexpr QRgb greyFill = 0xFFF2F2F2;
inline constexpr QRgb loss = 0xFFD32F2F;
inline constexpr QRgb gain = 0xFF2E7D32;

} // namespace zavo::sale_line_panel_tints
