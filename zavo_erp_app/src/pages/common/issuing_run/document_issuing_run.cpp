/*
 * Carries a bulk issuing run from the first checks to the closing message: confirm, prepare, split
 * by recipient, mail, print, save PDFs. The state goes from idle to running to finished, and
 * reset() is needed before the next run. A launched run keeps its options, lists and failures in
 * one shared Execution, which asynchronous callbacks pass from step to step while the documents
 * are handled one after another. A document that cannot be mailed, printed or saved is recorded
 * and the run goes on, whereas an exception thrown by a guarded step goes to fail(). finish()
 * closes the progress box and delivers the result.
 */
#include "pages/common/issuing_run/document_issuing_run.h"

#include "extensions/zavo_exception_extension.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_metrics.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/common/mail_failures_dialog.h"
#include "printing/printer_backend.h"
#include "services/mail/mail_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QPromise>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace issuing_run_detail {

// Calls `done` once with the future's value (none when it failed or was
// cancelled) and the error's text; `done` never sees an exception.
template<class T, class F>
void whenDone(QObject *context, QFuture<T> future, F done)
{
    // Shared by both continuations below. Qt skips a then() continuation when the future was
    // simply cancelled, so onCanceled has to answer in that case, and the flag keeps done from
    // being called a second time.
    auto called = std::make_shared<bool>(false);
    future
        .then(context,
              [done, called](QFuture<T> finished) {
                  *called = true;
                  std::optional<T> value;
                  QString error;
                  try {
                      // result() needs a stored value, so a future that finished without one
                      // leaves the optional empty instead of being read.
                      if (!finished.isCanceled() && finished.resultCount() > 0)
                          value = finished.result();
                  } catch (...) {
                      error = ZavoExceptionExtension::textOf(std::current_exception());
                  }
                  done(value, error);
              })
        .onCanceled(context, [done, called] {
            if (!*called)
                done(std::optional<T>(), QString());
        });
}

// The counterpart of whenDone for a future that carries no value: done receives true only when the
// future ended without an exception and without being cancelled.
template<class F>
void whenSent(QObject *context, QFuture<void> future, F done)
{
    auto called = std::make_shared<bool>(false);
    future
        .then(context,
              [done, called](QFuture<void> finished) {
                  *called = true;
                  try {
                      // The future has already finished, so this does not wait; it is called
                      // because it rethrows an exception stored in the future.
                      finished.waitForFinished();
                  } catch (...) {
                      done(false, ZavoExceptionExtension::textOf(std::current_exception()));
                      return;
                  }
                  done(!finished.isCanceled(), QString());
              })
        .onCanceled(context, [done, called] {
            if (!*called)
                done(false, QString());
        });
}

QObject *guardOf(QWidget *context)
{
    // Continuations need a QObject to run on. Without a widget the application object takes that
    // role, so a run with a null context still gets its answers.
    return context ? static_cast<QObject *>(context) : QCoreApplication::instance();
}

template<class T>
QFuture<T> readyFuture(const T &value)
{
    return QtFuture::makeReadyFuture(value);
}

QList<qint64> idsOf(const QList<IssuingDocument> &documents)
{
    QList<qint64> ids;
    ids.reserve(documents.size());
    for (const IssuingDocument &document : documents)
        ids << document.id;
    return ids;
}

} // namespace issuing_run_detail

using namespace issuing_run_detail;
using Print = IssuingRunOptions::Print;
using Pdf = IssuingRunOptions::Pdf;

// ---- texts ---------------------------------------------------------------------

