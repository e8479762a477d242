#include "pages/arrival/arrival_dashboard_view/arrival_credit_note_edition_view.h"

#include "components/selectors/zavo_document_selectors.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "pages/document_editor/rebilling/rebilling_replies.h"
#include "services/arrival/arrival_service.h"

namespace zavo {

namespace arrival_credit_edition {

CreditNoteSource sourceOf(const ArrivalInvoice &invoice)
{
    CreditNoteSource source;
    source.id = invoice.id;
    source.partnerId = invoice.supplierId;
    source.partnerCode = invoice.supplierCode;
    source.partnerName = invoice.supplierCompanyName;
    source.date = invoice.invoiceDate;
    source.amount = invoice.amount;
    for (const ArrivalInvoiceHeader &billed : invoice.headers)
        source.documents.append({billed.headerId, billed.header});
    source.lineCount = int(invoice.details.size());
    return source;
}

CreditNoteSource sourceOf(const ArrivalHeader &document)
{
    CreditNoteSource source;
    source.id = document.id;
    source.status = document.status;
    source.partnerId = document.supplierId;
    source.partnerCode = document.supplierCode;
    source.partnerName = document.supplierCompanyName.value_or(QString());
    source.date = document.deliveryDate;
    source.amount = document.totalAmount.value_or(0);
    source.documents.append({document.id, document.header});
    return source;
}

template<class T>
std::optional<CreditNoteSource> sourceOf(const std::optional<T> &document)
{
    return document ? std::optional(sourceOf(*document)) : std::nullopt;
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
    kit.partnerSelector = [](QWidget *parent, CreditNoteEditionKit::PartnerChanged changed) -> EntitySelector * {
        return new ZavoSupplierSelector(
            SupplierSelectorOptions{},
            [changed](const std::optional<Supplier> &supplier) {
                changed(supplier ? std::optional(CreditPartner{supplier->id, supplier->code})
                                 : std::nullopt);
            },
            parent);
    };
    kit.sourceSelector = [](QWidget *parent, CreditNoteSourceType type, CreditNoteEditionKit::SourceChanged changed) {
        DocumentSelectorOptions options;
        options.validator = ZavoValidators::isNullOrEmptyValidatorNoMessage;
        CreditSourceField field;
        if (type == CreditNoteSourceType::invoice) {
            auto *selector = new ZavoArrivalInvoiceSelector(
                options,
                [changed](const std::optional<ArrivalInvoice> &invoice) { changed(sourceOf(invoice)); },
                parent);
            field.widget = selector;
            field.setPartnerCode = [selector](const std::optional<QString> &code) { selector->setPartnerCode(code); };
        } else {
            options.statuses = {QStringLiteral("C"), QStringLiteral("V")};
            auto *selector = new ZavoArrivalSelector(
                options,
                [changed](const std::optional<ArrivalHeader> &document) { changed(sourceOf(document)); },
                parent);
            field.widget = selector;
            field.setPartnerCode = [selector](const std::optional<QString> &code) { selector->setPartnerCode(code); };
        }
        return field;
    };
    kit.countLines = [](QWidget *context, qint64 documentId) {
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        return countOf(context, ArrivalService::getArrivalDetails(documentId, filter));
    };
    kit.createCreditNote = [](QWidget *context, CreditNoteSourceType type, qint64 sourceId, const CreditNoteChoice &choice) {
        if (type == CreditNoteSourceType::invoice) {
            ArrivalNewCreditNoteFromInvoice body;
            body.invoiceId = sourceId;
            body.creditNoteType = choice.type;
            body.creditNoteReason = choice.reasonId;
            body.creditNoteDate = choice.date;
            return createdNumberOf(context, ArrivalService::newCreditNoteFromInvoice(body));
        }
        ArrivalNewCreditNoteFromSale body;
        body.headerId = sourceId;
        body.creditNoteType = choice.type;
        body.creditNoteReason = choice.reasonId;
        body.creditNoteDate = choice.date;
        return createdNumberOf(context, ArrivalService::newCreditNoteFromArrival(body));
    };
    kit.duplicate = [](QWidget *context, qint64 documentId, qint64 supplierId, const ZavoDateTime &date) {
        ArrivalDuplicateParameters body;
        body.headerId = documentId;
        body.supplierId = supplierId;
        body.deliveryDate = date;
        return createdNumberOf(context, ArrivalService::duplicateArrival(body));
    };
    return kit;
}

} // namespace arrival_credit_edition

ArrivalCreditNoteEditionView::ArrivalCreditNoteEditionView(QWidget *parent)
    : CreditNoteEditionView(arrival_credit_edition::kit(), parent)
{}

} // namespace zavo
