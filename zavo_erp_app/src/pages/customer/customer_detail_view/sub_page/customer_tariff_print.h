#pragma once

#include <QFuture>

class QWidget;

namespace zavo {

struct Customer;

// The customer's tariff, made by the server as a PDF or a spreadsheet:
// previewed (PDF) or saved (spreadsheet) in print mode, mailed as an
// attachment in mail mode. Completes when the dialog closes.
QFuture<void> openCustomerTariffPrint(QWidget *context, const Customer &customer, bool mail = false);

} // namespace zavo
