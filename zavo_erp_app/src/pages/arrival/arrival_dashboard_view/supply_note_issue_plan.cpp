/*
 * Sorts the documents of a run into lists to mail, print and save, then words what became of each
 * one. SupplyNoteIssuePlan::make() fills the lists before anything is sent, and mailFailed() adds
 * to the print and PDF lists as mails are refused, so those two are final only once the last mail
 * has its answer.
 */
#include "pages/arrival/arrival_dashboard_view/supply_note_issue_plan.h"

#include "l10n/tx.h"

namespace zavo {

// With mail off, make() counts every document as not mailed whatever its recipients, so the answer
// could not change the lists.
bool SupplyNoteIssuePlan::needsRecipients(bool mail, PrintOption print, PdfOption pdf)
{
    return mail && (print == PrintOption::printUnique || pdf == PdfOption::pdfNoEmail);
}

SupplyNoteIssuePlan SupplyNoteIssuePlan::make(const QList<ArrivalHeader> &documents,
                                              bool mail,
                                              PrintOption print,
                                              PdfOption pdf,
                                              const std::optional<QList<qint64>> &withoutRecipient)
{
    SupplyNoteIssuePlan plan;
    plan.mail = mail;
    plan.print = print;
    plan.pdf = pdf;
    QList<ArrivalHeader> notMailed;
    for (const ArrivalHeader &document : documents) {
        // Without a list every document counts as reachable; one that has no recipient then gets
        // to print or PDF only through mailFailed().
        const bool reachable = !withoutRecipient || !withoutRecipient->contains(document.id);
        if (mail && reachable)
            plan.toMail.append(document);
        else
            notMailed.append(document);
    }
    // With mail on, documents 1, 2 and 3, and 2 without recipient, toMail holds 1 and 3;
    // printUnique prints only 2, and the remaining print choice takes all three.
    plan.toPrint = print == PrintOption::noPrint       ? QList<ArrivalHeader>()
                   : print == PrintOption::printUnique ? notMailed
                                                       : documents;
    plan.toPdf = pdf == PdfOption::noPdf        ? QList<ArrivalHeader>()
                 : pdf == PdfOption::pdfNoEmail ? notMailed
                                                : documents;
    return plan;
}

void SupplyNoteIssuePlan::mailFailed(const ArrivalHeader &document)
{
    // Under the other options the document is either in the list already or not wanted there, so
    // an unconditional append would print it twice or against the choice.
    if (print == PrintOption::printUnique)
        toPrint.append(document);
    if (pdf == PdfOption::pdfNoEmail)
        toPdf.append(document);
}

QStringList supplyNoteOutcomeLines(const QList<SupplyNoteOutcome> &outcomes)
{
    QStringList lines;
    for (const SupplyNoteOutcome &outcome : outcomes) {
        QStringList done;
        if (outcome.mailed)
            done << tx("mailed", "envoyé par email");
        else if (outcome.mailError)
            done << tx("mail failed", "échec de l'envoi par email");
        // The first test asks whether printing was due, the dereference whether it worked. Testing
        // the optional alone would report a failed print as printed.
        if (outcome.printed)
            done << (*outcome.printed ? tx("printed", "imprimé") : tx("print failed", "échec de l'impression"));
        if (outcome.saved)
            done << (*outcome.saved ? tx("PDF saved", "PDF sauvegardé")
                                    : tx("PDF not saved", "PDF non sauvegardé"));
        if (done.isEmpty())
            done << tx("nothing done", "aucune action");
        lines << outcome.header + QStringLiteral(" : ") + done.join(QStringLiteral(", "));
    }
    return lines;
}

} // namespace zavo
