// The run of a tariff edition: which customers get a mail, a print or a PDF, and the
// steps that send, print and write them one customer after the other.
#include "components/small/zavo_banners.h"
#include "components/zavo_checkbox.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "models/json/codec.h"
#include "pages/common/batch_printer_choice.h"
#include "pages/common/mail_failures_dialog.h"
#include "pages/tariff/tariff_page_parts.h"
#include "pages/tariff/views/tariff_edition_view.h"
#include "printing/printer_backend.h"
#include "services/customer/customer_service.h"
#include "services/document/document_service.h"
#include "services/mail/mail_service.h"
#include "services/print/print_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

QList<qint64> customerIdsOf(const QList<Customer> &customers)
{
    QList<qint64> ids;
    for (const Customer &customer : customers)
        ids << customer.id;
    return ids;
}

} // namespace

// ---- the plan ----------------------------------------------------------------

bool TariffEditionPlan::needsDestinations(PrintOption print, PdfOption pdf)
{
    // Only these two choices split the customers by whether they have a mail destination, so only
    // they make the run ask the server first. With noPrint and pdfAll, for example, the answer is
    // false and the plan is made at once from the selection alone.
    return print == PrintOption::printUnique || pdf == PdfOption::pdfNoEmail;
}

// Splits the selection into the lists the mail, print and PDF steps walk through, each in
// selection order. Take A, B and C, with B alone in withoutDestination: mail gets A and C, print
// gets B under printUnique, and pdf gets A, B and C under pdfAll. A customer whose mail later
// fails is added by mailFailed().
TariffEditionPlan TariffEditionPlan::make(const QList<Customer> &selection,
                                          PrintOption print,
                                          PdfOption pdf,
                                          const std::optional<QList<qint64>> &withoutDestination)
{
    // Without the destination list each step starts from the whole selection, even for noPrint or
    // noPdf. That is harmless because runPrint() and runPdf() test the option before they look at
    // their list.
    TariffEditionPlan plan{selection, selection, selection};
    if (!withoutDestination)
        return plan;
    const QList<qint64> &without = *withoutDestination;
    const auto keep = [](const QList<Customer> &from, auto rule) {
        QList<Customer> kept;
        for (const Customer &customer : from)
            if (rule(customer))
                kept << customer;
        return kept;
    };
    // The mail list and withoutMail are exact complements, so a customer is in one or the other.
    // mailFailed() counts on this when it appends without looking for duplicates.
    plan.mail = keep(selection, [&](const Customer &c) { return !without.contains(c.id); });
    const auto withoutMail = keep(selection, [&](const Customer &c) { return without.contains(c.id); });
    plan.print = print == PrintOption::noPrint       ? QList<Customer>()
                 : print == PrintOption::printUnique ? withoutMail
                                                     : selection;
    plan.pdf = pdf == PdfOption::noPdf        ? QList<Customer>()
               : pdf == PdfOption::pdfNoEmail ? withoutMail
                                              : selection;
    return plan;
}

// Moves a customer whose mail did not go to the paper or PDF fallback, but only for the options
// that serve customers without mail. Under printAll and pdfAll the customer is already in the
// list, and adding it again would produce the tariff twice.
void TariffEditionPlan::mailFailed(const Customer &customer, PrintOption printOption, PdfOption pdfOption)
{
    if (printOption == PrintOption::printUnique)
        print << customer;
    if (pdfOption == PdfOption::pdfNoEmail)
        pdf << customer;
}

// The state of one run, shared by the callbacks of its steps through a shared_ptr, so it lives as
// long as a pending answer needs it. The options are copies: changing a radio button while the run
// is going does not alter what it does.
struct TariffEditionView::Run
{
    LoadingTicket ticket = 0;
    QList<Customer> selection;
    TariffEditionPlan plan;
    PrintOption print = PrintOption::noPrint;
    PdfOption pdf = PdfOption::noPdf;
    bool mail = false;
    QString format;
    std::optional<QString> printer;
    // Customer id and the message to show for each mail that did not go, in sending order.
    QList<std::pair<qint64, QString>> mailFailures;
    // Used by the print pass and then by the PDF pass, so each clears it before its first
    // customer; otherwise print failures would be reported again as save failures.
    QStringList failedCodes;
    // The mails share the remaining 0.9 equally. With three mails the bar goes from 0.1 to 0.4,
    // 0.7 and 1.0. The print and PDF passes don't use this field but compute their own position
    // from the index.
    double progress = 0.1;
};

// ---- the run ----------------------------------------------------------------

