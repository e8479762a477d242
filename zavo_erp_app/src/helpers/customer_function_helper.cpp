#include "helpers/customer_function_helper.h"

#include "helpers/creation_dialog_stand_in.h"
#include "l10n/tx.h"

namespace zavo {

QFuture<std::optional<Customer>> CustomerFunctionHelper::newCustomer(QWidget *context)
{
    // The creation wizard comes with the customer pages: nothing is created yet.
    return openCreationStandIn(context,
                               tx("New customer", "Nouveau client"),
                               QStringLiteral("CustomerNewWizard"),
                               QString())
        .then([] { return std::optional<Customer>(); });
}

} // namespace zavo
