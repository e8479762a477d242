/*
 * Sets up the shared credit note screen for customer sales: kit gathers the labels, selectors and
 * service calls, and the constructor hands them to the base class. The two sourceOf overloads turn
 * an invoice or a sale into the same CreditNoteSource, so both kinds of document reach the screen
 * in one form.
 */
#include "pages/sale/sale_dashboard_view/sale_credit_note_edition_view.h"

#include "components/selectors/zavo_customer_selector.h"
#include "pages/document_editor/rebilling/credit_note_kit_parts.h"
#include "services/sale/sale_service.h"

namespace zavo {

namespace sale_credit_edition {

CreditNoteSource sourceOf(const SaleInvoice &invoice)
{
    CreditNoteSource source = invoiceCreditSource(invoice);
    source.partnerId = invoice.customerId;
    source.partnerCode = invoice.customerCode;
    // The commercial name is used only when the company name is empty.
    source.partnerName = !invoice.customerCompanyName.isEmpty() ? invoice.customerCompanyName
                                                                : invoice.customerCommercialName;
    return source;
}

CreditNoteSource sourceOf(const SaleHeader &sale)
{
    CreditNoteSource source = documentCreditSource(sale);
    source.partnerId = sale.customerId;
    source.partnerCode = sale.customerCode;
    const QString company = sale.customerCompanyName.value_or(QString());
    source.partnerName = !company.isEmpty() ? company : sale.customerCommercialName.value_or(QString());
    // Replaces any date documentCreditSource has set: the delivery date if there is one, otherwise
    // the creation date.
    source.date = sale.deliveryDate ? sale.deliveryDate : sale.createDate;
    return source;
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
    kit.partnerSelector = creditPartnerSelector<ZavoCustomerSelector, CustomerSelectorOptions>();
    // The generic lambda lets the compiler pick the sourceOf overload for each selector's document
    // type, so a further type needs an overload of its own.
    kit.sourceSelector = creditSourceSelectors<ZavoSaleInvoiceSelector, ZavoSaleSelector>(
        {QStringLiteral("C")}, [](const auto &document) { return sourceOf(document); });
    // Counts the lines of one document by asking for its details with take -1 instead of a page
    // size.
    kit.countLines = [](QWidget *context, qint64 documentId) {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.headerId = documentId;
        return countOf(context, SaleService::getSaleDetails(filter));
    };
    kit.createCreditNote = creditNoteRequests(&SaleService::newCreditNoteFromSaleInvoice,
                                              &SaleService::newCreditNoteFromSale);
    kit.duplicate = duplicationRequest(&SaleDuplicateParameters::customerId,
                                       &SaleService::duplicateSale);
    return kit;
}

} // namespace sale_credit_edition

SaleCreditNoteEditionView::SaleCreditNoteEditionView(QWidget *parent)
    : CreditNoteEditionView(sale_credit_edition::kit(), parent)
{}

} // namespace zavo