void TariffEditionView::editTariffs()
{
    // The customers are fixed before the question is asked, so the number in the message and the
    // customers handled are the same, whatever is ticked afterwards.
    const QList<Customer> chosen = selection();
    if (chosen.isEmpty() || m_running)
        return;
    QPointer<TariffEditionView> self(this);
    DialogHelper::confirm(this,
                          tx("Do you want to edit tariffs for %1 selected customer(s)?",
                             "Voulez-vous éditer les tarifs pour %1 client(s) sélectionné(s) ?")
                              .arg(chosen.size()),
                          tx("Confirm edition", "Confirmer l'édition"))
        .then(this, [self, chosen](std::optional<bool> answer) {
            // A dialog dismissed without an answer gives an empty optional, which differs from
            // true and so counts as a refusal.
            if (!self || answer != true)
                return;
            // Unlike the customers, the options are read here, once the user has confirmed.
            auto run = std::make_shared<Run>();
            run->selection = chosen;
            run->print = self->m_printOption;
            run->pdf = self->m_pdfOption;
            run->mail = self->m_sendByMail;
            run->format = self->m_format;
            run->printer = self->m_printer;
            // Set before refresh(), which reads it to disable the edit and printer buttons. From
            // here on each way out of the run has to clear it again, or the screen stays locked.
            self->m_running = true;
            self->refresh();
            run->ticket = DialogHelper::showLoadingDialog(self.data(),
                                                          tx("Tariffs edition",
                                                             "Édition des tarifs..."));
            self->runDestinations(run);
        });
}

// First step of the run: makes the plan, after asking the server who has no destination if an
// option depends on it. Both paths then go on to runMail() at index 0.
void TariffEditionView::runDestinations(std::shared_ptr<Run> run)
{
    if (!TariffEditionPlan::needsDestinations(run->print, run->pdf)) {
        run->plan = TariffEditionPlan::make(run->selection, run->print, run->pdf, std::nullopt);
        runMail(run, 0);
        return;
    }
    QPointer<TariffEditionView> self(this);
    CustomerService::getCustomersWithoutDestination(customerIdsOf(run->selection))
        .then(this, [self, run](const ZavoResponseDTO<QList<qint64>> &reply) {
            if (!self)
                return;
            const auto without = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            // Without this list the customers can't be split, so the run ends here before anything
            // is sent, printed or saved. The selection is left alone and the user can start again.
            if (!without) {
                DialogHelper::hideLoadingDialog(run->ticket);
                self->m_running = false;
                self->refresh();
                emit self->runFinished();
                return;
            }
            run->plan = TariffEditionPlan::make(run->selection, run->print, run->pdf, without);
            self->runMail(run, 0);
        });
}

// Sends the mail of one customer and calls itself with the next index from the answer, so one
// request is pending at a time. Past the end it hands over to runMailFailures(); with mailing off
// it goes straight to runPrint().
void TariffEditionView::runMail(std::shared_ptr<Run> run, int index)
{
    if (!run->mail) {
        runPrint(run);
        return;
    }
    const QString message = tx("Sending emails...", "Envoi des emails en cours...");
    if (index == 0)
        DialogHelper::updateLoadingDialog(message, run->progress);
    // An empty mail list ends here at index 0, so the division by the list's size further down is
    // never reached with zero.
    if (index >= run->plan.mail.size()) {
        runMailFailures(run);
        return;
    }
    const Customer customer = run->plan.mail.at(index);
    QPointer<TariffEditionView> self(this);
    MailService::directSendMailWithContext(QStringLiteral("CUSTOMER_TARIFF"),
                                           customer.id,
                                           QMap<QString, QString>{{QStringLiteral("format"), run->format}})
        .then(this, [self, run, index, customer, message](const ZavoResponseDTO<bool> &reply) {
            if (!self)
                return;
            // An answer of false without an error did not send the mail either.
            if (reply.error || !reply.response.value_or(false)) {
                run->mailFailures.append(
                    {customer.id, reply.error ? reply.getErrorMessage() : changeNotMadeText()});
                // The plan may grow here because the print and PDF steps read their lists only
                // after the last mail has been answered. A failed mail therefore still reaches the
                // customer on paper or as a file in the same run.
                run->plan.mailFailed(customer, run->print, run->pdf);
            }
            run->progress += 0.9 / double(run->plan.mail.size());
            DialogHelper::updateLoadingDialog(message, run->progress);
            self->runMail(run, index + 1);
        });
}

