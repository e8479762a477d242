/*
 * Builds the columns that the sales and arrival invoice lists have in common. Each public builder
 * picks a field and passes it to text(), date() or rightAlignedAmount(), and these end in
 * column(), which puts the domain's prefix before the key. Sort keys carry no prefix, so both
 * lists use the same ones. The context widget serves only to scale the widths while a column is
 * built.
 */
#include "components/data_list/columns/document_invoice_columns.h"

#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"
#include "models/arrival/arrival_invoice.h"
#include "models/sale/sale_invoice.h"

#include <type_traits>

namespace zavo {

// Any type other than SaleInvoice gets the arrival prefix. A third invoice type would share the
// arrival keys unless a case is added here.
template<class Invoice>
QString DocumentInvoiceColumnSet<Invoice>::prefix()
{
    return std::is_same_v<Invoice, SaleInvoice> ? QStringLiteral("sale_inv-")
                                                : QStringLiteral("arr_inv-");
}

// The key is the prefix plus the code: for a SaleInvoice, "amount_ht" becomes
// "sale_inv-amount_ht". Changing a code therefore changes the column's key in both lists.
template<class Invoice>
auto DocumentInvoiceColumnSet<Invoice>::column(const char *code,
                                               const char *label,
                                               ZavoColumnSize size,
                                               std::optional<double> width,
                                               std::optional<const char *> sortKey,
                                               std::function<ZavoDataCell(const Invoice &)> cell)
    -> Column
{
    Column column;
    column.key = prefix() + QString::fromLatin1(code);
    // Labels need UTF-8 because some hold accents or signs, such as "N° Facture" and "Échéance".
    // The codes are plain ASCII, for which Latin-1 is enough.
    column.label = QString::fromUtf8(label);
    column.size = size;
    column.fixedWidth = width;
    // Without a sort key the column keeps its default sortKey; the builders in this file all give
    // one.
    if (sortKey)
        column.sortKey = QString::fromLatin1(*sortKey);
    // The closure owns the cell function and passes it only the invoice, dropping the widget and
    // the rest of the row.
    column.cellBuilder = [cell = std::move(cell)](QWidget *, const SelectionItem<Invoice> &row) {
        return cell(row.item);
    };
    return column;
}

// Width is optional here and goes through unchanged, while the sort key is required.
template<class Invoice>
auto DocumentInvoiceColumnSet<Invoice>::text(const char *code,
                                             const char *label,
                                             ZavoColumnSize size,
                                             std::optional<double> width,
                                             const char *sortKey,
                                             QString Invoice::*field) -> Column
{
    return column(code, label, size, width, sortKey, [field](const Invoice &invoice) {
        return list_cells::semiBold(invoice.*field);
    });
}

// The field is a plain double, so there is no missing case: zero is formatted like any other
// amount.
template<class Invoice>
auto DocumentInvoiceColumnSet<Invoice>::rightAlignedAmount(const char *code,
                                                           const char *label,
                                                           QWidget *context,
                                                           const char *sortKey,
                                                           double Invoice::*field) -> Column
{
    Column amountColumn = column(code,
                                 label,
                                 ZavoColumnSize::small,
                                 Scale::of(context).sw(130),
                                 sortKey,
                                 [field](const Invoice &invoice) {
                                     return list_cells::rightAligned(
                                         list_cells::amount(invoice.*field));
                                 });
    // Set afterwards because column() takes no alignment; the cells are right-aligned separately
    // through list_cells.
    amountColumn.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return amountColumn;
}

// The code does double duty as key suffix and sort key. For an ArrivalInvoice, "due_date" gives
// the key "arr_inv-due_date" and the sort key "due_date", so renaming it changes both.
template<class Invoice>
auto DocumentInvoiceColumnSet<Invoice>::date(const char *code,
                                             const char *label,
                                             QWidget *context,
                                             ZavoDateTime Invoice::*field) -> Column
{
    return column(code,
                  label,
                  ZavoColumnSize::small,
                  Scale::of(context).sw(110),
                  code,
                  [field](const Invoice &invoice) {
                      return list_cells::semiBold(list_cells::slashDate(invoice.*field));
                  });
}

// Key and sort key differ here: the key ends in "invoice_number" but the column sorts on
// "invoice".
template<class Invoice>
auto DocumentInvoiceColumnSet<Invoice>::invoiceNumber(QWidget *context) -> Column
{
    return text("invoice_number",
                "N° Facture",
                ZavoColumnSize::small,
                Scale::of(context).sw(110),
                "invoice",
                &Invoice::invoiceReference);
}

template<class Invoice>
auto DocumentInvoiceColumnSet<Invoice>::invoiceDate(QWidget *context) -> Column
{
    return date("invoice_date", "Date", context, &Invoice::invoiceDate);
}

template<class Invoice>
auto DocumentInvoiceColumnSet<Invoice>::dueDate(QWidget *context) -> Column
{
    return date("due_date", "Échéance", context, &Invoice::dueDate);
}

// The key suffix is "amount_ht" while the sort key is "amount_excluding_tax"; the two must not be
// interchanged.
template<class Invoice>
auto DocumentInvoiceColumnSet<Invoice>::amountExcludingTax(QWidget *context) -> Column
{
    return rightAlignedAmount("amount_ht",
                              "Montant HT",
                              context,
                              "amount_excluding_tax",
                              &Invoice::amountExcludingTax);
}

template<class Invoice>
auto DocumentInvoiceColumnSet<Invoice>::amount(QWidget *context) -> Column
{
    return rightAlignedAmount("amount", "Montant TTC", context, "amount", &Invoice::amount);
}

// The templates are defined in this source file only, so these two lines provide the code that
// other files link against. Each type needs every field used above, with the exact type its member
// pointer asks for.
template class DocumentInvoiceColumnSet<SaleInvoice>;
template class DocumentInvoiceColumnSet<ArrivalInvoice>;

} // namespace zavo
