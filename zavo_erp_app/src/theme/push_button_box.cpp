/*
 * Fills a RoundedBoxLook from the theme's outlined label colour and the shared push button radius.
 */
#include "theme/push_button_box.h"

namespace zavo {

RoundedBoxLook outlinedPushButtonBox(const ThemeSpec &theme)
{
    return {Qt::transparent,
            theme.outlinedButtonForeground,
            1,
            kPushButtonRadius,
            RoundedBoxLook::Outline::StyleSheet};
}

} // namespace zavo
