#include "app_handles.h"

namespace zavo {

NavigatorKey &navigatorKey()
{
    static NavigatorKey key;
    return key;
}

} // namespace zavo
