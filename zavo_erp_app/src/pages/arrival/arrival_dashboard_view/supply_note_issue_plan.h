#pragma once

// Which received purchase documents a supply-note run mails, prints and saves
// as PDF, and what became of each one. A document is printed or saved under
// the "without e-mail recipient" options whenever it is not mailed: it has no
// recipient, mailing is off, or its mail failed.
#include "models/arrival/arrival_header.h"
#include "models/issuing_options.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zavo {

struct SupplyNoteOutcome
{
    qint64 id = 0;
    QString header;
    bool mailed = false;
    std::optional<QString> mailError{};
    std::optional<bool> printed{}; // none: not to print
    std::optional<bool> saved{};   // none: not to save
};

struct SupplyNoteIssuePlan
{
    bool mail = false;
    PrintOption print = PrintOption::noPrint;
    PdfOption pdf = PdfOption::noPdf;
    QList<ArrivalHeader> toMail;
    QList<ArrivalHeader> toPrint;
    QList<ArrivalHeader> toPdf;

    // The recipient question is only worth asking when mails go out and an
    // option depends on the answer.
    static bool needsRecipients(bool mail, PrintOption print, PdfOption pdf);
    // `withoutRecipient`: the ids the server names, when it was asked.
    static SupplyNoteIssuePlan make(const QList<ArrivalHeader> &documents,
                                    bool mail,
                                    PrintOption print,
                                    PdfOption pdf,
                                    const std::optional<QList<qint64>> &withoutRecipient);
    // A mail refused: the document is printed or saved instead where the
    // options take documents that go out without mail.
    void mailFailed(const ArrivalHeader &document);
};

// One line per document for the run's summary, in selection order.
QStringList supplyNoteOutcomeLines(const QList<SupplyNoteOutcome> &outcomes);

} // namespace zavo
