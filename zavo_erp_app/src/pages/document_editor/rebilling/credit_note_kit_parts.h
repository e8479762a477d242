#pragma once

// The parts of a CreditNoteEditionKit that sales and purchases build the same
// way around their own selectors, request bodies and services.
#include "components/selectors/zavo_document_selectors.h"
#include "validators/zavo_validators.h"
#include "pages/document_editor/rebilling/credit_note_edition_view.h"
#include "pages/document_editor/rebilling/rebilling_replies.h"

namespace zavo {

// What an invoice offered for crediting shows but its partner, which each
// domain names from its own fields.
template<class Invoice>
CreditNoteSource invoiceCreditSource(const Invoice &invoice)
{
    CreditNoteSource source;
    source.id = invoice.id;
    source.date = invoice.invoiceDate;
    source.amount = invoice.amount;
    for (const auto &billed : invoice.headers)
        source.documents.append({billed.headerId, billed.header});
    source.lineCount = int(invoice.details.size());
    return source;
}

// The same for a document credited on its own.
template<class Document>
CreditNoteSource documentCreditSource(const Document &document)
{
    CreditNoteSource source;
    source.id = document.id;
    source.status = document.status;
    source.amount = document.totalAmount.value_or(0);
    source.documents.append({document.id, document.header});
    return source;
}

// A partner selector reporting its pick as a CreditPartner.
template<class Selector, class Options>
auto creditPartnerSelector()
{
    return [](QWidget *parent, CreditNoteEditionKit::PartnerChanged changed) -> EntitySelector * {
        return new Selector(
            Options{},
            [changed](const auto &partner) {
                changed(partner ? std::optional(CreditPartner{partner->id, partner->code})
                                : std::nullopt);
            },
            parent);
    };
}

// The invoice and document selectors; `toSource` reads a picked one.
template<class InvoiceSelector, class DocumentSelector, class ToSource>
auto creditSourceSelectors(QStringList documentStatuses, ToSource toSource)
{
    auto field = [toSource]<class Selector>(Selector *,
                                            const DocumentSelectorOptions &options,
                                            const CreditNoteEditionKit::SourceChanged &changed,
                                            QWidget *parent) {
        auto *selector = new Selector(
            options,
            [changed, toSource](const auto &document) {
                changed(document ? std::optional(toSource(*document)) : std::nullopt);
            },
            parent);
        CreditSourceField made;
        made.widget = selector;
        made.setPartnerCode = [selector](const std::optional<QString> &code) {
            selector->setPartnerCode(code);
        };
        return made;
    };
    return [documentStatuses, field](QWidget *parent,
                                     CreditNoteSourceType type,
                                     CreditNoteEditionKit::SourceChanged changed) {
        DocumentSelectorOptions options;
        options.validator = ZavoValidators::isNullOrEmptyValidatorNoMessage;
        if (type == CreditNoteSourceType::invoice)
            return field(static_cast<InvoiceSelector *>(nullptr), options, changed, parent);
        options.statuses = documentStatuses;
        return field(static_cast<DocumentSelector *>(nullptr), options, changed, parent);
    };
}

// The body of a credit-note request; the caller names the source in it.
template<class Body>
Body creditNoteBody(qint64 Body::*sourceField, qint64 sourceId, const CreditNoteChoice &choice)
{
    Body body;
    body.*sourceField = sourceId;
    body.creditNoteType = choice.type;
    body.creditNoteReason = choice.reasonId;
    body.creditNoteDate = choice.date;
    return body;
}

// Credits an invoice (by `invoiceId`) or a document (by `headerId`).
template<class InvoiceBody, class DocumentBody, class Document>
auto creditNoteRequests(QFuture<ZavoResponseDTO<Document>> (*fromInvoice)(const InvoiceBody &),
                        QFuture<ZavoResponseDTO<Document>> (*fromDocument)(const DocumentBody &))
{
    return [fromInvoice, fromDocument](QWidget *context,
                                       CreditNoteSourceType type,
                                       qint64 sourceId,
                                       const CreditNoteChoice &choice) {
        if (type == CreditNoteSourceType::invoice)
            return createdNumberOf(
                context, fromInvoice(creditNoteBody(&InvoiceBody::invoiceId, sourceId, choice)));
        return createdNumberOf(
            context, fromDocument(creditNoteBody(&DocumentBody::headerId, sourceId, choice)));
    };
}

// Copies a document to a partner for a new delivery date.
template<class Body, class Document>
auto duplicationRequest(qint64 Body::*partnerField,
                        QFuture<ZavoResponseDTO<Document>> (*duplicate)(const Body &))
{
    return [partnerField, duplicate](QWidget *context,
                                     qint64 documentId,
                                     qint64 partnerId,
                                     const ZavoDateTime &date) {
        Body body;
        body.headerId = documentId;
        body.*partnerField = partnerId;
        body.deliveryDate = date;
        return createdNumberOf(context, duplicate(body));
    };
}

} // namespace zavo