IssuingRunTexts IssuingRunTexts::deliveryNotes()
{
    // Plain strings are fetched here, once, while the lambdas call tx each time a message is
    // needed because they depend on a count, a label or a list of failures.
    IssuingRunTexts t;
    t.emptySelectionTitle = tx("No selection", "Aucune sélection");
    t.emptySelectionMessage = tx("No order selected.", "Aucune commande sélectionnée.");
    t.noPrinterTitle = tx("Printer", "Imprimante");
    t.noPrinterMessage = tx("No printer selected", "Aucune imprimante sélectionnée");
    t.confirmTitle = tx("Confirm issuance", "Confirmer l'émission");
    t.confirmMessage = [](int n) {
        return tx("Do you want to issue the delivery notes for %1 selected order(s)?",
                  "Voulez-vous émettre les bons de livraison pour %1 commande(s) sélectionnée(s) ?")
            .arg(n);
    };
    t.processing = tx("Processing delivery notes...", "Traitement des bons de livraison...");
    t.mailing = tx("Sending emails...", "Envoi des emails en cours...");
    t.errorTitle = tx("Error", "Erreur");
    t.allMailed = tx("All delivery notes have been sent by email.",
                     "Tous les bons de livraison ont été envoyés par email.");
    t.processed = [](int n) {
        return tx("%1 delivery note(s) processed successfully.",
                  "%1 bon(s) de livraison traité(s) avec succès.")
            .arg(n);
    };
    t.successTitle = tx("Success", "Succès");
    t.unexpectedError = tx("An error has occurred.", "Une erreur est survenue.");
    t.pdfSaving = tx("Saving delivery note PDFs...", "Sauvegarde des bons de livraison PDF...");
    // The label is filled in last, so a percent sign followed by a digit inside it is not taken
    // for a placeholder. Position 2 of 5 with label A7 gives "Saving PDF 2 / 5 (A7)".
    t.pdfProgress = [](int position, int count, const QString &label) {
        return tx("Saving PDF %1 / %2 (%3)", "Sauvegarde PDF %1 / %2 (%3)")
            .arg(position)
            .arg(count)
            .arg(label);
    };
    t.pdfFailed = [](const QStringList &failed, const QList<IssuingDocument> &) {
        return tx("PDF saving failed for: ", "Échec de la sauvegarde PDF pour : ")
               + failed.join(QStringLiteral(", "));
    };
    t.pdfSaved = [](const QList<IssuingDocument> &) {
        return tx("PDF(s) saved.", "PDF sauvegardé(s).");
    };
    t.printing = tx("Printing delivery notes...", "Impression des bons de livraison...");
    t.printProgress = [](int position, int count, const QString &label) {
        return tx("Printing %1 / %2 (%3)", "Impression %1 / %2 (%3)")
            .arg(position)
            .arg(count)
            .arg(label);
    };
    t.printFailed = [](const QStringList &failed, const QList<IssuingDocument> &) {
        return tx("Printing failed for: ", "Échec de l'impression pour : ")
               + failed.join(QStringLiteral(", "));
    };
    t.printed = [](const QList<IssuingDocument> &) {
        return tx("Printing completed.", "Impression terminée.");
    };
    t.partialTitle = tx("Partially successful", "Partiellement réussi");
    t.completed = tx("Completed", "Terminé");
    t.pdfSaveErrorLog = [](const IssuingDocument &document, const QString &error) {
        return QStringLiteral("Error saving delivery note PDF %1: %2").arg(document.id).arg(error);
    };
    return t;
}

// ---- one run -------------------------------------------------------------------

struct DocumentIssuingRun::Execution
{
    // The screen may be closed while the run waits for an answer; the pointer then turns null and
    // later steps pass on a null context.
    QPointer<QWidget> context;
    // Held by value, because the steps run long after the caller's arguments have gone out of
    // scope.
    IssuingRunMember member;
    IssuingRunOptions options;
    LoadingTicket ticket = 0;
    bool loadingOpen = false;
    // Set once the result has been delivered. fail() and finish() return at once when it is set,
    // so the promise is not answered twice.
    bool done = false;
    IssuingRunResult result;
    // The documents to mail. The print and PDF lists sit in the result instead, so the caller can
    // read them after the run.
    QList<IssuingDocument> mailList;
    // Used when progress is shown per document: it starts at 0.1 and the remaining 0.9 is shared
    // out among the mails.
    double mailProgress = 0.1;
    QPromise<IssuingRunResult> promise;

    void closeLoading()
    {
        if (!loadingOpen)
            return;
        // Cleared before the box is hidden, so finish(), the run's destructor and this struct's
        // destructor can each call closeLoading while the ticket is released once.
        loadingOpen = false;
        DialogHelper::hideLoadingDialog(ticket);
    }
    ~Execution() { closeLoading(); }
};

DocumentIssuingRun::DocumentIssuingRun(QObject *parent)
    : QObject(parent)
{
}

