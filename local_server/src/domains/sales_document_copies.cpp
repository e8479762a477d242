// Copies of sales documents: a document duplicated for a customer (one or a
// list of them), and credit notes, blank or taken from a confirmed sale or an
// invoice.
#include "body_fields.h"
#include "domains/document_kit.h"
#include "domains/sales_document_handlers.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server::sales::document_handlers {

namespace {

// Makes one copy and is shared by both duplication routes: duplicateSale calls it directly,
// duplicateList hands it to duplicateDocuments. Totals are recomputed last, once copyDocument has
// put the lines in place.
json duplicate(ServerState &state, const DocumentCopy &request)
{
    const json source = mustFind(state, kHeaders, request.sourceId, "document");
    json copy = copyDocument(state,
                             saleKind(),
                             request,
                             source,
                             linesOf(state, request.sourceId),
                             {"orderReference", "preparationInfo", "discount"},
                             [](const json &line, const std::string &lineStatus) {
                                 // The body starts from the line's active layer, which holds its
                                 // amounts. Product, type, lot and warehouse sit on the line
                                 // itself and are added by hand, so a new field kept at that level
                                 // must be added here to be copied.
                                 json body = activeLayer(line);
                                 body["productId"] = memberOf(line, "productId");
                                 body["lineType"] = memberOf(line, "lineType");
                                 body["status"] = lineStatus;
                                 body["lotId"] = memberOf(line, "lotId");
                                 body["warehouseId"] = memberOf(line, "warehouseId");
                                 // An empty lineType marks a comment line, whose code is kept in
                                 // productCode.
                                 body["commentCode"] = memberOf(line, "lineType") == ""
                                                           ? memberOf(line, "productCode")
                                                           : json();
                                 return body;
                             });
    recompute(state, integerOr(copy["id"]));
    return copy;
}

// The list is checked as well as the id, because ValueItem holds values of other lists too; an id
// from another list is refused like an unknown one.
json creditNoteReason(ServerState &state, long long reasonId)
{
    const json reason = item(state, "ValueItem", reasonId);
    if (!reason.is_object() || memberOf(reason, "listIdentifier") != "CREDIT_NOTE_REASON")
        throw invalidRequest("the credit-note reason does not exist");
    return reason;
}

} // namespace

// The body is checked in full before answerMadeDocument is called, so a malformed request fails
// before any copying starts.
json duplicateSale(RequestContext &context)
{
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "headerId");
    const long long customerId = body::integer(body, "customerId");
    requireDate(body.value("deliveryDate", json()), "deliveryDate");
    const auto target = body::optionalText(body, "targetStatus");
    if (target && !isDocumentStatus(*target))
        throw invalidRequest("targetStatus needs one of Q, O, P, C");
    return answerMadeDocument(context, saleKind(), [&](ServerState &state) {
        // Without a targetStatus the copy is an order, "O". The null in fifth place is the
        // comment, which this route does not take.
        return duplicate(state,
                         {id,
                          customerId,
                          memberOf(body, "deliveryDate"),
                          target.value_or("O"),
                          json(),
                          context.userId()});
    });
}

json duplicateList(RequestContext &context)
{
    const json &body = body::object(context.body);
    requireDate(body.value("deliveryDate", json()), "deliveryDate");
    const std::string target = body::text(body, "targetStatus");
    // Narrower than duplicateSale: targetStatus is required here, and Q and P are refused.
    if (target != "O" && target != "C")
        throw invalidRequest("targetStatus needs O or C");
    const auto ids = idList(body.value("headerIds", json()), "headerIds");
    const json comment = body.value("comment", json());
    // Source and customer are 0 in this request because it serves as the common part for the whole
    // list; the sources are passed separately in ids.
    return duplicateDocuments(context,
                              saleKind(),
                              ids,
                              {0,
                               0,
                               memberOf(body, "deliveryDate"),
                               target,
                               comment,
                               context.userId()},
                              duplicate);
}

