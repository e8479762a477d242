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

// A purchase credit-note request starts with no type: the screen sets one.
struct ArrivalCreditNoteDefaults
{
    static QString creditNoteType() { return {}; }
};

// POST "/Arrival/NewCreditNoteFromArrival": a credit note of a purchase document.
using ArrivalNewCreditNoteFromSale = DocumentNewCreditNoteFromDocument<ArrivalCreditNoteDefaults>;

// POST "/Arrival/NewCreditNoteFromInvoice": a credit note of a posted supplier invoice.
using ArrivalNewCreditNoteFromInvoice = DocumentNewCreditNoteFromInvoice<ArrivalCreditNoteDefaults>;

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