DocumentIssuingRun::~DocumentIssuingRun()
{
    // A screen closed in the middle of a run takes its progress with it.
    if (m_current) {
        m_current->closeLoading();
        // Whoever waits on the future still gets what was gathered so far, with completed not set.
        // Marking the run done first turns a late finish() or fail() into a no-op.
        if (!m_current->done) {
            m_current->done = true;
            m_current->promise.addResult(m_current->result);
            m_current->promise.finish();
        }
    }
}

void DocumentIssuingRun::setState(State state)
{
    if (m_state == state)
        return;
    // Stored before the signal goes out, so a slot that reads the state sees the new value.
    // Setting the current state again emits nothing.
    m_state = state;
    emit stateChanged(state);
}

void DocumentIssuingRun::reset()
{
    // Has no effect while a run is under way, so a caller cannot make the object accept a second
    // run in the middle of the first.
    if (m_state == State::finished)
        setState(State::idle);
}

QFuture<IssuingRunResult> DocumentIssuingRun::refused()
{
    // Answers at once with a default result and leaves the state alone, since it belongs to the
    // run already in progress or not yet reset.
    return readyFuture(IssuingRunResult{});
}

QFuture<IssuingRunResult> DocumentIssuingRun::start(QWidget *context,
                                                    const IssuingRunMember &member,
                                                    const QList<IssuingDocument> &selection,
                                                    const IssuingRunOptions &options)
{
    if (m_state != State::idle)
        return refused();
    // Busy from the first press: a second press during the dialogs is refused.
    setState(State::running);
    const IssuingRunTexts &t = member.texts;
    // Ends a run that never launched: once the message is closed, or its future is cancelled, the
    // state becomes finished and a default result goes out. The caller still has to call reset()
    // before the next start.
    const auto stopWith = [this](QFuture<void> shown) {
        auto held = std::make_shared<QPromise<IssuingRunResult>>();
        held->start();
        QFuture<IssuingRunResult> out = held->future();
        const auto end = [this, held] {
            setState(State::finished);
            held->addResult(IssuingRunResult{});
            held->finish();
        };
        shown.then(this, end).onCanceled(this, end);
        return out;
    };
    // The checks go from the selection to the member's own startCheck to the printer, and the
    // first that fails shows its message and stops. They come before the confirmation, so the user
    // is not asked to confirm a run that cannot begin.
    if (selection.isEmpty())
        return stopWith(
            t.emptySelectionIsInformation
                ? DialogHelper::information(context,
                                            t.emptySelectionMessage,
                                            t.emptySelectionTitle,
                                            Informs::notDone)
                : DialogHelper::warning(context, t.emptySelectionMessage, t.emptySelectionTitle));
    if (member.startCheck)
        if (const auto refusal = member.startCheck())
            return stopWith(DialogHelper::information(context,
                                                      *refusal,
                                                      QStringLiteral("Information"),
                                                      Informs::notDone));
    // A printer is required as soon as a print mode is chosen, even if it later turns out that
    // each document could be mailed; that is not known until the mails have been sent.
    if (options.print != Print::noPrint && !options.printer)
        return stopWith(DialogHelper::warning(context, t.noPrinterMessage, t.noPrinterTitle));

    auto promise = std::make_shared<QPromise<IssuingRunResult>>();
    promise->start();
    QFuture<IssuingRunResult> out = promise->future();
    // The confirmation leaves time for the screen to be closed, so the widget is tracked rather
    // than kept as a plain pointer.
    QPointer<QWidget> guard(context);
    const auto declined = [this, promise] {
        setState(State::finished);
        promise->addResult(IssuingRunResult{});
        promise->finish();
    };
    DialogHelper::confirm(context, t.confirmMessage(int(selection.size())), t.confirmTitle)
        .then(this,
              [this, promise, guard, member, selection, options, declined](std::optional<bool> answer) {
                  // The answer is optional: a dialog that closed without a choice counts as a
                  // refusal, just like an explicit no.
                  if (answer != true) {
                      declined();
                      return;
                  }
                  // Calls launch() and not run(), because the state is already running here and
                  // run() would refuse.
                  launch(guard.data(), member, selection, options)
                      .then(this, [promise](const IssuingRunResult &result) {
                          promise->addResult(result);
                          promise->finish();
                      });
              })
        .onCanceled(this, declined);
    return out;
}

