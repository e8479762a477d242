#include "pages/arrival/arrival_dashboard_view/arrival_credit_note_edition_view.h"

#include "components/selectors/zavo_supplier_selector.h"
#include "pages/document_editor/rebilling/credit_note_kit_parts.h"
#include "services/arrival/arrival_service.h"

namespace zavo {

namespace arrival_credit_edition {

CreditNoteSource sourceOf(const ArrivalInvoice &invoice)
{
    CreditNoteSource source = invoiceCreditSource(invoice);
    source.partnerId = invoice.supplierId;
    source.partnerCode = invoice.supplierCode;
    source.partnerName = invoice.supplierCompanyName;
    return source;
}

CreditNoteSource sourceOf(const ArrivalHeader &document)
{
    CreditNoteSource source = documentCreditSource(document);
    source.partnerId = document.supplierId;
    source.partnerCode = document.supplierCode;
    source.partnerName = document.supplierCompanyName.value_or(QString());
    source.date = document.deliveryDate;
    return source;
}

CreditNoteEditionKit kit()
{
    CreditNoteEditionKit kit;
    kit.objectName = QStringLiteral("arrivalCreditNoteEditionView");
    kit.invoiceRadio = QStringLiteral("Facture fournisseur");
    kit.partnerInfoLabel = QStringLiteral("Fournisseur");
    kit.documentCountTitle = QStringLiteral("Nb document");
    kit.creditSubtitle = QStringLiteral("Créer un avoir fournisseur");
    kit.rebillingSubtitle = QStringLiteral("Recréer la commande fournisseur");
    kit.partnerSelector = creditPartnerSelector<ZavoSupplierSelector, SupplierSelectorOptions>();
    kit.sourceSelector = creditSourceSelectors<ZavoArrivalInvoiceSelector, ZavoArrivalSelector>(
        {QStringLiteral("C"), QStringLiteral("V")},
        [](const auto &document) { return sourceOf(document); });
    kit.countLines = [](QWidget *context, qint64 documentId) {
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        return countOf(context, ArrivalService::getArrivalDetails(documentId, filter));
    };
    kit.createCreditNote = creditNoteRequests(&ArrivalService::newCreditNoteFromInvoice,
                                              &ArrivalService::newCreditNoteFromArrival);
    kit.duplicate = duplicationRequest(&ArrivalDuplicateParameters::supplierId,
                                       &ArrivalService::duplicateArrival);
    return kit;
}

} // namespace arrival_credit_edition

ArrivalCreditNoteEditionView::ArrivalCreditNoteEditionView(QWidget *parent)
    : CreditNoteEditionView(arrival_credit_edition::kit(), parent)
{}

} // namespace zavo
