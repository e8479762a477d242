#pragma once

#include "theme/icons/kit_icons.h"
#include "theme/theme_definition.h"

#include <functional>

class QAbstractButton;
class QWidget;

namespace zavo {

// Applies a widget's theme colours now and again on each change of theme, for
// widgets that take fixed colours from the theme when they are built:
//   followTheme(label, [label] { label->setStyleSheet(...current colours...); });
void followTheme(QWidget *widget, std::function<void()> apply);

// The colour of the theme an icon is drawn in, read at each change of theme:
//   [] { return ZavoTheme::current().primary; }
using ThemeColour = std::function<QColor()>;
// The current theme's colour `role`: themeColour(&ThemeSpec::primary).
ThemeColour themeColour(QColor ThemeSpec::*role);
// The colour the theme draws its icons in (the dark theme's white, which reads
// on its cards), or its colour `role` in a theme that sets none.
ThemeColour themeIconColour(QColor ThemeSpec::*role);
// `ink` in the shade of its hue that reads on the fills the theme lays (the
// page, a card, a dialog): a red bin on a dark card.
ThemeColour readableThemeColour(QColor ink);

// A button's kit icon, drawn again in `colour` on each change of theme (none
// without a colour).
void followThemeIcon(QAbstractButton *button, KitIcon icon, ThemeColour colour, int size = 24);
// A kit icon widget painted in `colour`, read again on each change of theme.
void followThemeColour(KitIconWidget *widget, ThemeColour colour);

// A text drawn in `ink` (a grey, a hue, or a colour of the theme read at each
// change), in the shade of it that reads on the fills the theme lays (the
// page, a card, a dialog), set again on each change of theme.
void followReadableInk(QWidget *widget, QColor ink);
void followReadableInk(QWidget *widget, ThemeColour ink);

} // namespace zavo