QFuture<IssuingRunResult> DocumentIssuingRun::run(QWidget *context,
                                                  const IssuingRunMember &member,
                                                  const QList<IssuingDocument> &selection,
                                                  const IssuingRunOptions &options)
{
    // Skips the selection, startCheck, printer and confirmation steps of start(), so the caller
    // answers for those. printStep copes with a missing printer for this reason.
    if (m_state != State::idle)
        return refused();
    return launch(context, member, selection, options);
}

QFuture<IssuingRunResult> DocumentIssuingRun::launch(QWidget *context,
                                                     const IssuingRunMember &member,
                                                     const QList<IssuingDocument> &selection,
                                                     const IssuingRunOptions &options)
{
    setState(State::running);
    auto run = std::make_shared<Execution>();
    run->context = context;
    run->member = member;
    run->options = options;
    // Set here and nowhere else in the run, which lets a caller tell a launched run from one that
    // was refused, stopped by a check or declined.
    run->result.started = true;
    run->result.documents = selection;
    run->promise.start();
    // Lets the destructor find the run and settle it; the callbacks hold their own shared pointers
    // to the same Execution.
    m_current = run;
    QFuture<IssuingRunResult> out = run->promise.future();
    begin(run);
    return out;
}

void DocumentIssuingRun::guarded(const std::shared_ptr<Execution> &run,
                                 const std::function<void()> &step)
{
    // Covers what a step throws directly. Steps are entered from timers and future callbacks,
    // where no caller could catch the exception and the run would stay in the running state. Work
    // that ends later reports through whenDone instead.
    try {
        step();
    } catch (...) {
        fail(run, ZavoExceptionExtension::textOf(std::current_exception()));
    }
}

void DocumentIssuingRun::begin(std::shared_ptr<Execution> run)
{
    // The ticket is kept with the run so that closeLoading hides the box this run opened.
    run->ticket = DialogHelper::showLoadingDialog(run->context, run->member.texts.processing);
    run->loadingOpen = true;
    guarded(run, [this, run] {
        if (!run->member.prepare) {
            afterPrepare(run);
            return;
        }
        whenDone(this,
                 run->member.prepare(run->context, run->result.documents),
                 [this, run](const std::optional<std::optional<QList<IssuingDocument>>> &prepared,
                             const QString &error) {
                     if (!error.isEmpty())
                         return fail(run, error);
                     // Two levels can be empty: the outer one when the future gave no value, the
                     // inner one when prepare itself returned no list. Both end the run quietly,
                     // without a summary and without completed being set.
                     if (!prepared || !*prepared)
                         return finish(run);
                     // The prepared list replaces the selection, so it may be shorter or hold
                     // other documents. The later steps and the count in the final message use
                     // this list.
                     run->result.documents = **prepared;
                     guarded(run, [this, run] { afterPrepare(run); });
                 });
    });
}

void DocumentIssuingRun::afterPrepare(std::shared_ptr<Execution> run)
{
    const QList<IssuingDocument> &selection = run->result.documents;
    // All three lists start out complete; queryRecipients narrows them when the options ask for a
    // split by recipient.
    run->mailList = selection;
    run->result.printList = selection;
    run->result.pdfList = selection;
    queryRecipients(run);
}

void DocumentIssuingRun::queryRecipients(std::shared_ptr<Execution> run)
{
    // With mailing off no document is mailed: "only those without a recipient"
    // then means every document, and nobody is told they were mailed.
    const bool needed = run->options.sendMail
                        && (run->options.print == Print::printUnique
                            || run->options.pdf == Pdf::pdfNoEmail);
    const auto apply = [this, run, needed](const QList<qint64> &without) {
        const QList<IssuingDocument> &selection = run->result.documents;
        QList<IssuingDocument> with, alone;
        for (const IssuingDocument &document : selection)
            (without.contains(document.id) ? alone : with) << document;
        if (needed) {
            run->mailList = with;
            if (run->options.print == Print::printUnique)
                run->result.printList = alone;
            if (run->options.pdf == Pdf::pdfNoEmail)
                run->result.pdfList = alone;
        }
        guarded(run, [this, run] { mailNext(run, 0); });
    };
    if (!needed) {
        apply({});
        return;
    }
    // Without a query of its own, the member relies on the hasRecipient flag already stored in
    // each document, and no request is made.
    if (!run->member.recipientQuery) {
        QList<qint64> without;
        for (const IssuingDocument &document : run->result.documents)
            if (!document.hasRecipient)
                without << document.id;
        apply(without);
        return;
    }
    whenDone(this,
             run->member.recipientQuery(idsOf(run->result.documents)),
             [this, run, apply](const std::optional<std::optional<QList<qint64>>> &answer,
                                const QString &error) {
                 if (!error.isEmpty())
                     return fail(run, error);
                 // A failed query has been notified: nothing is sent, no summary.
                 if (!answer || !*answer)
                     return finish(run);
                 apply(**answer);
             });
}

