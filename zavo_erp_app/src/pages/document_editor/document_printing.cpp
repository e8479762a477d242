/*
 * Turns a file request into a printed or previewed document through a chain of futures.
 * printFile() gets the file from fetchFile(), then either sends the copies one after another or
 * opens the preview, and ends with the reload; previewFile() stops at the preview. The steps run
 * on the application object, so the chain goes on after the page is closed, and a QPointer to the
 * page decides what may still be shown. Refused jobs and failed reloads are absorbed on the way,
 * so they do not break the chain.
 */
#include "pages/document_editor/document_printing.h"

#include "extensions/zavo_exception_extension.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/print_provider.h"
#include "printing/printer_backend.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace zavo {

namespace documentprinting {

// Gives a branch with nothing to wait for the same return type as the asynchronous ones, which
// lets a continuation return either and be unwrapped.
QFuture<void> done()
{
    return QtFuture::makeReadyFuture();
}

// Answers arrive after the page may have gone: they are applied on the
// application object, and whatever needs the page checks its guard.
QObject *lifetime()
{
    return QCoreApplication::instance();
}

// The reload, when there is one; a failed reload ends the print all the same.
QFuture<void> reloadAfter(const DocumentPrinting::Reload &reload)
{
    if (!reload)
        return done();
    QFuture<void> reloaded;
    // A reload can fail in two ways: by throwing before it returns a future, caught here, or
    // through the future itself, absorbed by the continuation below.
    try {
        reloaded = reload();
    } catch (...) {
        return done();
    }
    // A continuation that takes the QFuture itself also runs when that future failed. The
    // exception is not read, so it goes no further.
    return reloaded.then(lifetime(), [](QFuture<void>) {});
}

// Sends copy `index` and the ones after it, each once the previous job has
// been handed to the system. A refused job stops the run and is reported.
QFuture<void> sendCopies(QPointer<QWidget> guard,
                         std::shared_ptr<const PrintJob> job,
                         int index,
                         int copies)
{
    // Copies are counted from 1: with copies = 3, jobs 1, 2 and 3 are sent and the call with index
    // 4 ends the run. A count of 0 sends nothing.
    if (index > copies)
        return done();
    // The guard is tested when a failure is reported, not when the copy is sent, since the page
    // may close in between. The log line is written either way.
    const auto report = [guard](const QString &error) {
        qDebug().noquote() << QStringLiteral("[DocumentPrinting] échec impression: ") + error;
        if (guard)
            DialogHelper::showNotification(guard,
                                           tx("Printing failed", "Échec de l'impression"),
                                           ToastKind::error,
                                           error);
    };
    QFuture<void> sent;
    // print() may throw before there is a future to attach to, so this failure needs its own
    // report besides the one in the continuation.
    try {
        sent = PrinterBackend::instance().print(*job);
    } catch (...) {
        report(ZavoExceptionExtension::textOf(std::current_exception()));
        return done();
    }
    // Each continuation returns the future of the remaining copies. unwrap() flattens that
    // nesting, so the caller's future finishes after the last copy or after the refusal that
    // stopped the run.
    return sent
        .then(lifetime(),
              [guard, job, index, copies, report](QFuture<void> finished) {
                  try {
                      // The future has already finished, so this does not block; it is called to
                      // rethrow the job's exception, if there is one.
                      finished.waitForFinished();
                  } catch (...) {
                      report(ZavoExceptionExtension::textOf(std::current_exception()));
                      return done();
                  }
                  return sendCopies(guard, job, index + 1, copies);
              })
        .unwrap();
}

} // namespace documentprinting

QFuture<std::optional<FileResponse>> DocumentPrinting::fetchFile(QWidget *context,
                                                                 PrintService::File request)
{
    QPointer<QWidget> guard(context);
    // The ticket is carried by value into the continuation, so the overlay can be hidden without
    // going through the page.
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(context);
    return request.then(documentprinting::lifetime(),
                        [guard, ticket](ZavoResponseDTO<FileResponse> answer) {
                            DialogHelper::hideLoadingDialog(ticket);
                            // The last argument asks for the error to be shown, which is why the
                            // test below deals only with answers that carry no error.
                            const auto file
                                = ApiHelpers::readResponse(answer, guard.data(), false, true).result();
                            // Answered without an error yet without a PDF: no document to
                            // show or print, which is told.
                            if (!answer.error && (!file || !Utils::isPdf(file->content))) {
                                Utils::tellNoDocument(guard.data());
                                return std::optional<FileResponse>();
                            }
                            return file;
                        });
}

