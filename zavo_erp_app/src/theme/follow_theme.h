#pragma once

#include <functional>

class QWidget;

namespace zavo {

// Applies a widget's theme colours now and again on each change of theme, for
// widgets that take fixed colours from the theme when they are built:
//   followTheme(label, [label] { label->setStyleSheet(...current colours...); });
void followTheme(QWidget *widget, std::function<void()> apply);

} // namespace zavo
