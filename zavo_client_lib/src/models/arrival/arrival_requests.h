#pragma once

// Bodies of the credit-note and duplication requests of purchase documents;
// encoded only.
#include "models/json/zavo_date_time.h"
#include "models/trade_document/document_requests.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// POST "/Arrival/NewCreditNote": an empty supplier credit note.
struct ArrivalCreditNoteCreate
{
    qint64 supplierId = 0;
    ZavoDateTime deliveryDate;
    std::optional<qint64> documentLanguageIdentifier;
    QString creditNoteType; // "PRICE" or "RETURN"
    qint64 creditNoteReasonId = 0;
    QString state; // the credit-note screen sends "O"

    bool operator==(const ArrivalCreditNoteCreate &) const = default;
};

// POST "/Arrival/NewCreditNoteFromArrival": a credit note of a purchase document.
struct ArrivalNewCreditNoteFromSale
{
    qint64 headerId = 0;
    QString creditNoteType;
    qint64 creditNoteReason = 0;
    ZavoDateTime creditNoteDate;
    std::optional<QList<qint64>> detailIds; // null: every line

    bool operator==(const ArrivalNewCreditNoteFromSale &) const = default;
};

// POST "/Arrival/NewCreditNoteFromInvoice": a credit note of a posted supplier invoice.
struct ArrivalNewCreditNoteFromInvoice
{
    qint64 invoiceId = 0;
    QString creditNoteType;
    qint64 creditNoteReason = 0;
    ZavoDateTime creditNoteDate;

    bool operator==(const ArrivalNewCreditNoteFromInvoice &) const = default;
};

// POST "/Arrival/Duplicate".
struct ArrivalDuplicateParameters
{
    qint64 headerId = 0;
    qint64 supplierId = 0;
    ZavoDateTime deliveryDate;
    std::optional<QString> targetStatus;

    bool operator==(const ArrivalDuplicateParameters &) const = default;
};

// POST "/Arrival/DuplicateList".
using ArrivalDuplicateListParameters = DocumentDuplicateListParameters;

QString toString(const ArrivalCreditNoteCreate &value);
QString toString(const ArrivalNewCreditNoteFromSale &value);
QString toString(const ArrivalNewCreditNoteFromInvoice &value);
QString toString(const ArrivalDuplicateParameters &value);

} // namespace zavo
