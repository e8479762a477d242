#include "pages/sale/sale_dashboard_view/sale_credit_note_edition_view.h"

#include "components/selectors/zavo_customer_selector.h"
#include "components/selectors/zavo_document_selectors.h"
#include "pages/document_editor/rebilling/rebilling_replies.h"
#include "services/sale/sale_service.h"

namespace zavo {

namespace sale_credit_edition {

CreditNoteSource sourceOf(const SaleInvoice &invoice)
{
    CreditNoteSource source;
    source.id = invoice.id;
    source.partnerId = invoice.customerId;
    source.partnerCode = invoice.customerCode;
    source.partnerName = !invoice.customerCompanyName.isEmpty() ? invoice.customerCompanyName
                                                                : invoice.customerCommercialName;
    source.date = invoice.invoiceDate;
    source.amount = invoice.amount;
    for (const SaleInvoiceHeader &billed : invoice.headers)
        source.documents.append({billed.headerId, billed.header});
    source.lineCount = int(invoice.details.size());
    return source;
}

CreditNoteSource sourceOf(const SaleHeader &sale)
{
    CreditNoteSource source;
    source.id = sale.id;
    source.status = sale.status;
    source.partnerId = sale.customerId;
    source.partnerCode = sale.customerCode;
    const QString company = sale.customerCompanyName.value_or(QString());
    source.partnerName = !company.isEmpty() ? company : sale.customerCommercialName.value_or(QString());
    source.date = sale.deliveryDate ? sale.deliveryDate : sale.createDate;
    source.amount = sale.totalAmount.value_or(0);
    source.documents.append({sale.id, sale.header});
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
    kit.objectName = QStringLiteral("saleCreditNoteEditionView");
    kit.invoiceRadio = QStringLiteral("Facture");
    kit.partnerInfoLabel = QStringLiteral("Client");
    kit.documentCountTitle = QStringLiteral("Nb commande");
    kit.creditSubtitle = QStringLiteral("Créer un avoir client");
    kit.rebillingSubtitle = QStringLiteral("Recréer la commande client");
    kit.resetOnUnconfirmed = true;
    kit.partnerSelector = [](QWidget *parent, CreditNoteEditionKit::PartnerChanged changed) -> EntitySelector * {
        return new ZavoCustomerSelector(
            CustomerSelectorOptions{},
            [changed](const std::optional<Customer> &customer) {
                changed(customer ? std::optional(CreditPartner{customer->id, customer->code})
                                 : std::nullopt);
            },
            parent);
    };
    kit.sourceSelector = [](QWidget *parent, CreditNoteSourceType type, CreditNoteEditionKit::SourceChanged changed) {
        DocumentSelectorOptions options;
        options.validator = ZavoValidators::isNullOrEmptyValidatorNoMessage;
        CreditSourceField field;
        if (type == CreditNoteSourceType::invoice) {
            auto *selector = new ZavoSaleInvoiceSelector(
                options,
                [changed](const std::optional<SaleInvoice> &invoice) { changed(sourceOf(invoice)); },
                parent);
            field.widget = selector;
            field.setPartnerCode = [selector](const std::optional<QString> &code) { selector->setPartnerCode(code); };
        } else {
            options.statuses = {QStringLiteral("C")};
            auto *selector = new ZavoSaleSelector(
                options,
                [changed](const std::optional<SaleHeader> &sale) { changed(sourceOf(sale)); },
                parent);
            field.widget = selector;
            field.setPartnerCode = [selector](const std::optional<QString> &code) { selector->setPartnerCode(code); };
        }
        return field;
    };
    kit.countLines = [](QWidget *context, qint64 documentId) {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.headerId = documentId;
        return countOf(context, SaleService::getSaleDetails(filter));
    };
    kit.createCreditNote = [](QWidget *context, CreditNoteSourceType type, qint64 sourceId, const CreditNoteChoice &choice) {
        if (type == CreditNoteSourceType::invoice) {
            SaleNewCreditNoteFromInvoice body;
            body.invoiceId = sourceId;
            body.creditNoteType = choice.type;
            body.creditNoteReason = choice.reasonId;
            body.creditNoteDate = choice.date;
            return createdNumberOf(context, SaleService::newCreditNoteFromSaleInvoice(body));
        }
        SaleNewCreditNoteFromSale body;
        body.headerId = sourceId;
        body.creditNoteType = choice.type;
        body.creditNoteReason = choice.reasonId;
        body.creditNoteDate = choice.date;
        return createdNumberOf(context, SaleService::newCreditNoteFromSale(body));
    };
    kit.duplicate = [](QWidget *context, qint64 documentId, qint64 customerId, const ZavoDateTime &date) {
        SaleDuplicateParameters body;
        body.headerId = documentId;
        body.customerId = customerId;
        body.deliveryDate = date;
        return createdNumberOf(context, SaleService::duplicateSale(body));
    };
    return kit;
}

} // namespace sale_credit_edition

SaleCreditNoteEditionView::SaleCreditNoteEditionView(QWidget *parent)
    : CreditNoteEditionView(sale_credit_edition::kit(), parent)
{}

} // namespace zavo