void DocumentIssuingRun::mailNext(std::shared_ptr<Execution> run, int index)
{
    // Also the way through when mailing is off: the lists are untouched and the run goes straight
    // to printing.
    if (!run->options.sendMail) {
        printStep(run);
        return;
    }
    const IssuingRunTexts &t = run->member.texts;
    const int n = int(run->mailList.size());
    // Done before the end check, so the text changes even when the list is empty. A member without
    // per-document progress gets a fixed 0.5 for the whole mailing step.
    if (index == 0)
        DialogHelper::updateLoadingDialog(t.mailing,
                                          run->member.mailProgressPerDocument ? 0.1 : 0.5);
    if (index >= n) {
        showMailFailures(run);
        return;
    }
    const IssuingDocument document = run->mailList.at(index);
    // A member may send the mail its own way; otherwise the shared mail service is given the
    // member's template and parameters. An exception thrown here is caught by the guarded call
    // that entered this step.
    QFuture<ZavoResponseDTO<bool>> sent
        = run->member.sendMail ? run->member.sendMail(document)
                               : MailService::directSendMailWithContext(run->member.mailTemplate,
                                                                        document.id,
                                                                        run->member.mailParameters);
    whenDone(this,
             sent,
             [this, run, index, n, document](const std::optional<ZavoResponseDTO<bool>> &reply,
                                             const QString &error) {
                 // An answer of false without an error did not send the mail either.
                 const bool notSent = reply && !reply->error && error.isEmpty()
                                      && !reply->response.value_or(false);
                 if (!reply || reply->error || !error.isEmpty() || notSent) {
                     // A reply of false has no error message of its own, so a standard text stands
                     // in. Otherwise the text comes from the reply, or from the failed call when
                     // there is no reply.
                     const QString text = notSent ? changeNotMadeText()
                                                  : reply ? reply->getErrorMessage() : error;
                     run->result.mailFailures.append({document.id, text});
                     // A document that could not be mailed falls back to paper: if 2 is waiting to
                     // be printed and the mail for 3 fails, the list becomes 2 and 3. In the other
                     // print modes the list already holds every document, so adding it there would
                     // print it twice.
                     if (run->options.print == Print::printUnique)
                         run->result.printList << document;
                     if (run->options.pdf == Pdf::pdfNoEmail)
                         run->result.pdfList << document;
                 } else {
                     run->result.mailed << document.id;
                 }
                 if (run->member.mailProgressPerDocument) {
                     // With three mails the bar goes 0.1, 0.4, 0.7, 1.0. The cap below absorbs
                     // rounding that could push the sum just above 1.
                     run->mailProgress += 0.9 / double(n);
                     DialogHelper::updateLoadingProgress(qMin(1.0, run->mailProgress));
                 }
                 // Going through the event loop lets the current callback return first, so the
                 // call stack does not grow with the number of documents. The timer is bound to
                 // this object and does not fire once it is destroyed.
                 QTimer::singleShot(0, this, [this, run, index] {
                     guarded(run, [this, run, index] { mailNext(run, index + 1); });
                 });
             });
}

void DocumentIssuingRun::showMailFailures(std::shared_ptr<Execution> run)
{
    if (run->result.mailFailures.isEmpty()) {
        printStep(run);
        return;
    }
    // The zavo:: prefix is needed because this method hides the free function of the same name.
    // Closing the dialog in whatever way leads on to printing, as the failed documents have
    // already joined the lists they need.
    whenDone(this,
             zavo::showMailFailures(run->context,
                                    run->member.texts.errorTitle,
                                    run->result.mailFailures,
                                    QStringLiteral("issuingMailFailures")),
             [this, run](const auto &, const QString &) {
                 guarded(run, [this, run] { printStep(run); });
             });
}

