/*
 * Registers the marketplace builder for one AppContext and takes it back when that context is
 * destroyed. A single remembered pointer tells whose registration is current, so contexts may
 * overlap.
 */
#include "app_module_pages.h"

#include "app_routes.h"
#include "notifier/app_context.h"
#include "pages/module/marketplace_page.h"

#include <QObject>

namespace zavo {

namespace {

AppContext *&modulePagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

} // namespace

void registerModulePages(AppContext &context)
{
    modulePagesContext() = &context;
    AppRoutes::registerPage(QStringLiteral("MarketplacePage"),
                            [&context](Router &, const RouteState &, const PageArguments &) {
                                return new MarketplacePage(context);
                            });
    // The factory holds the context: it goes with it (a later context's stays).
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        // If context B registered before context A is destroyed, the pointer is B's and A leaves
        // B's builder alone. `gone` is compared, not dereferenced.
        if (modulePagesContext() != gone)
            return;
        modulePagesContext() = nullptr;
        AppRoutes::registerPage(QStringLiteral("MarketplacePage"), nullptr);
    });
}

} // namespace zavo
