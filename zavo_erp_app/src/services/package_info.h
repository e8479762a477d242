#pragma once

#include <QString>

namespace zavo {

// What the running application knows of its own package.
struct PackageInfo
{
    QString version;
};

// Filled once by the application entry before the root view runs; read-only
// for everybody else. The version is the one sent in "ZAVO-Application-Version".
PackageInfo &packageInfo();

} // namespace zavo