void DocumentIssuingRun::printStep(std::shared_ptr<Execution> run)
{
    if (run->options.print == Print::noPrint) {
        pdfStep(run);
        return;
    }
    // With printUnique the list is empty when each document had a recipient and no mail failed, so
    // there is nothing to put on paper and the user is told so.
    if (run->result.printList.isEmpty()) {
        whenDone(this,
                 DialogHelper::information(run->context,
                                           run->member.texts.allMailed,
                                           QStringLiteral("Information"))
                     .then([] { return true; }),
                 [this, run](const auto &, const QString &) {
                     guarded(run, [this, run] { pdfStep(run); });
                 });
        return;
    }
    // start() has already refused this case, but run() makes no such check, and printNext
    // dereferences the printer.
    if (!run->options.printer) {
        pdfStep(run);
        return;
    }
    DialogHelper::updateLoadingDialog(run->member.texts.printing, 0.0);
    printNext(run, 0);
}

void DocumentIssuingRun::printNext(std::shared_ptr<Execution> run, int index)
{
    const IssuingRunTexts &t = run->member.texts;
    const QList<IssuingDocument> &list = run->result.printList;
    const int n = int(list.size());
    // One message closes the whole print step: success when no failure was recorded, otherwise a
    // warning naming the failed ones. Either way the PDF step follows.
    if (index >= n) {
        QFuture<void> shown
            = run->result.printFailures.isEmpty()
                  ? DialogHelper::success(run->context, t.printed(list), t.successTitle)
                  : DialogHelper::warning(run->context,
                                          t.printFailed(run->result.printFailures, list),
                                          t.partialTitle);
        whenDone(this, shown.then([] { return true; }), [this, run](const auto &, const QString &) {
            guarded(run, [this, run] { pdfStep(run); });
        });
        return;
    }
    const IssuingDocument document = list.at(index);
    // The text counts from 1 while the bar shows what is already done: the second of four reads 2
    // / 4 with the bar at 0.25.
    DialogHelper::updateLoadingDialog(t.printProgress(index + 1, n, document.label),
                                      double(index) / n);
    const QString printer = *run->options.printer;
    const auto next = [this, run, index] {
        QTimer::singleShot(0, this, [this, run, index] {
            guarded(run, [this, run, index] { printNext(run, index + 1); });
        });
    };
    QFuture<bool> printed;
    // fetchFile and printFile may throw before they return a future. Catching it here keeps the
    // failure to this one document, where the surrounding guarded call would end the run.
    try {
        printed = printFile(run->context,
                            run->member.fetchFile(document),
                            printer,
                            run->member.defaultFileName);
    } catch (...) {
        printed = readyFuture(false); // this document is not printed; the others go on
    }
    whenDone(this,
             printed,
             [this, run, document, printer, next](const std::optional<bool> &printed, const QString &) {
                 // A missing value and an explicit false are treated alike: the label is recorded
                 // and the next document follows.
                 if (printed != true)
                     run->result.printFailures << document.label;
                 // afterPrint is optional and is called just for a document that did print.
                 if (printed != true || !run->member.afterPrint) {
                     next();
                     return;
                 }
                 guarded(run, [this, run, document, printer, next] {
                     whenDone(this,
                              run->member.afterPrint(run->context, document, printer),
                              [run, next](const std::optional<QStringList> &failed, const QString &) {
                                  // afterPrint may report several names for one document, so the
                                  // failure list can be longer than the number of documents. If
                                  // its future gives no value, nothing is added and the run goes
                                  // on; if the call itself throws, guarded ends the run.
                                  if (failed)
                                      run->result.printFailures << *failed;
                                  next();
                              });
                 });
             });
}

void DocumentIssuingRun::pdfStep(std::shared_ptr<Execution> run)
{
    // Reached after printing, whether or not it took place. The list can be empty under pdfNoEmail
    // when no document is left without a mail.
    if (run->options.pdf != Pdf::noPdf && !run->result.pdfList.isEmpty()) {
        DialogHelper::updateLoadingDialog(run->member.texts.pdfSaving, 0.0);
        pdfNext(run, 0);
        return;
    }
    const IssuingRunTexts &t = run->member.texts;
    // Some members word the processed message as if each mail had gone out, so it is held back
    // once a mail failed; the failure dialog has already told the user.
    const bool mailsFailed = t.processedSaysAllMailed && !run->result.mailFailures.isEmpty();
    // A print mode has its own closing message, so the general one would be a second dialog for
    // the same run.
    if (run->options.print != Print::noPrint || mailsFailed) {
        // Here completed means that the run went through its steps, not that each document
        // succeeded; the failure lists tell that.
        run->result.completed = true;
        finish(run);
        return;
    }
    whenDone(this,
             DialogHelper::success(run->context,
                                   t.processed(int(run->result.documents.size())),
                                   t.successTitle)
                 .then([] { return true; }),
             [this, run](const auto &, const QString &) {
                 run->result.completed = true;
                 finish(run);
             });
}

