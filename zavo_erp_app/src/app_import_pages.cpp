#include "app_import_pages.h"

#include "app_routes.h"
#include "notifier/app_context.h"
#include "pages/import/import_dashboard_page.h"

#include <QObject>

namespace zavo {

namespace {

AppContext *&importPagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

} // namespace

void registerImportPages(AppContext &context)
{
    importPagesContext() = &context;
    AppRoutes::registerPage(QStringLiteral("ImportDashboardPage"),
                            [&context](Router &, const RouteState &, const PageArguments &) {
                                return new ImportDashboardPage(context);
                            });
    // The factory holds the context: it goes with it (a later context's stays).
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        if (importPagesContext() != gone)
            return;
        importPagesContext() = nullptr;
        AppRoutes::registerPage(QStringLiteral("ImportDashboardPage"), nullptr);
    });
}

} // namespace zavo
