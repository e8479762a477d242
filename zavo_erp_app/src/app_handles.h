#pragma once

#include "router/navigator_key.h"
#include "services/package_info.h"

namespace zavo {

// The key of the application router's top navigator (the one holding "/",
// "/login", the error page and the shell page). Made on first read, lives for
// the process.
NavigatorKey &navigatorKey();

} // namespace zavo
