#include "app_customer_pages.h"

#include "app_routes.h"
#include "helpers/customer_function_helper.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/customer/customer_dashboard_page.h"
#include "pages/customer/customer_new_page.h"
#include "theme/components/zavo_dialog_modal_header.h"

namespace zavo {

namespace {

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

void registerCustomerPages()
{
    CustomerFunctionHelper::setNewCustomerDialog(openCustomerWizard);
    AppRoutes::registerPage(QStringLiteral("CustomerDashboardPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new CustomerDashboardPage;
                            });
}

} // namespace zavo
