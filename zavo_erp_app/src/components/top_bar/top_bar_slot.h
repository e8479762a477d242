#pragma once

class QWidget;

namespace zavo {

class AppContext;
class Router;

// The bar across the top of the shell. The shell keeps every control in it
// out of keyboard focus, and the bar follows the side bar provider itself
// (its back button shows whenever the main menu does not).
QWidget *buildTopbar(AppContext &context, Router &router, QWidget *parent);

} // namespace zavo
