#pragma once

// What the invoice issuing screen computes without the server: the footer
// totals, the creation body, the range of invoice numbers and the invoices
// of a reissue as the delivery steps take them.
#include "models/common/invoice_information.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

namespace zavo {

struct SaleHeader;
struct SaleInvoice;
struct SaleInvoiceParameters;

// Which date the new invoices carry: none (the server dates each invoice
// after its delivery notes) or the date picked on the screen.
enum class InvoiceGenerationOption { deliveryDate, invoiceDate };

namespace SaleInvoiceIssuing {

// Excluding VAT and deposits, an absent amount counting 0, a credit note
// deducted as its credit invoice is; not rounded.
double totalExcludingTax(const QList<SaleHeader> &notes);
double totalExcludingTax(const QList<SaleInvoice> &invoices);

// The creation body: every note in order, the date as the option says, and
// the first note's customer ("" when it has none).
SaleInvoiceParameters invoiceParameters(const QList<SaleHeader> &notes,
                                        InvoiceGenerationOption option,
                                        const ZavoDateTime &specificDate);

// "" for none, "1203" for one number, "1203-1210" from the smallest to the largest.
QString invoiceRange(const QList<InvoiceInformation> &invoices);

InvoiceInformation informationOf(const SaleInvoice &invoice);
QList<InvoiceInformation> informationOf(const QList<SaleInvoice> &invoices);

} // namespace SaleInvoiceIssuing

} // namespace zavo
