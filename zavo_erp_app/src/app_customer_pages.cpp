#include "app_customer_pages.h"

#include "app_routes.h"
#include "helpers/customer_function_helper.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "pages/customer/customer_dashboard_page.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_new_page.h"
#include "router/page_arguments.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QObject>

namespace zavo {

namespace {

AppContext *&customerPagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

// The creation wizard in a dialog titled "New customer", flush with its edges.
QFuture<std::optional<Customer>> openCustomerWizard(QWidget *context)
{
    auto *header = new ZavoDialogModalHeader(tx("New customer", "Nouveau client"));
    header->setTitleAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    return DialogHelper::custom<Customer>(context, header, new CustomerNewPage, options);
}

} // namespace

void registerCustomerPages(AppContext &context)
{
    CustomerFunctionHelper::setNewCustomerDialog(openCustomerWizard);
    AppRoutes::registerPage(QStringLiteral("CustomerDashboardPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new CustomerDashboardPage;
                            });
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
        CustomerFunctionHelper::setNewCustomerDialog({});
        AppRoutes::registerPage(QStringLiteral("CustomerDetailPage"), nullptr);
    });
}

} // namespace zavo