// Holds the run until the list of failures has been closed. What the dialog returns is ignored:
// printing follows in any case.
void TariffEditionView::runMailFailures(std::shared_ptr<Run> run)
{
    if (run->mailFailures.isEmpty()) {
        runPrint(run);
        return;
    }
    QPointer<TariffEditionView> self(this);
    showMailFailures(this,
                     tx("Error", "Erreur"),
                     run->mailFailures,
                     QStringLiteral("editionMailFailures"))
        .then(this, [self, run](std::optional<QVariant>) {
            if (self)
                self->runPrint(run);
        });
}

// Decides whether there is anything to print and with what. Each branch leads on to runPdf(),
// directly, after a message, or after the last print, so a print step that can't be done does not
// cost the user the PDFs.
void TariffEditionView::runPrint(std::shared_ptr<Run> run)
{
    if (run->print == PrintOption::noPrint) {
        runPdf(run);
        return;
    }
    QPointer<TariffEditionView> self(this);
    const auto next = [self, run] {
        if (self)
            self->runPdf(run);
    };
    if (run->plan.print.isEmpty()) {
        DialogHelper::information(this,
                                  tx("All tariffs have been send by mail.",
                                     "Tous les tarifs ont été envoyés par email."),
                                  QStringLiteral("Information"))
            .then(this, next);
        return;
    }
    // Also guards runPrintOne(), which dereferences the printer without testing it.
    if (!run->printer) {
        DialogHelper::information(this,
                                  tx("No printer selected", "Aucune imprimante sélectionnée"),
                                  tx("Error", "Erreur"),
                                  Informs::notDone)
            .then(this, next);
        return;
    }
    run->failedCodes.clear();
    DialogHelper::updateLoadingDialog(tx("Printing tariffs...", "Impression des tariffs..."), 0);
    runPrintOne(run, 0);
}

// Fetches and prints the tariff of one customer, then calls itself for the next. A failure is
// noted by customer code and the pass goes on; the codes are shown together at the end, and
// runPdf() starts when that message is closed.
void TariffEditionView::runPrintOne(std::shared_ptr<Run> run, int index)
{
    QPointer<TariffEditionView> self(this);
    const int n = int(run->plan.print.size());
    if (index >= n) {
        const auto next = [self, run] {
            if (self)
                self->runPdf(run);
        };
        if (!run->failedCodes.isEmpty())
            DialogHelper::error(this,
                                tx("Error when printing tariff(s) :\n",
                                   "Erreur lors de l'impression du/des tarifs :\n")
                                    + run->failedCodes.join(QStringLiteral(", ")),
                                tx("Error", "Erreur"))
                .then(this, next);
        else
            DialogHelper::success(this,
                                  tx("Tariff(s) printed successfully.",
                                     "Tarif(s) imprimé(s) avec succès."),
                                  tx("Success", "Succès"))
                .then(this, next);
        return;
    }
    const Customer customer = run->plan.print.at(index);
    // The text counts from one and the bar shows what is already finished: the second of four
    // customers reads 2 / 4 at 0.25.
    DialogHelper::updateLoadingDialog(tx("Printing %1 / %2 (Customer: %3)",
                                         "Impression %1 / %2 (Client: %3)")
                                          .arg(index + 1)
                                          .arg(n)
                                          .arg(customer.code),
                                      double(index) / n);
    // Shared by the three ways a print can fail: no usable file, an exception from print() itself,
    // and a failed future. Each path must call it once and then stop, because it also starts the
    // next customer.
    const auto failed = [self, run, index, customer] {
        if (!self)
            return;
        run->failedCodes << customer.code;
        self->runPrintOne(run, index + 1);
    };
    // Paper always uses the PDF; the format chosen on the screen applies to the mails only.
    PrintService::printCustomerTariff(customer.id, QStringLiteral("PDF"))
        .then(this, [self, run, index, failed](const ZavoResponseDTO<FileResponse> &reply) {
            if (!self)
                return;
            const auto file = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            // An answer without a PDF (an empty file, a proxy's page) is not printed.
            if (!file || !Utils::isPdf(file->content)) {
                failed();
                return;
            }
            PrintJob job;
            job.printerName = *run->printer;
            job.jobName = proposedFileName(file->filename, QStringLiteral("tariff.pdf"));
            job.document = file->content;
            job.pageLayout = PrinterBackend::a4Layout();
            QFuture<void> sent;
            // print() can throw before it returns a future, and onFailed() below would not see
            // that, so both places lead to the same handler.
            try {
                sent = PrinterBackend::instance().print(job);
            } catch (const std::exception &) {
                failed();
                return;
            }
            // The next customer waits for this future, so jobs are handed over one by one in plan
            // order.
            sent.then(self.data(), [self, run, index] {
                    if (self)
                        self->runPrintOne(run, index + 1);
                })
                .onFailed(self.data(), [failed] { failed(); });
        });
}

