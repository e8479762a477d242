#include "pages/sale/sale_detail_view/print/sale_document_printing.h"

#include "extensions/zavo_exception_extension.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/print_provider.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "printing/printer_backend.h"
#include "services/print/print_service.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace zavo {

namespace {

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

PrintService::File requestOf(const SaleDocumentKind &kind)
{
    switch (kind.request) {
    case SaleDocumentKind::Request::quote:
        return PrintService::printSaleQuote(kind.id);
    case SaleDocumentKind::Request::deliveryNote:
        return PrintService::printSaleDeliveryNote(kind.id);
    case SaleDocumentKind::Request::invoice:
        return PrintService::printSaleInvoice(kind.id);
    case SaleDocumentKind::Request::order:
        break;
    }
    return PrintService::printSaleOrder(kind.id);
}

std::optional<qint64> customerCopies(const Customer &customer, const QString &documentType)
{
    if (documentType == QLatin1String("SALE_DELIVERY_NOTE"))
        return customer.printCopiesDeliveryNote;
    if (documentType == QLatin1String("SALE_ORDER"))
        return customer.printCopiesOrder;
    if (documentType == QLatin1String("SALE_QUOTE"))
        return customer.printCopiesQuote;
    if (documentType == QLatin1String("SALE_INVOICE"))
        return customer.printCopiesInvoice;
    return std::nullopt;
}

// The reload, when there is one; a failed reload ends the print all the same.
QFuture<void> reloadAfter(const SaleDocumentPrinting::Reload &reload)
{
    if (!reload)
        return done();
    QFuture<void> reloaded;
    try {
        reloaded = reload();
    } catch (...) {
        return done();
    }
    return reloaded.then(lifetime(), [](QFuture<void>) {});
}

// Fetches a file under the loading overlay; none on error, reported as a
// notification while the page is still there.
QFuture<std::optional<FileResponse>> fetchFile(QWidget *context, PrintService::File request)
{
    QPointer<QWidget> guard(context);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(context);
    return request.then(lifetime(), [guard, ticket](ZavoResponseDTO<FileResponse> answer) {
        DialogHelper::hideLoadingDialog(ticket);
        return ApiHelpers::readResponse(answer, guard.data(), false, true).result();
    });
}

// Sends copy `index` and the ones after it, each once the previous job has
// been handed to the system. A refused job stops the run and is reported.
QFuture<void> sendCopies(QPointer<QWidget> guard,
                         std::shared_ptr<const PrintJob> job,
                         int index,
                         int copies)
{
    if (index > copies)
        return done();
    const auto report = [guard](const QString &error) {
        qDebug().noquote() << QStringLiteral("[SaleDocumentPrinting] échec impression: ") + error;
        if (guard)
            DialogHelper::showNotification(guard,
                                           tx("Printing failed", "Échec de l'impression"),
                                           ToastKind::error,
                                           error);
    };
    QFuture<void> sent;
    try {
        sent = PrinterBackend::instance().print(*job);
    } catch (...) {
        report(ZavoExceptionExtension::textOf(std::current_exception()));
        return done();
    }
    return sent
        .then(lifetime(),
              [guard, job, index, copies, report](QFuture<void> finished) {
                  try {
                      finished.waitForFinished();
                  } catch (...) {
                      report(ZavoExceptionExtension::textOf(std::current_exception()));
                      return done();
                  }
                  return sendCopies(guard, job, index + 1, copies);
              })
        .unwrap();
}

QFuture<void> previewOnly(QWidget *context,
                          SaleDetailChangeNotifier &provider,
                          PrintService::File (*request)(qint64),
                          const QString &titleWord)
{
    if (!context || !provider.object())
        return done();
    QPointer<QWidget> guard(context);
    const QString title = titleWord + QStringLiteral(" - ") + provider.object()->header;
    return fetchFile(context, request(provider.object()->id))
        .then(lifetime(),
              [guard, title](const std::optional<FileResponse> &file) {
                  if (!file || !guard)
                      return done();
                  return Utils::displayPdfView(guard, title, file->content, file->filename);
              })
        .unwrap();
}

} // namespace