QFuture<void> DocumentPrinting::printFile(QWidget *context,
                                          PrintService::File request,
                                          const QString &documentType,
                                          const QString &title,
                                          int copies,
                                          Reload reload)
{
    using namespace documentprinting;
    if (!context)
        return done();
    QPointer<QWidget> guard(context);
    return fetchFile(context, std::move(request))
        .then(lifetime(),
              [guard, documentType, title, copies, reload](const std::optional<FileResponse> &file) {
                  if (!file)
                      return done();
                  // Without an application context there are no printer settings, and the document
                  // goes to the preview.
                  const PrintProvider *printers = AppContext::current()
                                                      ? &AppContext::current()->printers()
                                                      : nullptr;
                  // Left empty both when direct printing is off for this type and when no printer
                  // is found for it; either way the preview takes over.
                  const std::optional<QString> printer
                      = printers && printers->isDirectPrintEnabled(documentType)
                            ? printers->getSelectedPrinter(documentType)
                            : std::nullopt;
                  if (!printer) {
                      // The preview needs the page. If it has closed, nothing is shown and the
                      // reload is not run, whereas direct printing below carries on without it.
                      if (!guard)
                          return done();
                      return Utils::displayPdfView(guard, title, file->content, file->filename, copies)
                          .then(lifetime(), [reload] { return reloadAfter(reload); })
                          .unwrap();
                  }
                  // Shared by all the copies, so the PDF bytes are held once while the jobs follow
                  // each other.
                  auto job = std::make_shared<PrintJob>();
                  job->printerName = *printer;
                  job->jobName = file->filename.isEmpty() ? QStringLiteral("document.pdf")
                                                          : file->filename;
                  job->document = file->content;
                  job->pageLayout = PrinterBackend::a4Layout();
                  const LoadingTicket ticket = guard ? DialogHelper::showLoadingDialog(guard)
                                                     : LoadingTicket{};
                  // sendCopies() finishes normally even after a refused job, so the reload runs
                  // then too: some copies may already have been sent. The overlay stays up through
                  // the reload, and its continuation takes the QFuture so that it is hidden
                  // whatever the outcome.
                  return sendCopies(guard, job, 1, copies)
                      .then(lifetime(), [reload] { return reloadAfter(reload); })
                      .unwrap()
                      .then(lifetime(), [ticket](QFuture<void>) {
                          if (ticket)
                              DialogHelper::hideLoadingDialog(ticket);
                      });
              })
        .unwrap();
}

QFuture<void> DocumentPrinting::previewFile(QWidget *context,
                                            PrintService::File request,
                                            const QString &title)
{
    using namespace documentprinting;
    if (!context)
        return done();
    QPointer<QWidget> guard(context);
    return fetchFile(context, std::move(request))
        .then(lifetime(),
              [guard, title](const std::optional<FileResponse> &file) {
                  // An empty file has already been reported by fetchFile(), so there is nothing
                  // more to tell here.
                  if (!file || !guard)
                      return done();
                  return Utils::displayPdfView(guard, title, file->content, file->filename);
              })
        .unwrap();
}

int DocumentPrinting::resolveCopies(std::optional<qint64> partnerCopies,
                                    const QMap<QString, int> &defaults,
                                    const QString &documentType)
{
    std::optional<qint64> copies = partnerCopies;
    // The default is looked at only when the partner has no number at all. A type missing from the
    // map leaves the value empty, which gives 1 below.
    if (!copies && defaults.contains(documentType))
        copies = defaults.value(documentType);
    if (!copies || *copies <= 0)
        return 1;
    // The limit is applied in 64 bits before the conversion, so a huge number cannot wrap: 5000
    // gives 999.
    return int(std::min<qint64>(*copies, 999));
}

} // namespace zavo
