#include "app_delivery_pages.h"

#include "app_routes.h"
#include "notifier/app_context.h"
#include "pages/delivery/delivery_dashboard_page.h"
#include "pages/delivery/delivery_round_detail_page.h"
#include "pages/delivery/delivery_round_list_page.h"
#include "pages/delivery/delivery_today_page.h"
#include "pages/delivery/vehicle_detail_page.h"
#include "pages/delivery/vehicle_list_page.h"
#include "router/page_arguments.h"
#include "router/router.h"

#include <QObject>
#include <QPointer>

namespace zavo {

namespace {

const char *const kDeliveryPages[] = {"DeliveryDashboardPage",
                                      "DeliveryRoundListPage",
                                      "DeliveryRoundDetailPage",
                                      "DeliveryTodayPage",
                                      "VehicleListPage",
                                      "VehicleDetailPage"};

// The identifier a detail route was given; none for a new record.
std::optional<qint64> deliveryRecordId(const PageArguments &arguments)
{
    if (arguments.isNew || !arguments.value.has_value())
        return std::nullopt;
    return std::any_cast<qint64>(arguments.value);
}

AppContext *&deliveryPagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

} // namespace

void registerDeliveryPages(AppContext &context)
{
    deliveryPagesContext() = &context;
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        if (deliveryPagesContext() != gone)
            return;
        deliveryPagesContext() = nullptr;
        for (const char *page : kDeliveryPages)
            AppRoutes::registerPage(QString::fromLatin1(page), nullptr);
    });
    AppRoutes::registerPage(QStringLiteral("DeliveryDashboardPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new DeliveryDashboardPage;
                            });
    AppRoutes::registerPage(QStringLiteral("DeliveryRoundListPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new DeliveryRoundListPage;
                            });
    QPointer<AppContext> guard(&context);
    AppRoutes::registerPage(QStringLiteral("DeliveryRoundDetailPage"),
                            [guard](Router &, const RouteState &, const PageArguments &arguments) {
                                return new DeliveryRoundDetailPage(deliveryRecordId(arguments),
                                                                   guard ? &guard->sideBar()
                                                                         : nullptr);
                            });
    AppRoutes::registerPage(QStringLiteral("DeliveryTodayPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new DeliveryTodayPage;
                            });
    AppRoutes::registerPage(QStringLiteral("VehicleListPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new VehicleListPage;
                            });
    AppRoutes::registerPage(QStringLiteral("VehicleDetailPage"),
                            [](Router &, const RouteState &, const PageArguments &arguments) {
                                return new VehicleDetailPage(deliveryRecordId(arguments));
                            });
}

} // namespace zavo