void DocumentIssuingRun::pdfNext(std::shared_ptr<Execution> run, int index)
{
    const IssuingRunTexts &t = run->member.texts;
    const QList<IssuingDocument> &list = run->result.pdfList;
    const int n = int(list.size());
    // This message is the last of the run, so closing it sets completed and ends the run.
    if (index >= n) {
        QFuture<void> shown
            = run->result.pdfFailures.isEmpty()
                  ? DialogHelper::success(run->context, t.pdfSaved(list), t.successTitle)
                  : DialogHelper::warning(run->context,
                                          t.pdfFailed(run->result.pdfFailures, list),
                                          t.partialTitle);
        whenDone(this, shown.then([] { return true; }), [this, run](const auto &, const QString &) {
            run->result.completed = true;
            finish(run);
        });
        return;
    }
    const IssuingDocument document = list.at(index);
    DialogHelper::updateLoadingDialog(t.pdfProgress(index + 1, n, document.label),
                                      double(index) / n);
    // Works like the step in printNext: one document at a time, with a return to the event loop in
    // between.
    const auto next = [this, run, index] {
        QTimer::singleShot(0, this, [this, run, index] {
            guarded(run, [this, run, index] { pdfNext(run, index + 1); });
        });
    };
    QFuture<bool> saved;
    try {
        saved = saveFile(run->context, run->member.fetchFile(document), run->member.defaultFileName);
    } catch (...) {
        const QString error = ZavoExceptionExtension::textOf(std::current_exception());
        // The log text is optional in the member's texts, so it is tested before it is called.
        if (t.pdfSaveErrorLog)
            qDebug().noquote() << t.pdfSaveErrorLog(document, error);
        // Turned into an ordinary false, so the callback below is the single place that records
        // the failure and moves on.
        saved = readyFuture(false);
    }
    whenDone(this,
             saved,
             [this, run, document, next](const std::optional<bool> &written, const QString &error) {
                 if (!error.isEmpty() && run->member.texts.pdfSaveErrorLog)
                     qDebug().noquote() << run->member.texts.pdfSaveErrorLog(document, error);
                 if (written != true)
                     run->result.pdfFailures << document.label;
                 // As with printing, the follow-up is optional and runs after a successful save;
                 // the names it returns are added to the PDF failures.
                 if (written != true || !run->member.afterSave) {
                     next();
                     return;
                 }
                 guarded(run, [this, run, document, next] {
                     whenDone(this,
                              run->member.afterSave(run->context, document),
                              [run, next](const std::optional<QStringList> &failed, const QString &) {
                                  if (failed)
                                      run->result.pdfFailures << *failed;
                                  next();
                              });
                 });
             });
}

void DocumentIssuingRun::fail(std::shared_ptr<Execution> run, const QString &error)
{
    if (run->done)
        return;
    // Stored before the dialog opens, so the result carries the error even if the object is
    // destroyed while the dialog is on screen.
    run->result.error = error;
    const IssuingRunTexts &t = run->member.texts;
    // The run stays in the running state until the dialog is closed; finish() then delivers the
    // result with the error in it and completed not set.
    whenDone(this,
             DialogHelper::error(run->context, t.unexpectedError + error, t.errorTitle)
                 .then([] { return true; }),
             [this, run](const auto &, const QString &) { finish(run); });
}

void DocumentIssuingRun::finish(std::shared_ptr<Execution> run)
{
    if (run->done)
        return;
    // Set first, because the calls below can reach other code, and a repeated finish() must not
    // add a second result.
    run->done = true;
    if (run->loadingOpen)
        DialogHelper::updateLoadingDialog(run->member.texts.completed, 1.0);
    run->closeLoading();
    // Compared before clearing, so that finishing this run cannot drop a different one stored
    // there.
    if (m_current == run)
        m_current.reset();
    // The state changes before the result goes out. Code waiting on the future usually calls
    // reset(), which acts on finished alone, so the other order could leave the object unable to
    // start again.
    setState(State::finished);
    run->promise.addResult(run->result);
    run->promise.finish();
}

