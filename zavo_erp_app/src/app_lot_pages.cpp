#include "app_lot_pages.h"

#include "app_routes.h"
#include "notifier/app_context.h"
#include "pages/lot/lot_balance_page.h"
#include "pages/lot/lot_detail_page.h"
#include "pages/lot/lot_traceability_page.h"
#include "router/page_arguments.h"

#include <QObject>

namespace zavo {

namespace {

const QStringList &lotPageNames()
{
    static const QStringList names{QStringLiteral("LotDetailPage"),
                                   QStringLiteral("LotBalancePage"),
                                   QStringLiteral("LotTraceabilityPage")};
    return names;
}

AppContext *&lotPagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

} // namespace

void registerLotPages(AppContext &context)
{
    lotPagesContext() = &context;
    AppRoutes::registerPage(QStringLiteral("LotDetailPage"),
                            [&context](Router &, const RouteState &, const PageArguments &arguments) {
                                const auto *id = std::any_cast<qint64>(&arguments.value);
                                return new LotDetailPage(context, id ? *id : 0);
                            });
    AppRoutes::registerPage(QStringLiteral("LotBalancePage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new LotBalancePage;
                            });
    AppRoutes::registerPage(QStringLiteral("LotTraceabilityPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new LotTraceabilityPage;
                            });
    // The factories hold the context: they go with it (a later context's stay).
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        if (lotPagesContext() != gone)
            return;
        lotPagesContext() = nullptr;
        for (const QString &name : lotPageNames())
            AppRoutes::registerPage(name, nullptr);
    });
}

} // namespace zavo
