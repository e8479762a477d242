#include "services/package_info.h"

namespace zavo {

PackageInfo &packageInfo()
{
    static PackageInfo info;
    return info;
}

} // namespace zavo
