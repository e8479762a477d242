#include "pages/sale/sale_dashboard_view/sale_mass_document_kind.h"

#include "components/data_list/columns/sale_header_columns.h"
#include "l10n/tx.h"
#include "services/print/print_service.h"

#include <QSet>

namespace zavo {

QList<SaleMassDocumentKind> SaleMassDocumentKinds::all()
{
    return {SaleMassDocumentKind::quote,
            SaleMassDocumentKind::order,
            SaleMassDocumentKind::pickingNote,
            SaleMassDocumentKind::deliveryNote,
            SaleMassDocumentKind::invoice};
}

QString SaleMassDocumentKinds::label(SaleMassDocumentKind kind)
{
    switch (kind) {
    case SaleMassDocumentKind::quote:
        return tx("Quote", "Devis");
    case SaleMassDocumentKind::order:
        return tx("Order form", "Bon de commande");
    case SaleMassDocumentKind::pickingNote:
        return tx("Picking note", "Bon de préparation");
    case SaleMassDocumentKind::deliveryNote:
        return tx("Delivery note", "Bon de livraison");
    case SaleMassDocumentKind::invoice:
        return tx("Invoice", "Facture");
    }
    return {};
}

QStringList SaleMassDocumentKinds::statusFilter(SaleMassDocumentKind kind)
{
    switch (kind) {
    case SaleMassDocumentKind::quote:
        return {"Q", "O", "P", "C", "F"};
    case SaleMassDocumentKind::order:
    case SaleMassDocumentKind::pickingNote:
        return {"O", "P", "C", "F"};
    case SaleMassDocumentKind::deliveryNote:
        return {"C", "F"};
    case SaleMassDocumentKind::invoice:
        return {"F"};
    }
    return {};
}

std::optional<QStringList> SaleMassDocumentKinds::statusOriginFilter(SaleMassDocumentKind kind)
{
    switch (kind) {
    case SaleMassDocumentKind::quote:
        return QStringList{"Q"};
    case SaleMassDocumentKind::order:
    case SaleMassDocumentKind::pickingNote:
        return QStringList{"Q", "O"};
    default:
        return std::nullopt;
    }
}

ZavoTableColumnConfig<SaleHeader> SaleMassDocumentKinds::printedColumn(SaleMassDocumentKind kind,
                                                                       QWidget *context)
{
    switch (kind) {
    case SaleMassDocumentKind::quote:
        return SaleHeaderColumns::quotePrinted(context);
    case SaleMassDocumentKind::order:
        return SaleHeaderColumns::orderPrinted(context);
    case SaleMassDocumentKind::pickingNote:
        return SaleHeaderColumns::pickingNotePrinted(context);
    case SaleMassDocumentKind::deliveryNote:
        return SaleHeaderColumns::deliveryNotePrinted(context);
    case SaleMassDocumentKind::invoice:
        break;
    }
    return SaleHeaderColumns::invoicePrinted(context);
}

void SaleMassDocumentKinds::applyPrintState(SaleMassDocumentKind kind,
                                            SaleFilter &filter,
                                            SaleEditionPrintState state)
{
    filter.quoteAlreadyEdited.reset();
    filter.orderAlreadyEdited.reset();
    filter.pickingNoteAlreadyEdited.reset();
    filter.deliveryNoteAlreadyEdited.reset();
    filter.invoiceAlreadyEdited.reset();
    const std::optional<bool> value = SaleEditionPrintStates::alreadyPrinted(state);
    switch (kind) {
    case SaleMassDocumentKind::quote:
        filter.quoteAlreadyEdited = value;
        break;
    case SaleMassDocumentKind::order:
        filter.orderAlreadyEdited = value;
        break;
    case SaleMassDocumentKind::pickingNote:
        filter.pickingNoteAlreadyEdited = value;
        break;
    case SaleMassDocumentKind::deliveryNote:
        filter.deliveryNoteAlreadyEdited = value;
        break;
    case SaleMassDocumentKind::invoice:
        filter.invoiceAlreadyEdited = value;
        break;
    }
}

QFuture<ZavoResponseDTO<FileResponse>> SaleMassDocumentKinds::print(SaleMassDocumentKind kind,
                                                                    const SaleHeader &document)
{
    switch (kind) {
    case SaleMassDocumentKind::quote:
        return PrintService::printSaleQuote(document.id);
    case SaleMassDocumentKind::order:
        return PrintService::printSaleOrder(document.id);
    case SaleMassDocumentKind::pickingNote:
        return PrintService::printPickingNote(document.id);
    case SaleMassDocumentKind::deliveryNote:
        return PrintService::printSaleDeliveryNote(document.id);
    case SaleMassDocumentKind::invoice:
        break;
    }
    return PrintService::printSaleInvoice(document.invoiceId.value_or(0));
}

QList<SaleHeader> SaleMassDocumentKinds::printable(SaleMassDocumentKind kind,
                                                   const QList<SaleHeader> &selection)
{
    if (!isInvoice(kind))
        return selection;
    QList<SaleHeader> documents;
    QSet<qint64> invoices;
    for (const SaleHeader &document : selection) {
        if (!document.invoiceId || invoices.contains(*document.invoiceId))
            continue;
        invoices.insert(*document.invoiceId);
        documents.append(document);
    }
    return documents;
}

QList<SaleEditionPrintState> SaleEditionPrintStates::all()
{
    return {SaleEditionPrintState::all, SaleEditionPrintState::toPrint, SaleEditionPrintState::printed};
}

QString SaleEditionPrintStates::label(SaleEditionPrintState state)
{
    switch (state) {
    case SaleEditionPrintState::all:
        return tx("All", "Tous");
    case SaleEditionPrintState::toPrint:
        return tx("To print", "À éditer");
    case SaleEditionPrintState::printed:
        return tx("Already printed", "Déjà édité");
    }
    return {};
}

std::optional<bool> SaleEditionPrintStates::alreadyPrinted(SaleEditionPrintState state)
{
    switch (state) {
    case SaleEditionPrintState::toPrint:
        return false;
    case SaleEditionPrintState::printed:
        return true;
    default:
        return std::nullopt;
    }
}

} // namespace zavo
