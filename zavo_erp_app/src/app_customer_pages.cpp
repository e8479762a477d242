#include "app_customer_pages.h"

#include "app_routes.h"
#include "notifier/app_context.h"
#include "pages/customer/customer_detail_page.h"
#include "router/page_arguments.h"

#include <QObject>

namespace zavo {

namespace {

AppContext *&customerPagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

} // namespace

void registerCustomerPages(AppContext &context)
{
    customerPagesContext() = &context;
    AppRoutes::registerPage(QStringLiteral("CustomerDetailPage"),
                            [&context](Router &,
                                       const RouteState &,
                                       const PageArguments &arguments) -> QWidget * {
                                return new CustomerDetailPage(context, arguments.valueText);
                            });
    // The factory holds the context: it goes with it (a later context's stays).
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        if (customerPagesContext() != gone)
            return;
        customerPagesContext() = nullptr;
        AppRoutes::registerPage(QStringLiteral("CustomerDetailPage"), nullptr);
    });
}

} // namespace zavo
