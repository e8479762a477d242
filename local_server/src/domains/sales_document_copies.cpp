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

json duplicate(ServerState &state,
               long long sourceId,
               long long customerId,
               const json &date,
               const std::string &status,
               const json &remark,
               std::optional<long long> userId)
{
    const json source = mustFind(state, kHeaders, sourceId, "document");
    json copy = copyDocument(state,
                             saleKind(),
                             {sourceId, customerId, date, status, remark, userId},
                             source,
                             linesOf(state, sourceId),
                             {"orderReference", "preparationInfo", "discount"},
                             [](const json &line, const std::string &lineStatus) {
                                 json body = activeLayer(line);
                                 body["productId"] = line["productId"];
                                 body["lineType"] = line["lineType"];
                                 body["status"] = lineStatus;
                                 body["lotId"] = line["lotId"];
                                 body["warehouseId"] = line["warehouseId"];
                                 body["commentCode"] = line["lineType"] == "" ? line["productCode"]
                                                                              : json();
                                 return body;
                             });
    recompute(state, integerOr(copy["id"]));
    return copy;
}

json creditNoteReason(ServerState &state, long long reasonId)
{
    const json reason = item(state, "ValueItem", reasonId);
    if (!reason.is_object() || reason["listIdentifier"] != "CREDIT_NOTE_REASON")
        throw invalidRequest("the credit-note reason does not exist");
    return reason;
}

} // namespace

json duplicateSale(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "headerId");
    const long long customerId = body::integer(body, "customerId");
    requireDate(body.value("deliveryDate", json()), "deliveryDate");
    const auto target = body::optionalText(body, "targetStatus");
    if (target && !isDocumentStatus(*target))
        throw invalidRequest("targetStatus needs one of Q, O, P, C");
    json copy;
    state.database.transaction([&] {
        copy = duplicate(state,
                         id,
                         customerId,
                         body["deliveryDate"],
                         target.value_or("O"),
                         json(),
                         context.userId());
    });
    return headerReplyById(state, integerOr(copy["id"]));
}

json duplicateList(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    requireDate(body.value("deliveryDate", json()), "deliveryDate");
    const std::string target = body::text(body, "targetStatus");
    if (target != "O" && target != "C")
        throw invalidRequest("targetStatus needs O or C");
    const auto ids = idList(body.value("headerIds", json()), "headerIds");
    const json comment = body.value("comment", json());
    return duplicateDocuments(context,
                              saleKind(),
                              ids,
                              [&](long long sourceId, long long customerId) {
                                  return duplicate(state,
                                                   sourceId,
                                                   customerId,
                                                   body["deliveryDate"],
                                                   target,
                                                   comment,
                                                   context.userId());
                              });
}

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
                {"creditNoteReasonCode", reason["code"]},
                {"creditNoteReasonName", reason["name"]},
                {"desiredDeliveryDate", body["deliveryDate"]}};
    if (body.contains("documentLanguageIdentifier") && !body["documentLanguageIdentifier"].is_null())
        fields["docLanguageIdentifier"] = body::integer(body, "documentLanguageIdentifier");
    json created;
    state.database.transaction([&] {
        created = createHeader(state,
                               customerId,
                               status,
                               "CREDIT_NOTE",
                               body["deliveryDate"],
                               context.userId(),
                               fields);
    });
    return headerReplyById(state, integerOr(created["id"]));
}

json newCreditNoteFromSale(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long sourceId = body::integer(body, "headerId");
    const std::string type = creditNoteType(body);
    const long long reasonId = body::integer(body, "creditNoteReason");
    requireDate(body.value("creditNoteDate", json()), "creditNoteDate");
    json created;
    state.database.transaction([&] {
        const json source = mustFind(state, kHeaders, sourceId, "document");
        if (source["type"] == "CREDIT_NOTE")
            throw ApiError(409,
                           "SALE_IS_CREDIT_NOTE",
                           "A credit note cannot be credited.",
                           "Un avoir ne peut pas être crédité.");
        const std::string status = textOr(source["status"]);
        if (status != "C" && status != "F")
            throw ApiError(409,
                           "SALE_NOT_CONFIRMED",
                           "Only a confirmed sale can be credited.",
                           "Seule une vente confirmée peut faire l'objet d'un avoir.");
        std::vector<json> lines;
        const json detailIds = body.value("detailIds", json());
        if (detailIds.is_null()) {
            lines = linesOf(state, sourceId);
        } else {
            const auto ids = idList(detailIds, "detailIds");
            if (ids.empty())
                throw invalidRequest("a partial credit note needs at least one line");
            for (long long lineId : ids) {
                const json line = mustFind(state, kLines, lineId, "line");
                if (integerValue(line["headerId"]) != sourceId)
                    throw invalidRequest("line " + std::to_string(lineId)
                                         + " is not a line of this sale");
                lines.push_back(line);
            }
        }
        created = creditNoteFrom(state,
                                 source,
                                 lines,
                                 type,
                                 reasonId,
                                 body["creditNoteDate"],
                                 context.userId());
    });
    return headerReplyById(state, integerOr(created["id"]));
}

json newCreditNoteFromInvoice(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long invoiceId = body::integer(body, "invoiceId");
    const std::string type = creditNoteType(body);
    const long long reasonId = body::integer(body, "creditNoteReason");
    requireDate(body.value("creditNoteDate", json()), "creditNoteDate");
    json created;
    state.database.transaction([&] {
        const json invoice = mustFind(state, kInvoices, invoiceId, "invoice");
        if (invoice["type"] == "CREDIT_NOTE")
            throw ApiError(409,
                           "INVOICE_IS_CREDIT_NOTE",
                           "A credit note cannot be credited.",
                           "Un avoir ne peut pas être crédité.");
        std::vector<json> lines;
        json source;
        for (const auto &billed : invoice["headers"]) {
            const json header = mustFind(state, kHeaders, integerOr(billed["headerId"]), "document");
            if (source.is_null())
                source = header;
            for (auto &line : linesOf(state, integerOr(header["id"])))
                lines.push_back(line);
        }
        if (source.is_null())
            throw invalidRequest("the invoice bills no document");
        created = creditNoteFrom(state,
                                 source,
                                 lines,
                                 type,
                                 reasonId,
                                 body["creditNoteDate"],
                                 context.userId());
    });
    return headerReplyById(state, integerOr(created["id"]));
}
} // namespace zavo::server::sales::document_handlers
