/*
 * Adds the two supplier columns to the invoice columns inherited from DocumentInvoiceColumnSet and
 * fixes the order of the full list. The inherited text builder reads the invoice field named by a
 * member pointer.
 */
#include "components/data_list/columns/arrival_invoice_columns.h"

#include "extensions/scale.h"

namespace zavo {

// The trailing return type lets the inherited Column be named without qualification.
auto ArrivalInvoiceColumns::supplierCode(QWidget *context) -> Column
{
    return text("supplier_code",
                "Code Fourn.",
                ZavoColumnSize::small,
                Scale::of(context).sw(130),
                "supplier_code",
                &ArrivalInvoice::supplierCode);
}

// Has no fixed width, unlike the supplier code, so no widget is needed.
auto ArrivalInvoiceColumns::supplierName() -> Column
{
    return text("supplier_name",
                "Fournisseur",
                ZavoColumnSize::large,
                std::nullopt,
                "supplier_company_name",
                &ArrivalInvoice::supplierCompanyName);
}

auto ArrivalInvoiceColumns::getDefaultColumns(QWidget *context) -> QList<Column>
{
    return {invoiceNumber(context),
            invoiceDate(context),
            dueDate(context),
            supplierCode(context),
            supplierName(),
            amountExcludingTax(context),
            amount(context)};
}

} // namespace zavo
