#include "helpers/customer_function_helper.h"

#include "helpers/creation_dialog_stand_in.h"
#include "l10n/tx.h"

namespace zavo {

namespace {

CustomerFunctionHelper::NewCustomerDialog &newCustomerDialog()
{
    // Built on first use, so it can be set whatever the initialisation order of other statics.
    static CustomerFunctionHelper::NewCustomerDialog dialog;
    return dialog;
}

} // namespace

void CustomerFunctionHelper::setNewCustomerDialog(NewCustomerDialog dialog)
{
    newCustomerDialog() = std::move(dialog);
}

QFuture<std::optional<Customer>> CustomerFunctionHelper::newCustomer(QWidget *context)
{
    if (newCustomerDialog())
        return newCustomerDialog()(context);
    return openCreationStandIn(context,
                               tx("New customer", "Nouveau client"),
                               QStringLiteral("CustomerNewWizard"),
                               QString())
        .then([] { return std::optional<Customer>(); });
}

} // namespace zavo