// ---- one document --------------------------------------------------------------

QString DocumentIssuingRun::fileNameOf(const QString &serverName, const QString &fallback)
{
    QString name = serverName;
    // Both kinds of separator are reduced to one, then the part after the last is kept, so folders
    // in the server's name are dropped: "out\A7.pdf" becomes "A7.pdf" and "../A7.pdf" does too.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1).trimmed();
    // A name ending in a separator leaves nothing, and the two dot names stand for folders, so
    // each of these gives way to the fallback.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return fallback;
    return name;
}

QFuture<bool> DocumentIssuingRun::printFile(QWidget *context,
                                            QFuture<ZavoResponseDTO<FileResponse>> file,
                                            const QString &printer,
                                            const QString &defaultFileName)
{
    // Held by a shared pointer because the callbacks are copied and several paths can answer; each
    // path returns right after answering, so the promise is completed once.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> out = promise->future();
    const auto answer = [promise](bool printed) {
        promise->addResult(printed);
        promise->finish();
    };
    QPointer<QWidget> guard(context);
    // Two references to the same widget with different uses: guard turns null when it closes,
    // while owner is the object the callbacks are bound to and is the application when there is no
    // widget.
    QObject *owner = guardOf(context);
    whenDone(owner,
             file,
             [guard, owner, printer, defaultFileName, answer](
                 const std::optional<ZavoResponseDTO<FileResponse>> &reply, const QString &) {
                 if (!reply)
                     return answer(false);
                 const auto read
                     = ApiHelpers::readResponse(*reply, guard.data(), false, true).result();
                 // An answer without a PDF (an empty file, a proxy's page) is not printed.
                 if (!read || !Utils::isPdf(read->content))
                     return answer(false);
                 PrintJob job;
                 job.printerName = printer;
                 job.jobName = fileNameOf(read->filename, defaultFileName);
                 job.document = read->content;
                 job.pageLayout = PrinterBackend::a4Layout();
                 QFuture<void> sent;
                 // print may refuse by throwing at once or later through its future. Both come out
                 // as false, so the caller has a single case to handle.
                 try {
                     sent = PrinterBackend::instance().print(job);
                 } catch (...) {
                     return answer(false);
                 }
                 // The backend's own answer decides: a refused job is not printed.
                 whenSent(owner, sent, [answer](bool printed, const QString &) { answer(printed); });
             });
    return out;
}

QFuture<bool> DocumentIssuingRun::saveFile(QWidget *context,
                                           QFuture<ZavoResponseDTO<FileResponse>> file,
                                           const QString &defaultFileName)
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> out = promise->future();
    // Reports false for each kind of failure, whether the download, the reading of the answer or
    // the writing went wrong; the caller just records the document's label.
    const auto answer = [promise](bool saved) {
        promise->addResult(saved);
        promise->finish();
    };
    QPointer<QWidget> guard(context);
    QObject *owner = guardOf(context);
    whenDone(owner,
             file,
             [guard, owner, defaultFileName, answer](
                 const std::optional<ZavoResponseDTO<FileResponse>> &reply, const QString &) {
                 if (!reply)
                     return answer(false);
                 const auto read
                     = ApiHelpers::readResponse(*reply, guard.data(), false, true).result();
                 // An answer without content is treated as a failed save, so no empty file is
                 // written for it.
                 if (!read || read->content.isEmpty())
                     return answer(false);
                 QFuture<bool> written;
                 try {
                     // The name is cut down by fileNameOf first, so the server's answer supplies a
                     // file name and not a folder.
                     written = Utils::saveFileOnDesktop(guard.data(),
                                                        read->content,
                                                        fileNameOf(read->filename, defaultFileName));
                 } catch (...) {
                     return answer(false);
                 }
                 whenDone(owner, written, [answer](const std::optional<bool> &saved, const QString &) {
                     // No value, as after a cancelled write, counts as not saved, the same as
                     // false.
                     answer(saved == true);
                 });
             });
    return out;
}

} // namespace zavo

#include "moc_document_issuing_run.cpp"
