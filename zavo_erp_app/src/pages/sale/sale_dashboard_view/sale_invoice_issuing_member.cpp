/*
 * Supplies the issuing run with what is particular to invoices: the wording, the mail parameters,
 * the file to fetch and the follow-up on delivery notes. setInvoices() fills a list that the text
 * functions share, so summaries can name invoices that did not exist when the texts were built.
 * When the choices ask for it, member() adds a hook after each printed or saved invoice. Both
 * hooks go through eachDeliveryNote, which reads the notes of that invoice, handles them strictly
 * one by one and answers the failures instead of stopping at the first.
 */
#include "pages/sale/sale_dashboard_view/sale_invoice_issuing_member.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/sale/sale_header.h"
#include "models/sale/sale_requests.h"
#include "services/print/print_service.h"
#include "services/sale/sale_service.h"

#include <QDebug>
#include <QPointer>
#include <QPromise>

#include <memory>

namespace zavo {

namespace sale_invoice_member {

// Used where a summary lists each reference; an empty list gives an empty string.
QString referencesOf(const QList<IssuingDocument> &documents)
{
    QStringList references;
    for (const IssuingDocument &document : documents)
        references << document.label;
    return references.join(QStringLiteral(", "));
}

// One delivery note after another, each printed or saved by `deliver`;
// answers the numbers of the notes that failed.
QFuture<QStringList> eachDeliveryNote(
    QWidget *context,
    const IssuingDocument &invoice,
    std::function<QString(const SaleHeader &)> progress,
    std::function<QFuture<bool>(QWidget *, const SaleHeader &)> deliver,
    std::function<void(const QString &)> errorLog)
{
    // QPromise can only be moved, while a std::function needs a copyable closure. Sharing the
    // promise lets each step hold it and the last one finish it.
    auto promise = std::make_shared<QPromise<QStringList>>();
    promise->start();
    QFuture<QStringList> out = promise->future();
    // Becomes null when the widget is destroyed, which the steps test before they touch the screen
    // again.
    QPointer<QWidget> guard(context);
    const QString label = invoice.label;
    SaleService::getSalesByInvoiceId(invoice.id)
        .then(context, [guard, promise, progress, deliver, errorLog, label](const ZavoResponseDTO<QList<SaleHeader>> &reply) {
            const auto notes = ApiHelpers::readResponse(reply, guard.data(), false, true).result();
            // Three cases end here without a delivery. A widget that is gone and an invoice
            // without notes both answer an empty failure list; a failed read answers one entry
            // naming the invoice, for example "delivery notes of invoice F12" for the label F12.
            if (!guard || !notes || notes->isEmpty()) {
                // Notes that could not be listed were not delivered: they
                // are named with the failures, not summed up as done.
                promise->addResult(guard && !notes ? QStringList{tx("delivery notes of invoice %1",
                                                                    "bons de livraison de la facture %1")
                                                                     .arg(label)}
                                                   : QStringList());
                promise->finish();
                return;
            }
            // Shared because each note is answered in its own closure, and all of them must add to
            // the same list.
            auto failed = std::make_shared<QStringList>();
            auto next = std::make_shared<std::function<void(int)>>();
            const QList<SaleHeader> list = *notes;
            // The step holds itself weakly; the pending answer holds it strongly.
            std::weak_ptr<std::function<void(int)>> step = next;
            *next = [guard, promise, progress, deliver, errorLog, failed, step, list](int index) {
                // The lock turns the weak reference into a strong one, which is then handed to the
                // continuations below. That is what keeps the function alive between two notes;
                // capturing `next` itself would make the function own itself and never be freed.
                const auto again = step.lock();
                // Also the normal end: with 3 notes, indexes 0, 1 and 2 are delivered and index 3
                // answers the failures. If the widget disappears midway, the failures gathered so
                // far are answered and the remaining notes are not attempted.
                if (!guard || !again || index >= list.size()) {
                    promise->addResult(*failed);
                    promise->finish();
                    return;
                }
                const SaleHeader note = list.at(index);
                DialogHelper::updateLoadingMessage(progress(note));
                // The note's own number for the failure list, or its id when the number is empty:
                // id 512 without a header is reported as "512". It hides the outer label, which is
                // the invoice's.
                const QString label = note.header.isEmpty() ? QString::number(note.id) : note.header;
                QFuture<bool> done;
                // A throw from deliver itself leaves no future to continue from, so this branch
                // must record the failure and move on by itself. Without it the sequence would
                // stop and the promise stay unfinished.
                try {
                    done = deliver(guard.data(), note);
                } catch (const std::exception &error) {
                    errorLog(QString::fromUtf8(error.what()));
                    *failed << label;
                    (*again)(index + 1);
                    return;
                }
                // The next note starts only once this one has answered, which keeps the notes in
                // order. An answer of false counts as a failure but does not end the sequence.
                done.then(guard.data(), [failed, again, index, label](bool ok) {
                        if (!ok)
                            *failed << label;
                        (*again)(index + 1);
                    })
                    .onFailed(guard.data(), [failed, again, index, label, errorLog](const std::exception &error) {
                        errorLog(QString::fromUtf8(error.what()));
                        *failed << label;
                        (*again)(index + 1);
                    });
            };
            (*next)(0);
        });
    // Handed back without waiting: the failure list arrives on it after the last note.
    return out;
}

} // namespace sale_invoice_member

using namespace sale_invoice_member;

// Only the id and the label are filled. Which invoices have no mail recipient is asked separately,
// through the recipientQuery of member().
IssuingDocument SaleInvoiceIssuingMember::documentOf(const InvoiceInformation &invoice)
{
    IssuingDocument document;
    document.id = invoice.id;
    document.label = invoice.invoiceReference;
    return document;
}

QList<IssuingDocument> SaleInvoiceIssuingMember::documentsOf(const QList<InvoiceInformation> &invoices)
{
    QList<IssuingDocument> documents;
    for (const InvoiceInformation &invoice : invoices)
        documents << documentOf(invoice);
    return documents;
}

// A document carries no invoice number, so the numbers are looked up by id among the invoices of
// the run. Documents 7 and 9, numbered 1203 and 1210, give "1203-1210"; an id that is not found
// adds nothing.
QString SaleInvoiceIssuingMember::rangeOf(const QList<IssuingDocument> &documents) const
{
    QList<InvoiceInformation> invoices;
    for (const IssuingDocument &document : documents)
        for (const InvoiceInformation &invoice : *m_invoices)
            if (invoice.id == document.id)
                invoices << invoice;
    return SaleInvoiceIssuing::invoiceRange(invoices);
}

// The list is allocated at once, so m_invoices can be dereferenced even before setInvoices() is
// called. Copies of this object share it.
SaleInvoiceIssuingMember::SaleInvoiceIssuingMember(Mode mode)
    : m_mode(mode)
    , m_invoices(std::make_shared<QList<InvoiceInformation>>())
{}

// Writes into the shared list and must not replace the pointer: text functions built earlier hold
// the same list and would otherwise go on describing the old invoices.
void SaleInvoiceIssuingMember::setInvoices(const QList<InvoiceInformation> &invoices)
{
    *m_invoices = invoices;
}

IssuingRunTexts SaleInvoiceIssuingMember::texts() const
{
    // Starts from the delivery note wording; a text that is not replaced below keeps it.
    IssuingRunTexts t = IssuingRunTexts::deliveryNotes();
    const bool reissue = m_mode == Mode::reissue;
    // Copying the object, and not capturing `this`, lets the functions outlive it. The copy is
    // shallow for m_invoices, so a later setInvoices() is still seen.
    const auto self = *this; // the text functions keep the invoices of the run
    // A reissue creates nothing: its summaries say the invoices were reissued.
    const QString countText = reissue ? tx("Number of invoices reissued: ", "Nombre de factures réémises : ")
                                      : tx("Number of invoices created: ", "Nombre de factures créées : ");
    const QString listText = reissue ? tx("Invoice(s) reissued: ", "Facture(s) réémise(s) : ")
                                     : tx("Invoice(s) created: ", "Facture(s) créée(s) : ");
    // Counts the documents it is given and shows their numbers as a range: three invoices from
    // 1203 to 1205 read "Number of invoices created: 3", then "Invoice(s) created: 1203-1205" on
    // the next line.
    const auto summary = [self, countText, listText](const QList<IssuingDocument> &documents) {
        return countText + QString::number(documents.size()) + QLatin1Char('\n') + listText
               + self.rangeOf(documents);
    };
    t.emptySelectionTitle = tx("No selection", "Aucune sélection");
    t.emptySelectionMessage = tx("No sale selected.", "Aucune vente sélectionnée.");
    t.confirmMessage = [](int n) {
        return tx("Do you want to issue invoices for %1 selected sale(s)?",
                  "Voulez-vous émettre les factures pour %1 vente(s) sélectionnée(s) ?")
            .arg(n);
    };
    t.processing = reissue ? QStringLiteral("Réédition des factures…")
                           : tx("Invoicing orders...", "Facturation des commandes...");
    t.allMailed = tx("All invoices have been sent by email.",
                     "Toutes les factures ont été envoyées par email.");
    // The count passed in is ignored. The invoices are read when the text is asked for, because in
    // issue mode they are known only after the creation has answered.
    t.processed = [self, summary](int) { return summary(documentsOf(*self.m_invoices)); };
    t.pdfSaving = tx("Saving PDF invoices...", "Sauvegarde des factures PDF...");
    t.pdfProgress = [](int position, int count, const QString &label) {
        return tx("Saving PDF %1 / %2 (Ref: %3)", "Sauvegarde PDF %1 / %2 (Réf: %3)")
            .arg(position)
            .arg(count)
            .arg(label);
    };
    // The PDF summaries list every reference, unlike the print ones, which give the count and the
    // range.
    t.pdfFailed = [listText](const QStringList &failed, const QList<IssuingDocument> &documents) {
        return listText + referencesOf(documents) + QLatin1Char('\n')
               + tx("PDF saving failed for: ", "Échec sauvegarde PDF pour : ")
               + failed.join(QStringLiteral(", "));
    };
    t.pdfSaved = [listText](const QList<IssuingDocument> &documents) {
        return listText + referencesOf(documents) + QLatin1Char('\n')
               + tx("PDF saved.", "PDF sauvegardé(s).");
    };
    t.printing = tx("Printing invoices...", "Impression des factures...");
    t.printProgress = [](int position, int count, const QString &label) {
        return tx("Printing %1 / %2 (Ref: %3)", "Impression %1 / %2 (Réf: %3)")
            .arg(position)
            .arg(count)
            .arg(label);
    };
    t.printFailed = [summary](const QStringList &failed, const QList<IssuingDocument> &documents) {
        return summary(documents) + QLatin1Char('\n')
               + tx("Printing failed for: ", "Échec impression pour : ")
               + failed.join(QStringLiteral(", "));
    };
    t.printed = [summary](const QList<IssuingDocument> &documents) {
        return summary(documents) + QLatin1Char('\n')
               + tx("Printing completed.", "Impression terminée.");
    };
    t.pdfSaveErrorLog = [](const IssuingDocument &document, const QString &error) {
        return QStringLiteral("Error saving invoice PDF ") + QString::number(document.id)
               + QLatin1Char('-') + document.label + QStringLiteral(": ") + error;
    };
    return t;
}

// The choices are fixed at this call: each hook is set only if its option is on, so a change of
// options needs a new member.
IssuingRunMember SaleInvoiceIssuingMember::member(const Choices &choices) const
{
    IssuingRunMember member;
    member.mailTemplate = QStringLiteral("SALE_INVOICE");
    // Mail parameters are strings, hence the words "true" and "false" in place of a bool.
    member.mailParameters = QMap<QString, QString>{
        {QStringLiteral("include_delivery_notes"),
         choices.attachDeliveryNotes ? QStringLiteral("true") : QStringLiteral("false")}};
    member.recipientQuery = [](const QList<qint64> &ids) {
        return SaleService::getInvoicesWithoutDestination(ids).then(
            [](const ZavoResponseDTO<QList<qint64>> &reply) {
                return ApiHelpers::readResponse(reply, nullptr, false, true).result();
            });
    };
    member.fetchFile = [](const IssuingDocument &document) {
        return PrintService::printSaleInvoice(document.id);
    };
    member.defaultFileName = QStringLiteral("facture.pdf");
    member.texts = texts();
    // The printer comes from the run at each call, so the notes go to the same printer as the
    // invoice they follow.
    if (choices.printDeliveryNotes)
        member.afterPrint = [](QWidget *context, const IssuingDocument &invoice, const QString &printer) {
            qDebug().noquote() << "try to print delivery notes for invoice " + QString::number(invoice.id)
                                      + QLatin1Char('-') + invoice.label;
            return eachDeliveryNote(
                context,
                invoice,
                [invoice](const SaleHeader &note) {
                    return tx("Printing delivery note %1 for invoice %2...",
                              "Impression du bon de livraison %1 pour la facture %2...")
                        .arg(note.id)
                        .arg(invoice.id);
                },
                [printer, invoice](QWidget *where, const SaleHeader &note) {
                    qDebug().noquote() << "print delivery note " + QString::number(note.id)
                                              + " for invoice " + QString::number(invoice.id);
                    // printFile answers the bool that eachDeliveryNote reads as the success of
                    // this note.
                    return DocumentIssuingRun::printFile(where,
                                                         PrintService::printSaleDeliveryNote(note.id),
                                                         printer,
                                                         QStringLiteral("bl.pdf"));
                },
                [invoice](const QString &error) {
                    qDebug().noquote() << "Error printing delivery notes for invoice "
                                              + QString::number(invoice.id) + ": " + error;
                });
        };
    if (choices.pdfDeliveryNotes)
        member.afterSave = [](QWidget *context, const IssuingDocument &invoice) {
            return eachDeliveryNote(
                context,
                invoice,
                [invoice](const SaleHeader &note) {
                    return tx("Saving PDF delivery note %1 for invoice %2...",
                              "Sauvegarde du PDF du bon de livraison %1 pour la facture %2...")
                        .arg(note.id)
                        .arg(invoice.label);
                },
                [](QWidget *where, const SaleHeader &note) {
                    return DocumentIssuingRun::saveFile(where,
                                                        PrintService::printSaleDeliveryNote(note.id),
                                                        QStringLiteral("bl.pdf"));
                },
                [invoice](const QString &error) {
                    qDebug().noquote() << "Error saving delivery note PDFs for invoice "
                                              + QString::number(invoice.id) + QLatin1Char('-')
                                              + invoice.label + ": " + error;
                });
        };
    return member;
}

} // namespace zavo
