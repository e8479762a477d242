#pragma once

#include <QString>

namespace zavo::app {

// Display name of the program, also its window title before sign-in.
QString applicationTitle();

} // namespace zavo::app
