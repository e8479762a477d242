#pragma once

// Bodies of the batch requests that sales and purchase documents share;
// encoded only.
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// POST "<resource>/DuplicateList": copies of several documents at one date.
struct DocumentDuplicateListParameters
{
    QList<qint64> headerIds;
    ZavoDateTime deliveryDate;
    std::optional<QString> comment;
    QString targetStatus; // "C" or "O"

    // The duplication screen's body: the trimmed comment (null when blank) and
    // "C" when the copies are to be confirmed, else "O".
    static DocumentDuplicateListParameters create(QList<qint64> headerIds,
                                                  const ZavoDateTime &deliveryDate,
                                                  const QString &comment,
                                                  bool confirmed);

    bool operator==(const DocumentDuplicateListParameters &) const = default;
};

// POST "<resource>/Invoice/Reventilate/ByPeriod": re-allocates the
// accounting of every invoice of the period.
struct DocumentReventilateByPeriodRequest
{
    ZavoDateTime startDate;
    ZavoDateTime endDate;

    bool operator==(const DocumentReventilateByPeriodRequest &) const = default;
};

// POST "<resource>/NewCreditNoteFrom...": a credit note of the stored document
// `headerId`. `Defaults::creditNoteType()` is the type a body starts with.
template<class Defaults>
struct DocumentNewCreditNoteFromDocument
{
    qint64 headerId = 0;
    QString creditNoteType = Defaults::creditNoteType();
    qint64 creditNoteReason = 0;
    ZavoDateTime creditNoteDate;
    std::optional<QList<qint64>> detailIds; // null: every line

    bool operator==(const DocumentNewCreditNoteFromDocument &) const = default;
};

// POST "<resource>/NewCreditNoteFromInvoice": a credit note of a posted invoice.
template<class Defaults>
struct DocumentNewCreditNoteFromInvoice
{
    qint64 invoiceId = 0;
    QString creditNoteType = Defaults::creditNoteType();
    qint64 creditNoteReason = 0;
    ZavoDateTime creditNoteDate;

    bool operator==(const DocumentNewCreditNoteFromInvoice &) const = default;
};

QString toString(const DocumentDuplicateListParameters &value);
QString toString(const DocumentReventilateByPeriodRequest &value);

} // namespace zavo
