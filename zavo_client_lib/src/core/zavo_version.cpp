/*
 * Returns the package version from a text fixed at compile time.
 */
#include "core/zavo_version.h"

namespace zavo {

QString packageVersion()
{
    return QStringLiteral("1.0.0");
}

} // namespace zavo
