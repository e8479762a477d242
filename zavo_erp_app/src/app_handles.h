#pragma once

#include "router/navigator_key.h"

#include <QString>

namespace zavo {

// The key of the application router's top navigator (the one holding "/",
// "/login", the error page and the shell page). Made on first read, lives for
// the process.
NavigatorKey &navigatorKey();

// What the running application knows of its own package.
struct PackageInfo
{
    QString version;
};

// Filled once by the application entry before the root view runs; read-only
// for everybody else. The version is the one sent in "ZAVO-Application-Version".
PackageInfo &packageInfo();

} // namespace zavo
