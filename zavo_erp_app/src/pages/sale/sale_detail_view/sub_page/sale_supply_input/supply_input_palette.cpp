/*
 * Keeps one constant colour set per theme and picks between them by asking ZavoTheme on each call
 * to of(), which does not read its widget argument. A caller that holds on to the returned
 * reference keeps the old set after a theme change and has to call of() again.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_palette.h"

#include "theme/zavo_theme.h"

namespace zavo {

const SupplyInputPalette &SupplyInputPalette::light()
{
    // Filled by position as 0xAARRGGBB, each row matching one line of member declarations; a value
    // added or dropped midway shifts all the colours after it.
    static const SupplyInputPalette palette{
        0xFFFDF6F8, 0xFFE8B8C9, 0xFFC22A5E, 0xFFE0326E, 0xFF8A6B77,
        0xFFFFFFFF, 0xFFDCC3CD, 0xFFFAF1F4, 0xFFEFDFE5, 0xFF1D2B38,
        0xFFFBFCFD, 0xFFDDE4EA, 0xFF66788A, 0xFFCDD6DE, 0xFF3F9D47,
        0xFFF8FAFB, 0xFF66788A, 0xFF3E5C77, 0xFFDDE4EA, 0xFFFFFFFF,
        0xFFF2F5F7, 0xFF8296A8, 0xFF42525F, 0xFFF1F4F7, 0xFFF0F5F9,
        0xFF3E5C77, 0xFF1D2B38, 0xFFDDE4EA, 0xFF3F9D47, 0xFFF5A623,
        0xFFE0326E, 0xFF3E5C77, 0xFF1E9AA6,
    };
    return palette;
}

const SupplyInputPalette &SupplyInputPalette::dark()
{
    // Same order as light(), so a new member needs its value at the same place in both.
    static const SupplyInputPalette palette{
        0xFF2A1B22, 0xFF5A3B47, 0xFFF48FB1, 0xFFE0326E, 0xFFC7A7B3,
        0xFF1E1418, 0xFF5A3B47, 0xFF35222B, 0xFF4A2F3A, 0xFFF2E9EC,
        0xFF1C1C20, 0xFF3A3A40, 0xFFB8C2CC, 0xFF4A4F55, 0xFF3F9D47,
        0xFF191B1E, 0xFF9AA9B8, 0xFF4A6E8C, 0xFF3A3F45, 0xFF1E2024,
        0xFF26292E, 0xFF8A97A5, 0xFFD2D8DE, 0xFF2C3036, 0xFF2A3138,
        0xFF7FA8CC, 0xFFF0F3F6, 0xFF343A41, 0xFF4CAF50, 0xFFF5A623,
        0xFFE0326E, 0xFF7FA8CC, 0xFF4FC3CE,
    };
    return palette;
}

const SupplyInputPalette &SupplyInputPalette::of(const QWidget *)
{
    return ZavoTheme::isDark() ? dark() : light();
}

} // namespace zavo
