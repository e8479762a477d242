/*
 * Picks the server document that matches a sale and hands it to the shared printing code. For a
 * normal print, the status letter or the invoice id selects the kind, which then supplies the
 * request, the title and the type used to find the number of copies. The picking note, the
 * proforma and the DSA skip that choice and go straight to a preview. Each print entry point
 * returns an already finished future when there is no widget or no open document.
 */
#include "pages/sale/sale_detail_view/print/sale_document_printing.h"

#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/document_editor/document_printing.h"
#include "services/print/print_service.h"

#include <QWidget>

namespace zavo {

namespace {

PrintService::File requestOf(const SaleDocumentKind &kind)
{
    // The order case leaves the switch for the final return, so a value outside the enum also asks
    // for the order note. The id is passed on as it is: documentKind() has already put the
    // invoice's id there for an invoice.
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

// The type names must match those set by documentKind(). An unknown type gives no number, so the
// choice falls to the sale settings.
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

QFuture<void> previewOnly(QWidget *context,
                          SaleDetailChangeNotifier &provider,
                          PrintService::File (*request)(qint64),
                          const QString &titleWord)
{
    // The request function is called only after this check, so the server is not asked for a
    // document that could not be shown.
    if (!context || !provider.object())
        return QtFuture::makeReadyFuture();
    const QString title = titleWord + QStringLiteral(" - ") + provider.object()->header;
    return DocumentPrinting::previewFile(context, request(provider.object()->id), title);
}

} // namespace

std::optional<SaleDocumentKind> SaleDocumentPrinting::documentKind(
    const SaleHeader &document, const std::optional<QString> &status)
{
    using Request = SaleDocumentKind::Request;
    // The invoice is considered only when the caller gives no status. For a document with status
    // "F" and invoice id 812, no status gives invoice 812, while passing "F" explicitly gives the
    // delivery note under the document's own id.
    if (!status && document.invoiceId)
        return SaleDocumentKind{Request::invoice,
                                *document.invoiceId,
                                QStringLiteral("SALE_INVOICE"),
                                QStringLiteral("FACTURE")};
    // A given letter replaces the document's status for this print only; the document is not
    // changed.
    const QString letter = status.value_or(document.status);
    if (letter == QLatin1String("Q"))
        return SaleDocumentKind{Request::quote,
                                document.id,
                                QStringLiteral("SALE_QUOTE"),
                                QStringLiteral("DEVIS")};
    // Validated and invoiced orders ("V", "F") were delivered: their note is the delivery note.
    if (letter == QLatin1String("C") || letter == QLatin1String("V") || letter == QLatin1String("F"))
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
    // With no customer loaded, the customer's number is simply absent and the settings decide.
    return DocumentPrinting::resolveCopies(provider.customer ? customerCopies(*provider.customer,
                                                                              documentType)
                                                             : std::nullopt,
                                           provider.printCopies,
                                           documentType);
}

QFuture<void> SaleDocumentPrinting::printPdf(QWidget *context,
                                             SaleDetailChangeNotifier &provider,
                                             std::optional<QString> status,
                                             Reload reload)
{
    if (!context || !provider.object())
        return QtFuture::makeReadyFuture();
    const std::optional<SaleDocumentKind> kind = documentKind(*provider.object(), status);
    // A status letter without a matching document ends here quietly: nothing is requested, and
    // reload is not called.
    if (!kind)
        return QtFuture::makeReadyFuture();
    // The title joins the kind's word and the document's header, as in "FACTURE - " followed by
    // the header. For an invoice too, the header is the sale's.
    const QString title = kind->titleWord + QStringLiteral(" - ") + provider.object()->header;
    return DocumentPrinting::printFile(context,
                                       requestOf(*kind),
                                       kind->documentType,
                                       title,
                                       resolvePrintCopies(provider, kind->documentType),
                                       std::move(reload));
}

QFuture<void> SaleDocumentPrinting::printPickingNote(QWidget *context,
                                                     SaleDetailChangeNotifier &provider)
{
    // The status plays no part here or in the two functions below: the document's id is sent
    // whatever its state, and neither copies nor a reload are involved.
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