// Last step with work to do: saves the PDFs if any are due, otherwise closes the run. A plan list
// can be empty even with an option chosen, for instance pdfNoEmail when each customer has a
// destination and no mail failed.
void TariffEditionView::runPdf(std::shared_ptr<Run> run)
{
    if (run->pdf != PdfOption::noPdf && !run->plan.pdf.isEmpty()) {
        run->failedCodes.clear();
        DialogHelper::updateLoadingDialog(tx("Saving PDF tariffs...", "Sauvegarde PDF des tarifs"), 0);
        runPdfOne(run, 0);
        return;
    }
    // After the list of the mails that failed, nothing says every tariff went.
    if (run->print == PrintOption::noPrint && run->mailFailures.isEmpty()) {
        QPointer<TariffEditionView> self(this);
        DialogHelper::information(this,
                                  tx("All tariffs have been send by mail.",
                                     "Tous les tarifs ont été envoyés par email."),
                                  QStringLiteral("Information"))
            .then(this, [self, run] {
                if (self)
                    self->finishRun(run);
            });
        return;
    }
    // Reached with nothing to save when printing was asked for or some mail failed; the user has
    // already had a message from those steps.
    finishRun(run);
}

// Same pattern as runPrintOne(): one customer, then the next from the callback, with the failed
// codes gathered for a single message. finishRun() waits until that message is closed.
void TariffEditionView::runPdfOne(std::shared_ptr<Run> run, int index)
{
    QPointer<TariffEditionView> self(this);
    const int n = int(run->plan.pdf.size());
    if (index >= n) {
        const auto next = [self, run] {
            if (self)
                self->finishRun(run);
        };
        if (!run->failedCodes.isEmpty())
            DialogHelper::error(this,
                                tx("Error when saving tariff(s) :\n",
                                   "Erreur lors de la sauvegarde du/des tarifs :\n")
                                    + run->failedCodes.join(QStringLiteral(", ")),
                                tx("Error", "Erreur"))
                .then(this, next);
        else
            DialogHelper::success(this,
                                  tx("Tariff(s) saved successfully.",
                                     "Tarif(s) sauvergardé(s) avec succès."),
                                  tx("Success", "Succès"))
                .then(this, next);
        return;
    }
    const Customer customer = run->plan.pdf.at(index);
    DialogHelper::updateLoadingDialog(tx("Saving %1 / %2 (Customer: %3)",
                                         "Sauvegarde %1 / %2 (Client: %3)")
                                          .arg(index + 1)
                                          .arg(n)
                                          .arg(customer.code),
                                      double(index) / n);
    // Single exit for one customer. Saved or not, it moves to the next index, so each path below
    // must call it exactly once.
    const auto done = [self, run, index, customer](bool saved) {
        if (!self)
            return;
        if (!saved)
            run->failedCodes << customer.code;
        self->runPdfOne(run, index + 1);
    };
    PrintService::printCustomerTariff(customer.id, QStringLiteral("PDF"))
        .then(this, [self, done, customer](const ZavoResponseDTO<FileResponse> &reply) {
            if (!self)
                return;
            const auto file = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            if (!file || file->content.isEmpty()) {
                done(false);
                return;
            }
            // The server's name may not choose the folder: only its last part is proposed.
            Utils::saveFileOnDesktop(self.data(),
                                     file->content,
                                     proposedFileName(file->filename, QStringLiteral("tariff.pdf")))
                .then(self.data(), [done](bool saved) { done(saved); })
                .onFailed(self.data(), [done, customer](const std::exception &error) {
                    // An exception during saving is logged with its detail, while the user sees
                    // only the customer code in the final message.
                    qDebug().noquote() << "Error saving tariff PDF " << customer.id << "-"
                                       << customer.code << ": " << error.what();
                    done(false);
                });
        });
}

// Gives the screen back. m_running is cleared before refresh() so that the buttons are enabled
// again, and the signal comes last so that its receivers find the view idle.
void TariffEditionView::finishRun(std::shared_ptr<Run> run)
{
    DialogHelper::hideLoadingDialog(run->ticket);
    m_running = false;
    refresh();
    emit runFinished();
}

void TariffEditionView::failRun(std::shared_ptr<Run> run, const QString &error)
{
    DialogHelper::error(this,
                        tx("An error has occurred.", "Une erreur est survenue.") + error,
                        tx("Error", "Erreur"));
    finishRun(run);
}

} // namespace zavo
