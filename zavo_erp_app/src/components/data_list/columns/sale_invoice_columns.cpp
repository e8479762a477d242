/*
 * Builds the customer and type columns of the sales-invoice lists and puts them in order with the
 * number, date and amount columns that come from the base class. The builders keep no state, so
 * each call makes a new column. A scaled width is worked out from the context widget during that
 * call.
 */
#include "components/data_list/columns/sale_invoice_columns.h"

#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"

namespace zavo {

namespace {

constexpr QRgb kSaleInvoiceCreditPurple = 0xFFA855F7;
constexpr QRgb kSaleInvoiceBlue = 0xFF3B82F6;

} // namespace

auto SaleInvoiceColumns::customerCode(QWidget *context) -> Column
{
    return text("customer_code",
                "Code client",
                ZavoColumnSize::small,
                Scale::of(context).sw(120),
                "customer_code",
                &SaleInvoice::customerCode);
}

auto SaleInvoiceColumns::customerName() -> Column
{
    // Without a fixed width there is nothing to scale, so this builder needs no context widget.
    return text("customer_name",
                "Client",
                ZavoColumnSize::large,
                std::nullopt,
                "customer_company_name",
                &SaleInvoice::customerCompanyName);
}

auto SaleInvoiceColumns::type(QWidget *context) -> Column
{
    return column("type",
                  "Type",
                  ZavoColumnSize::small,
                  Scale::of(context).sw(130),
                  std::nullopt,
                  [](const SaleInvoice &invoice) {
                      // An exact, case-sensitive match: "CREDIT_NOTE" gives "Avoir", while
                      // "credit_note", an empty type or an unknown one falls through to "Facture".
                      if (invoice.type == u"CREDIT_NOTE")
                          return list_cells::tintedChip(QStringLiteral("Avoir"),
                                                        kSaleInvoiceCreditPurple);
                      return list_cells::tintedChip(QStringLiteral("Facture"), kSaleInvoiceBlue);
                  });
}

auto SaleInvoiceColumns::getDefaultColumns(QWidget *context) -> QList<Column>
{
    return {invoiceNumber(context),
            invoiceDate(context),
            dueDate(context),
            customerCode(context),
            customerName(),
            amountExcludingTax(context),
            amount(context),
            type(context)};
}

} // namespace zavo
