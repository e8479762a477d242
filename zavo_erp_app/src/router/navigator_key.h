#pragma once

#include <QPointer>
#include <QWidget>

namespace zavo {

class Router;

// The handle of the router's top navigator: code without a page of its own
// (callbacks of the request frame, the update check, the breadcrumb texts)
// reaches the current context through it. No context until a router is made.
class NavigatorKey
{
public:
    // The router's widget, or null before the router exists (or after it went).
    QWidget *currentContext() const;
    Router *router() const;

    void attach(Router *router);

private:
    QPointer<QWidget> m_router;
};

} // namespace zavo
