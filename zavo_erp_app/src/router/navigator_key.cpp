/*
 * Keeps the router as a guarded QWidget pointer; the downcast holds because only attach() sets it.
 */
#include "router/navigator_key.h"

#include "router/router.h"

namespace zavo {

QWidget *NavigatorKey::currentContext() const
{
    return m_router.data();
}

Router *NavigatorKey::router() const
{
    return static_cast<Router *>(m_router.data());
}

void NavigatorKey::attach(Router *router)
{
    m_router = router;
}

} // namespace zavo