std::optional<SaleDocumentKind> SaleDocumentPrinting::documentKind(
    const SaleHeader &document, const std::optional<QString> &status)
{
    using Request = SaleDocumentKind::Request;
    if (!status && document.invoiceId)
        return SaleDocumentKind{Request::invoice,
                                *document.invoiceId,
                                QStringLiteral("SALE_INVOICE"),
                                QStringLiteral("FACTURE")};
    const QString letter = status.value_or(document.status);
    if (letter == QLatin1String("Q"))
        return SaleDocumentKind{Request::quote,
                                document.id,
                                QStringLiteral("SALE_QUOTE"),
                                QStringLiteral("DEVIS")};
    if (letter == QLatin1String("C"))
        return SaleDocumentKind{Request::deliveryNote,
                                document.id,
                                QStringLiteral("SALE_DELIVERY_NOTE"),
                                QStringLiteral("BON DE LIVRAISON")};
    if (letter == QLatin1String("O") || letter == QLatin1String("P"))
        return SaleDocumentKind{Request::order,
                                document.id,
                                QStringLiteral("SALE_ORDER"),
                                QStringLiteral("BON DE COMMANDE")};
    return std::nullopt;
}

int SaleDocumentPrinting::resolvePrintCopies(const SaleDetailChangeNotifier &provider,
                                             const QString &documentType)
{
    std::optional<qint64> copies;
    if (provider.customer)
        copies = customerCopies(*provider.customer, documentType);
    if (!copies && provider.printCopies.contains(documentType))
        copies = provider.printCopies.value(documentType);
    if (!copies || *copies <= 0)
        return 1;
    return int(std::min<qint64>(*copies, 999));
}

QFuture<void> SaleDocumentPrinting::printPdf(QWidget *context,
                                             SaleDetailChangeNotifier &provider,
                                             std::optional<QString> status,
                                             Reload reload)
{
    if (!context || !provider.object())
        return done();
    const std::optional<SaleDocumentKind> kind = documentKind(*provider.object(), status);
    if (!kind)
        return done();
    const QString title = kind->titleWord + QStringLiteral(" - ") + provider.object()->header;
    const int copies = resolvePrintCopies(provider, kind->documentType);
    QPointer<QWidget> guard(context);
    return fetchFile(context, requestOf(*kind))
        .then(lifetime(),
              [guard, kind, title, copies, reload](const std::optional<FileResponse> &file) {
                  if (!file)
                      return done();
                  const PrintProvider *printers = AppContext::current()
                                                      ? &AppContext::current()->printers()
                                                      : nullptr;
                  const std::optional<QString> printer
                      = printers && printers->isDirectPrintEnabled(kind->documentType)
                            ? printers->getSelectedPrinter(kind->documentType)
                            : std::nullopt;
                  if (!printer) {
                      if (!guard)
                          return done();
                      return Utils::displayPdfView(guard,
                                                   title,
                                                   file->content,
                                                   file->filename,
                                                   copies)
                          .then(lifetime(), [reload] { return reloadAfter(reload); })
                          .unwrap();
                  }
                  auto job = std::make_shared<PrintJob>();
                  job->printerName = *printer;
                  job->jobName = file->filename.isEmpty() ? QStringLiteral("document.pdf")
                                                          : file->filename;
                  job->document = file->content;
                  job->pageLayout = PrinterBackend::a4Layout();
                  const LoadingTicket ticket = guard ? DialogHelper::showLoadingDialog(guard)
                                                     : LoadingTicket{};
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

QFuture<void> SaleDocumentPrinting::printPickingNote(QWidget *context,
                                                     SaleDetailChangeNotifier &provider)
{
    return previewOnly(context, provider, &PrintService::printPickingNote,
                       QStringLiteral("BON PREPARATION"));
}

QFuture<void> SaleDocumentPrinting::printProforma(QWidget *context,
                                                  SaleDetailChangeNotifier &provider)
{
    return previewOnly(context, provider, &PrintService::printProforma, QStringLiteral("PROFORMA"));
}

QFuture<void> SaleDocumentPrinting::printDSA(QWidget *context, SaleDetailChangeNotifier &provider)
{
    return previewOnly(context, provider, &PrintService::printDSA, QStringLiteral("DSA"));
}

} // namespace zavo