// Makes a credit note from the body alone, with no source document and no lines, so the limits on
// what is left to credit do not come into play here. The reason's code and name are copied into
// the note, so it keeps them as they were when it was made.
json newCreditNote(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long customerId = body::integer(body, "customerId");
    requireDate(body.value("deliveryDate", json()), "deliveryDate");
    const std::string type = creditNoteType(body);
    const json reason = creditNoteReason(state, body::integer(body, "creditNoteReasonId"));
    const std::string status = body::text(body, "state");
    if (!isDocumentStatus(status))
        throw invalidRequest("state needs one of Q, O, P, C");
    json fields{{"creditNoteType", type},
                {"creditNoteReasonCode", memberOf(reason, "code")},
                {"creditNoteReasonName", memberOf(reason, "name")},
                {"desiredDeliveryDate", memberOf(body, "deliveryDate")}};
    // The language is set only when the body gives one. Absent and null are treated alike and
    // leave the field out.
    if (body.contains("documentLanguageIdentifier")
        && !memberOf(body, "documentLanguageIdentifier").is_null())
        fields["docLanguageIdentifier"] = body::integer(body, "documentLanguageIdentifier");
    return answerNewCreditNote(context, saleKind(), customerId, status, fields);
}

// The lambda gathers what to credit and answerCreditNote receives it together with creditNoteFrom,
// the same builder the invoice route uses. The two routes therefore differ only in how they choose
// the source and its lines.
json newCreditNoteFromSale(RequestContext &context)
{
    const json detailIds = body::object(context.body).value("detailIds", json());
    const auto credited = [&](ServerState &state, long long sourceId) {
        CreditedDocument document{mustFind(state, kHeaders, sourceId, "document"), {}};
        if (document.source["type"] == "CREDIT_NOTE")
            throw ApiError(409,
                           "SALE_IS_CREDIT_NOTE",
                           "A credit note cannot be credited.",
                           "Un avoir ne peut pas être crédité.");
        // C and F are accepted; a sale in any other status, such as Q or O, answers 409. The type
        // is tested first, so a credit note is refused as such whatever its status.
        const std::string status = textOr(document.source["status"]);
        if (status != "C" && status != "F")
            throw ApiError(409,
                           "SALE_NOT_CONFIRMED",
                           "Only a confirmed sale can be credited.",
                           "Seule une vente confirmée peut faire l'objet d'un avoir.");
        // No detailIds means the whole sale, while an empty list is an error below. An empty
        // selection thus does not turn into a full credit.
        if (detailIds.is_null()) {
            document.lines = linesOf(state, sourceId);
            return document;
        }
        // Tells creditNoteFrom, through the request, that the lines were picked by the caller and
        // not taken as a whole.
        document.chosenLines = true;
        const auto ids = idList(detailIds, "detailIds");
        if (ids.empty())
            throw invalidRequest("a partial credit note needs at least one line");
        for (long long lineId : ids) {
            const json line = mustFind(state, kLines, lineId, "line");
            // Without this test, an id from another sale would put that sale's line on a note made
            // from this one. A line with no header id fails it too.
            if (integerValue(memberOf(line, "headerId")) != sourceId)
                throw invalidRequest("line " + std::to_string(lineId)
                                     + " is not a line of this sale");
            document.lines.push_back(line);
        }
        return document;
    };
    return answerCreditNote(context, saleKind(), "headerId", credited, creditNoteFrom);
}

// Credits whole documents: there is no choice of lines here, and chosenLines keeps its default.
// Unlike the sale route, it does not test the status of the billed headers.
json newCreditNoteFromInvoice(RequestContext &context)
{
    const auto credited = [](ServerState &state, long long invoiceId) {
        const json invoice = mustFind(state, kInvoices, invoiceId, "invoice");
        if (memberOf(invoice, "type") == "CREDIT_NOTE")
            throw ApiError(409,
                           "INVOICE_IS_CREDIT_NOTE",
                           "A credit note cannot be credited.",
                           "Un avoir ne peut pas être crédité.");
        CreditedDocument document;
        for (const auto &billed : memberOf(invoice, "headers")) {
            const json header
                = mustFind(state, kHeaders, integerOr(memberOf(billed, "headerId")), "document");
            // The first billed document becomes the source, the lines come from all of them. For
            // an invoice billing documents 40 and 41, the note takes its order reference from 40
            // and lines from both, those of 40 first.
            if (document.source.is_null())
                document.source = header;
            for (auto &line : linesOf(state, integerOr(memberOf(header, "id"))))
                document.lines.push_back(line);
        }
        // The source is still null when the loop met no header. creditNoteFrom needs one to build
        // the note, so the request stops here.
        if (document.source.is_null())
            throw invalidRequest("the invoice bills no document");
        return document;
    };
    return answerCreditNote(context, saleKind(), "invoiceId", credited, creditNoteFrom);
}
} // namespace zavo::server::sales::document_handlers
