#pragma once

// Bodies of supplier invoice posting, re-allocation and the purchase journal;
// encoded only.
#include "models/json/zavo_date_time.h"
#include "models/trade_document/document_requests.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

struct ArrivalInvoiceBreakdownLine
{
    qint64 accountingNumberId = 0;
    double amount = 0;

    bool operator==(const ArrivalInvoiceBreakdownLine &) const = default;
};

struct ArrivalInvoiceVatLine
{
    qint64 vatRateId = 0;
    std::optional<qint64> accountingNumberId; // null when the VAT row has no account
    double vatBase = 0;
    double vatAmount = 0;

    bool operator==(const ArrivalInvoiceVatLine &) const = default;
};

// POST "/Arrival/Invoice/Generate".
struct ArrivalInvoiceControlParameters
{
    QList<qint64> deliveryNotesIds;
    ZavoDateTime invoiceDate;
    std::optional<ZavoDateTime> dueDate;
    QString supplierInvoice;       // the supplier's own number, trimmed
    bool manuallyModified = false; // the rows differ from the last preview
    QList<ArrivalInvoiceBreakdownLine> accountingBreakdowns;
    QList<ArrivalInvoiceVatLine> vatBreakdowns;

    bool operator==(const ArrivalInvoiceControlParameters &) const = default;
};

// POST "/Arrival/Invoice/Reventilate/ByPeriod".
using ArrivalReventilateByPeriodRequest = DocumentReventilateByPeriodRequest;

// The purchase journal print.
struct ArrivalJournalParameters
{
    ZavoDateTime dateFrom;
    ZavoDateTime dateTo;
    QString supplierCodeFrom;
    QString supplierCodeTo;
    std::optional<bool> exported; // null: all invoices

    // The journal dialog's body: no start gives 1 January of year 1, no end
    // now plus 3650 days, a blank first supplier code "0", a blank last one
    // "zzzzzzzzzzzzzzz".
    static ArrivalJournalParameters create(const std::optional<ZavoDateTime> &dateFrom,
                                           const std::optional<ZavoDateTime> &dateTo,
                                           const QString &supplierCodeFrom,
                                           const QString &supplierCodeTo,
                                           std::optional<bool> exported);

    bool operator==(const ArrivalJournalParameters &) const = default;
};

QString toString(const ArrivalInvoiceBreakdownLine &value);
QString toString(const ArrivalInvoiceVatLine &value);
QString toString(const ArrivalInvoiceControlParameters &value);
QString toString(const ArrivalJournalParameters &value);

} // namespace zavo
