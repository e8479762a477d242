#pragma once

// The server's proposal for a supplier invoice over chosen delivery notes.
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

namespace zavo {

// POST "/Arrival/Invoice/Preview".
struct ArrivalInvoicePreviewParameters
{
    QList<qint64> deliveryNotesIds; // in the order they were selected
    ZavoDateTime invoiceDate;

    bool operator==(const ArrivalInvoicePreviewParameters &) const = default;
};

// One proposed accounting row: the amount going to one purchase account.
struct ArrivalInvoicePreviewBreakdown
{
    qint64 accountingNumberId = 0;
    QString accountingNumberCode;
    QString accountingNumberName;
    double amount = 0;
    qint64 vatRateId = 0;
    double vatRate = 0;
    qint64 vatAccountId = 0;
    QString vatAccountCode;
    QString vatAccountName;

    bool operator==(const ArrivalInvoicePreviewBreakdown &) const = default;
};

// One proposed VAT row; an account below 1 means none.
struct ArrivalInvoicePreviewVat
{
    qint64 vatRateId = 0;
    double vatRate = 0;
    qint64 accountingNumberId = 0;
    QString accountingNumberCode;
    QString accountingNumberName;
    double vatBase = 0;
    double vatAmount = 0;

    bool hasAccount() const { return accountingNumberId >= 1; }

    bool operator==(const ArrivalInvoicePreviewVat &) const = default;
};

struct ArrivalInvoicePreview
{
    qint64 deliveryNotesCount = 0;
    double amountExcludingTax = 0;
    double vatAmount = 0;
    double amountDeposit = 0;
    double amount = 0;
    ZavoDateTime dueDate;
    QString paymentConditionCode; // "" when absent or null
    QString paymentConditionName;
    QString nextInvoiceNumber;
    QList<ArrivalInvoicePreviewBreakdown> accountingBreakdowns;
    QList<ArrivalInvoicePreviewVat> vatBreakdowns;

    bool operator==(const ArrivalInvoicePreview &) const = default;
};

QString toString(const ArrivalInvoicePreviewParameters &value);
QString toString(const ArrivalInvoicePreviewBreakdown &value);
QString toString(const ArrivalInvoicePreviewVat &value);
QString toString(const ArrivalInvoicePreview &value);

} // namespace zavo
