#include "app_handles.h"

namespace zavo {

NavigatorKey &navigatorKey()
{
    static NavigatorKey key;
    return key;
}

PackageInfo &packageInfo()
{
    static PackageInfo info;
    return info;
}

} // namespace zavo
