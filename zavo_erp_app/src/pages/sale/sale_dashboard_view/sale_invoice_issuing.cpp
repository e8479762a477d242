/*
 * Pure computations on the records passed in: nothing here keeps state, talks to the server or
 * touches a widget. One group sums the amounts before tax, with credit notes deducted; another
 * turns chosen notes into the creation request; the last converts invoices to the form the issuing
 * run uses and writes their number range.
 */
#include "pages/sale/sale_dashboard_view/sale_invoice_issuing.h"

#include "models/sale/sale_header.h"
#include "models/sale/sale_invoice.h"
#include "models/sale/sale_requests.h"

#include <algorithm>
#include <cmath>

namespace zavo {

namespace SaleInvoiceIssuing {

namespace {

// Credit notes are stored with positive amounts and issued as credit
// invoices, which the customer owes less by.
double counted(bool creditNote, double amount)
{
    // The sign is forced, not flipped: a credit of 100 and one already stored as -100 both give
    // -100. Other amounts keep their own sign.
    return creditNote ? -std::abs(amount) : amount;
}

} // namespace

// The net amount is worked out first and signed afterwards. A note of 120 with 20 VAT and 5
// deposit adds 95; the same figures on a credit note add -95, so the pair totals 0.
double totalExcludingTax(const QList<SaleHeader> &notes)
{
    double total = 0;
    for (const SaleHeader &note : notes)
        total += counted(note.type == QLatin1String("CREDIT_NOTE"),
                         note.totalAmount.value_or(0) - note.totalAmountVat.value_or(0)
                             - note.totalAmountDeposit.value_or(0));
    return total;
}

double totalExcludingTax(const QList<SaleInvoice> &invoices)
{
    double total = 0;
    for (const SaleInvoice &invoice : invoices)
        total += counted(invoice.isCreditNote(), invoice.amountExcludingTax);
    return total;
}

SaleInvoiceParameters invoiceParameters(const QList<SaleHeader> &notes,
                                        InvoiceGenerationOption option,
                                        const ZavoDateTime &specificDate)
{
    SaleInvoiceParameters parameters;
    for (const SaleHeader &note : notes)
        parameters.deliveryNotesIds.append(note.id);
    // With deliveryDate the field is left untouched and specificDate is ignored.
    if (option == InvoiceGenerationOption::invoiceDate)
        parameters.invoiceDate = specificDate;
    // The emptiness check comes first because first() on an empty QList is not allowed.
    parameters.customerCode = notes.isEmpty() ? QString()
                                              : notes.first().customerCode.value_or(QString());
    return parameters;
}

QString invoiceRange(const QList<InvoiceInformation> &invoices)
{
    if (invoices.isEmpty())
        return {};
    // Compares the numbers, so the order of the list does not matter: 1207, 1203, 1210 gives
    // "1203-1210". Gaps are not shown. An empty list has to leave earlier, since both iterators
    // would then be the end and could not be read.
    const auto [low, high] = std::minmax_element(invoices.cbegin(),
                                                 invoices.cend(),
                                                 [](const InvoiceInformation &a,
                                                    const InvoiceInformation &b) {
                                                     return a.invoice < b.invoice;
                                                 });
    if (low->invoice == high->invoice)
        return QString::number(low->invoice);
    return QString::number(low->invoice) + QLatin1Char('-') + QString::number(high->invoice);
}

// Only these six fields are carried over; whatever else InvoiceInformation holds keeps its default
// value.
InvoiceInformation informationOf(const SaleInvoice &invoice)
{
    InvoiceInformation information;
    information.id = invoice.id;
    information.invoice = invoice.invoice;
    information.invoiceReference = invoice.invoiceReference;
    information.invoiceDate = invoice.invoiceDate;
    information.dueDate = invoice.dueDate;
    information.amount = invoice.amount;
    return information;
}

QList<InvoiceInformation> informationOf(const QList<SaleInvoice> &invoices)
{
    QList<InvoiceInformation> out;
    out.reserve(invoices.size());
    for (const SaleInvoice &invoice : invoices)
        out.append(informationOf(invoice));
    return out;
}

} // namespace SaleInvoiceIssuing

} // namespace zavo
