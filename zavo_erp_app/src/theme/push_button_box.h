#pragma once

#include "styles/rounded_box.h"
#include "theme/theme_definition.h"

namespace zavo {

// The corners the application's style sheet gives every push button.
constexpr int kPushButtonRadius = 8;

// The rounded box the application's style sheet draws for an outlined push
// button ("zavoVariant" "outlined") of `theme`.
RoundedBoxLook outlinedPushButtonBox(const ThemeSpec &theme);

} // namespace zavo
