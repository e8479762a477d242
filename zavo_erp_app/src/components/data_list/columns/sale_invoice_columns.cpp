#include "components/data_list/columns/sale_invoice_columns.h"

#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"

namespace zavo {

namespace {

using SaleInvoiceColumn = SaleInvoiceColumns::Column;

constexpr QRgb kSaleInvoiceCreditPurple = 0xFFA855F7;
constexpr QRgb kSaleInvoiceBlue = 0xFF3B82F6;

SaleInvoiceColumn saleInvoiceColumn(const char *code,
                                    const char *label,
                                    ZavoColumnSize size,
                                    std::optional<double> width,
                                    std::optional<const char *> sortKey,
                                    std::function<ZavoDataCell(const SaleInvoice &)> cell)
{
    SaleInvoiceColumn column;
    column.key = QStringLiteral("sale_inv-") + QString::fromLatin1(code);
    column.label = QString::fromUtf8(label);
    column.size = size;
    column.fixedWidth = width;
    if (sortKey)
        column.sortKey = QString::fromLatin1(*sortKey);
    column.cellBuilder = [cell = std::move(cell)](QWidget *, const SelectionItem<SaleInvoice> &row) {
        return cell(row.item);
    };
    return column;
}

} // namespace

SaleInvoiceColumn SaleInvoiceColumns::invoiceNumber(QWidget *context)
{
    return saleInvoiceColumn("invoice_number",
                             "N° Facture",
                             ZavoColumnSize::small,
                             Scale::of(context).sw(110),
                             "invoice",
                             [](const SaleInvoice &invoice) {
                                 return list_cells::semiBold(invoice.invoiceReference);
                             });
}

SaleInvoiceColumn SaleInvoiceColumns::invoiceDate(QWidget *context)
{
    return saleInvoiceColumn("invoice_date",
                             "Date",
                             ZavoColumnSize::small,
                             Scale::of(context).sw(110),
                             "invoice_date",
                             [](const SaleInvoice &invoice) {
                                 return list_cells::semiBold(
                                     list_cells::slashDate(invoice.invoiceDate));
                             });
}

SaleInvoiceColumn SaleInvoiceColumns::dueDate(QWidget *context)
{
    return saleInvoiceColumn("due_date",
                             "Échéance",
                             ZavoColumnSize::small,
                             Scale::of(context).sw(110),
                             "due_date",
                             [](const SaleInvoice &invoice) {
                                 return list_cells::semiBold(list_cells::slashDate(invoice.dueDate));
                             });
}

SaleInvoiceColumn SaleInvoiceColumns::customerCode(QWidget *context)
{
    return saleInvoiceColumn("customer_code",
                             "Code client",
                             ZavoColumnSize::small,
                             Scale::of(context).sw(120),
                             "customer_code",
                             [](const SaleInvoice &invoice) {
                                 return list_cells::semiBold(invoice.customerCode);
                             });
}

SaleInvoiceColumn SaleInvoiceColumns::customerName()
{
    return saleInvoiceColumn("customer_name",
                             "Client",
                             ZavoColumnSize::large,
                             std::nullopt,
                             "customer_company_name",
                             [](const SaleInvoice &invoice) {
                                 return list_cells::semiBold(invoice.customerCompanyName);
                             });
}

SaleInvoiceColumn SaleInvoiceColumns::amountExcludingTax(QWidget *context)
{
    SaleInvoiceColumn column = saleInvoiceColumn("amount_ht",
                                                 "Montant HT",
                                                 ZavoColumnSize::small,
                                                 Scale::of(context).sw(130),
                                                 "amount_excluding_tax",
                                                 [](const SaleInvoice &invoice) {
                                                     return list_cells::rightAligned(
                                                         list_cells::amount(
                                                             invoice.amountExcludingTax));
                                                 });
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

SaleInvoiceColumn SaleInvoiceColumns::amount(QWidget *context)
{
    SaleInvoiceColumn column = saleInvoiceColumn("amount",
                                                 "Montant TTC",
                                                 ZavoColumnSize::small,
                                                 Scale::of(context).sw(130),
                                                 "amount",
                                                 [](const SaleInvoice &invoice) {
                                                     return list_cells::rightAligned(
                                                         list_cells::amount(invoice.amount));
                                                 });
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

SaleInvoiceColumn SaleInvoiceColumns::type(QWidget *context)
{
    return saleInvoiceColumn("type",
                             "Type",
                             ZavoColumnSize::small,
                             Scale::of(context).sw(130),
                             std::nullopt,
                             [](const SaleInvoice &invoice) {
                                 if (invoice.type == u"CREDIT_NOTE")
                                     return list_cells::tintedChip(QStringLiteral("Avoir"),
                                                                   kSaleInvoiceCreditPurple);
                                 return list_cells::tintedChip(QStringLiteral("Facture"),
                                                               kSaleInvoiceBlue);
                             });
}

QList<SaleInvoiceColumn> SaleInvoiceColumns::getDefaultColumns(QWidget *context)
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
