#pragma once

// The order of invoices: a new invoice is never dated before the folder's
// last invoice, so numbers and dates rise together. Days are compared as
// calendar days: a second invoice of the same day is in order. The server
// refuses the same; checking first spares the user a refused run.
#include "models/json/zavo_date_time.h"

#include <QFuture>
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

namespace InvoiceDateRule {

// True when `invoiceDate` falls on a day before the last invoice's day.
bool isBeforeLast(const ZavoDateTime &invoiceDate, const std::optional<ZavoDateTime> &lastInvoiceDate);

QString refusalMessage();

// Reads the last invoicing date and answers whether `invoiceDate` may be
// used. A failed read is notified and refuses (the order cannot be
// checked); a date before the last one shows the refusal in an error dialog.
QFuture<bool> confirmInOrder(QWidget *context, const ZavoDateTime &invoiceDate);

} // namespace InvoiceDateRule

} // namespace zavo
