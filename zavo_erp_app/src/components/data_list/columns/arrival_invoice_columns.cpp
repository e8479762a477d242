#include "components/data_list/columns/arrival_invoice_columns.h"

#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"

namespace zavo {

namespace {

using ArrivalInvoiceColumn = ArrivalInvoiceColumns::Column;

ArrivalInvoiceColumn arrivalInvoiceColumn(const char *code,
                                          const char *label,
                                          ZavoColumnSize size,
                                          std::optional<double> width,
                                          std::optional<const char *> sortKey,
                                          std::function<ZavoDataCell(const ArrivalInvoice &)> cell)
{
    ArrivalInvoiceColumn column;
    column.key = QStringLiteral("arr_inv-") + QString::fromLatin1(code);
    column.label = QString::fromUtf8(label);
    column.size = size;
    column.fixedWidth = width;
    if (sortKey)
        column.sortKey = QString::fromLatin1(*sortKey);
    column.cellBuilder = [cell = std::move(cell)](QWidget *,
                                                  const SelectionItem<ArrivalInvoice> &row) {
        return cell(row.item);
    };
    return column;
}

} // namespace

ArrivalInvoiceColumn ArrivalInvoiceColumns::invoiceNumber(QWidget *context)
{
    return arrivalInvoiceColumn("invoice_number",
                                "N° Facture",
                                ZavoColumnSize::small,
                                Scale::of(context).sw(110),
                                "invoice",
                                [](const ArrivalInvoice &invoice) {
                                    return list_cells::semiBold(invoice.invoiceReference);
                                });
}

ArrivalInvoiceColumn ArrivalInvoiceColumns::invoiceDate(QWidget *context)
{
    return arrivalInvoiceColumn("invoice_date",
                                "Date",
                                ZavoColumnSize::small,
                                Scale::of(context).sw(110),
                                "invoice_date",
                                [](const ArrivalInvoice &invoice) {
                                    return list_cells::semiBold(
                                        list_cells::slashDate(invoice.invoiceDate));
                                });
}

ArrivalInvoiceColumn ArrivalInvoiceColumns::dueDate(QWidget *context)
{
    return arrivalInvoiceColumn("due_date",
                                "Échéance",
                                ZavoColumnSize::small,
                                Scale::of(context).sw(110),
                                "due_date",
                                [](const ArrivalInvoice &invoice) {
                                    return list_cells::semiBold(
                                        list_cells::slashDate(invoice.dueDate));
                                });
}

ArrivalInvoiceColumn ArrivalInvoiceColumns::supplierCode(QWidget *context)
{
    return arrivalInvoiceColumn("supplier_code",
                                "Code Fourn.",
                                ZavoColumnSize::small,
                                Scale::of(context).sw(130),
                                "supplier_code",
                                [](const ArrivalInvoice &invoice) {
                                    return list_cells::semiBold(invoice.supplierCode);
                                });
}

ArrivalInvoiceColumn ArrivalInvoiceColumns::supplierName()
{
    return arrivalInvoiceColumn("supplier_name",
                                "Fournisseur",
                                ZavoColumnSize::large,
                                std::nullopt,
                                "supplier_company_name",
                                [](const ArrivalInvoice &invoice) {
                                    return list_cells::semiBold(invoice.supplierCompanyName);
                                });
}

ArrivalInvoiceColumn ArrivalInvoiceColumns::amountExcludingTax(QWidget *context)
{
    ArrivalInvoiceColumn column = arrivalInvoiceColumn("amount_ht",
                                                       "Montant HT",
                                                       ZavoColumnSize::small,
                                                       Scale::of(context).sw(130),
                                                       "amount_excluding_tax",
                                                       [](const ArrivalInvoice &invoice) {
                                                           return list_cells::rightAligned(
                                                               list_cells::amount(
                                                                   invoice.amountExcludingTax));
                                                       });
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

ArrivalInvoiceColumn ArrivalInvoiceColumns::amount(QWidget *context)
{
    ArrivalInvoiceColumn column = arrivalInvoiceColumn("amount",
                                                       "Montant TTC",
                                                       ZavoColumnSize::small,
                                                       Scale::of(context).sw(130),
                                                       "amount",
                                                       [](const ArrivalInvoice &invoice) {
                                                           return list_cells::rightAligned(
                                                               list_cells::amount(invoice.amount));
                                                       });
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

QList<ArrivalInvoiceColumn> ArrivalInvoiceColumns::getDefaultColumns(QWidget *context)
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
