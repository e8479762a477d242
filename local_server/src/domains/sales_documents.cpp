// Sales documents: creation with numbering and the customer snapshot, header
// saves, costs and packagings, change of customer, quote to order,
// confirmation, deletion, duplication and the document search.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/costs.h"
#include "domains/delivery_records.h"
#include "domains/document_kit.h"
#include "domains/document_sort.h"
#include "domains/paged_list.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "reply_texts.h"
#include "search_builder.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace zavo::server::sales {

namespace {

std::string userName(const json &user)
{
    if (!user.is_object())
        return "";
    std::string name = textOr(user["firstname"]);
    const std::string last = textOr(user["lastname"]);
    if (!last.empty())
        name += (name.empty() ? "" : " ") + last;
    return name;
}

void takeDelivery(ServerState &state, json &header, const json &address)
{
    header["deliveryId"] = address.is_object() ? integerOr(address["id"]) : 0;
    header["deliveryName"] = address.is_object() ? textOr(address["name"]) : "";
    for (const char *line : {"address1", "address2", "address3"}) {
        std::string key = std::string("delivery") + line;
        key[8] = 'A';
        header[key] = address.is_object() ? textOr(address[line]) : "";
    }
    header["deliveryZipCode"] = address.is_object() ? textOr(address["zipcode"]) : "";
    header["deliveryCity"] = address.is_object() ? textOr(address["city"]) : "";
    takeItem(state, header, "deliveryCountry", address.is_object() ? address["countryId"] : json());
    header["deliveryInstructions"] = address.is_object() ? address["deliveryInstructions"] : json();
    takeItem(state,
             header,
             "deliveryRound",
             address.is_object() ? address["deliveryRoundId"] : json(),
             delivery::kRounds);
}

json headerBody(const RequestContext &context)
{
    return body::object(context.body);
}

// ---- handlers ----
json getByInvoice(RequestContext &context)
{
    const long long invoiceId = context.queryInteger("invoice_id");
    json list = json::array();
    for (const auto &header : context.state.store.findBy(kHeaders, "invoiceId", invoiceId))
        if (integerValue(header["invoiceId"]) == invoiceId)
            list.push_back(headerReply(context.state, header));
    return list;
}

// The editable header fields; the body spells three keys its own way.
json updateSale(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = headerBody(context);
    const long long id = body::integer(body, "headerId");
    requireDate(body.value("deliveryDate", json()), "deliveryDate");
    body::integer(body, "deliveryId");
    body::integer(body, "customerVatApplianceId");
    if (!body.contains("header") || !body["header"].is_string())
        throw invalidRequest("the body needs the document code header");
    static const std::vector<std::pair<std::string, std::string>>
        renamed{{"documentLanguageIdentifier", "docLanguageIdentifier"},
                {"customerZipcode", "customerZipCode"}};
    // Only what the update body carries; identity, statuses and totals stay the server's.
    static const std::set<std::string> kEditable{"docLanguageIdentifier",
                                                 "deliveryDate",
                                                 "discount",
                                                 "contactTitleId",
                                                 "representativeId",
                                                 "contactLastname",
                                                 "contactFirstname",
                                                 "contactPhone",
                                                 "contactMobilePhone",
                                                 "contactEmail",
                                                 "deliveryRoundId",
                                                 "deliveryId",
                                                 "deliveryName",
                                                 "deliveryAddress1",
                                                 "deliveryAddress2",
                                                 "deliveryAddress3",
                                                 "deliveryZipCode",
                                                 "deliveryCity",
                                                 "deliveryCountryId",
                                                 "deliveryInstructions",
                                                 "orderReference",
                                                 "preparationInfo",
                                                 "remark",
                                                 "isFigured",
                                                 "customerCompanyName",
                                                 "customerCommercialName",
                                                 "customerAddress1",
                                                 "customerAddress2",
                                                 "customerAddress3",
                                                 "customerZipCode",
                                                 "customerCity",
                                                 "customerCountryId",
                                                 "segmentId",
                                                 "billingSegmentId",
                                                 "customerVatApplianceId",
                                                 "customerTaxProfileId",
                                                 "header"};
    return editOpenHeader(context, saleKind(), id, [&](json &header) {
        for (const auto &[key, value] : body.items()) {
            std::string field = key;
            for (const auto &[from, to] : renamed)
                if (key == from)
                    field = to;
            if (!kEditable.count(field))
                continue;
            if (field == "isFigured" && !value.is_boolean())
                throw invalidRequest("isFigured needs a boolean");
            // Texts the document always has stay texts.
            header[field] = isDocumentText(field) && value.is_null() ? json("") : value;
        }
        // Codes and names follow the identifiers the body changed.
        for (const char *prefix : {"segment", "billingSegment", "deliveryCountry", "contactTitle"})
            takeItem(state, header, prefix, header[std::string(prefix) + "Id"]);
        takeItem(state, header, "deliveryRound", header["deliveryRoundId"], delivery::kRounds);
        for (const char *list : {"extras", "deposits"})
            if (body.contains(list) && !body[list].is_null()) {
                if (!body[list].is_array())
                    throw invalidRequest(std::string(list) + " needs a list");
                json items = json::array();
                long long next = nextEntryId(state, saleKind(), {list});
                for (json entry : body[list]) {
                    if (!entry.is_object())
                        throw invalidRequest(std::string(list) + " holds objects");
                    if (integerOr(entry.value("id", json()), 0) == 0)
                        entry["id"] = next++;
                    entry["headerId"] = id;
                    items.push_back(entry);
                }
                header[list] = items;
            }
    });
}

json numbered(ServerState &state, const json &items, const char *list, long long headerId)
{
    long long next = nextEntryId(state, saleKind(), {list});
    json out = json::array();
    for (json entry : items) {
        if (!entry.is_object())
            throw invalidRequest(std::string(list) + " holds objects");
        if (integerOr(entry.value("id", json()), 0) == 0)
            entry["id"] = next++;
        if (std::string(list) == "packagings") {
            entry["headerId"] = headerId;
            const json kind = item(state, "ValueItem", entry.value("packagingId", json()));
            if (!kind.is_object() || kind["listIdentifier"] != "SALE_PACKAGING")
                throw invalidRequest("packagingId names no packaging kind");
            entry["packagingCode"] = kind["code"];
            entry["packagingName"] = kind["name"];
            if (!integerValue(entry.value("quantity", json())))
                throw invalidRequest("a packaging count needs a whole quantity");
        } else {
            checkCostEntry(entry, list);
            completeCostFromReferential(state, entry);
        }
        out.push_back(entry);
    }
    return out;
}

json replaceLists(RequestContext &context, const std::vector<const char *> &lists)
{
    ServerState &state = context.state;
    const json &body = headerBody(context);
    const long long id = body::integer(body, "headerId");
    for (const char *list : lists)
        if (!body.contains(list) || !body[list].is_array())
            throw invalidRequest(std::string(list) + " needs a list");
    return editOpenHeader(context, saleKind(), id, [&](json &header) {
        for (const char *list : lists)
            header[list] = numbered(state, body[list], list, id);
    });
}

json updateCosts(RequestContext &context)
{
    return replaceLists(context, {"totalCosts", "unitCosts"});
}
json updatePackagings(RequestContext &context)
{
    return replaceLists(context, {"packagings"});
}

json changeCustomer(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = headerBody(context);
    const long long id = body::integer(body, "headerId");
    const long long customerId = body::integer(body, "newCustomerId");
    const bool keep = body::boolean(body, "keepDeliveryAddress");
    const json date = body.value("desiredDeliveryDate", json());
    if (!date.is_null())
        requireDate(date, "desiredDeliveryDate");
    return editOpenHeader(context, saleKind(), id, [&](json &header) {
        takeCustomer(state, header, customerId, keep);
        if (!date.is_null()) {
            header["desiredDeliveryDate"] = date;
            header["deliveryDate"] = date;
        }
    });
}

json assignDefaultRounds(RequestContext &context)
{
    ServerState &state = context.state;
    long long updated = 0;
    state.database.transaction([&] {
        for (json header : state.store.all(kHeaders)) {
            const std::string status = textOr(header["status"]);
            if ((status != "O" && status != "P") || !header["deliveryRoundId"].is_null())
                continue;
            const json customer = item(state, "Customer", header["customerId"]);
            if (!customer.is_object() || !customer["addresses"].is_array())
                continue;
            for (const auto &address : customer["addresses"])
                if (address["id"] == header["deliveryId"]
                    && integerValue(address["deliveryRoundId"])) {
                    const json before = header;
                    takeItem(state,
                             header,
                             "deliveryRound",
                             address["deliveryRoundId"],
                             delivery::kRounds);
                    state.store.put(kHeaders, header);
                    audit::recordChange(state,
                                        state.schema(kHeaders),
                                        before,
                                        header,
                                        context.userId());
                    ++updated;
                }
        }
    });
    return updated;
}

json duplicate(ServerState &state,
               long long sourceId,
               long long customerId,
               const json &date,
               const std::string &status,
               const json &remark,
               std::optional<long long> userId)
{
    const json source = mustFind(state, kHeaders, sourceId, "document");
    json fields{{"originId", sourceId},
                {"desiredDeliveryDate", date},
                {"remark", remark.is_null() ? source["remark"] : remark},
                {"orderReference", source["orderReference"]},
                {"preparationInfo", source["preparationInfo"]},
                {"discount", source["discount"]}};
    if (source["type"] == "CREDIT_NOTE")
        for (const char *key : {"creditNoteType", "creditNoteReasonCode", "creditNoteReasonName"})
            fields[key] = source[key];
    json copy = createHeader(state,
                             customerId,
                             status,
                             textOr(source["type"], "ORDER"),
                             date,
                             userId,
                             fields);
    const std::string lineStatus = status == "Q" ? "Q" : (status == "C" ? "C" : "N");
    for (const auto &line : linesOf(state, sourceId)) {
        const json &layer = activeLayer(line);
        json body = layer;
        body["productId"] = line["productId"];
        body["lineType"] = line["lineType"];
        body["status"] = lineStatus;
        body["lotId"] = line["lotId"];
        body["warehouseId"] = line["warehouseId"];
        body["commentCode"] = line["lineType"] == "" ? line["productCode"] : json();
        createLine(state, copy, body, userId);
    }
    recompute(state, integerOr(copy["id"]));
    return copy;
}

json duplicateSale(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = headerBody(context);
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
    const json &body = headerBody(context);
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

json creditNoteReason(ServerState &state, long long reasonId)
{
    const json reason = item(state, "ValueItem", reasonId);
    if (!reason.is_object() || reason["listIdentifier"] != "CREDIT_NOTE_REASON")
        throw invalidRequest("the credit-note reason does not exist");
    return reason;
}

json newCreditNote(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = headerBody(context);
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
    const json &body = headerBody(context);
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
    const json &body = headerBody(context);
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

// ---- search ----

bool inList(const json &list, const json &value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

const json &criterion(const json &body, const char *key)
{
    static const json none;
    return body.contains(key) ? body[key] : none;
}

json textList(const json &body, const char *key)
{
    const json &value = criterion(body, key);
    if (value.is_null())
        return value;
    if (!value.is_array())
        throw invalidRequest(std::string(key) + " needs a list of texts");
    for (const auto &entry : value)
        if (!entry.is_string())
            throw invalidRequest(std::string(key) + " needs a list of texts");
    return value;
}

bool dateWithin(const json &value, const json &from, const json &to)
{
    if (!from.is_null()) {
        requireDate(from, "date");
        const auto order = compareDates(value, from);
        if (!order || *order < 0)
            return false;
    }
    if (!to.is_null()) {
        requireDate(to, "date");
        const auto order = compareDates(value, to);
        if (!order || *order > 0)
            return false;
    }
    return true;
}

bool sameDay(const json &value, const json &day)
{
    return value.is_string() && day.is_string()
           && value.get<std::string>().substr(0, 10) == day.get<std::string>().substr(0, 10);
}

bool amountWithin(const json &value, const json &low, const json &high)
{
    if (!low.is_null() && (!low.is_number() || number(value) < number(low)))
        return false;
    if (!high.is_null() && (!high.is_number() || number(value) > number(high)))
        return false;
    return true;
}

bool matchesFilter(ServerState &state, const json &header, const json &body)
{
    const auto listed = [&](const char *key, const json &value) {
        const json list = textList(body, key);
        return list.is_null() || list.empty() || inList(list, value);
    };
    if (!listed("status", header["status"]) || !listed("status_origin", header["statusOrigin"])
        || !listed("source", header["source"])
        || !listed("order_reference", header["orderReference"])
        || !listed("segment", header["segmentCode"])
        || !listed("delivery_round_codes", header["deliveryRoundCode"]))
        return false;
    if (const json products = textList(body, "product"); !products.is_null() && !products.empty()) {
        bool found = false;
        for (const auto &line : linesOf(state, integerOr(header["id"])))
            found = found || inList(products, line["productCode"]);
        if (!found)
            return false;
    }
    const json &search = criterion(body, "search");
    if (!search.is_null()) {
        if (!search.is_string())
            throw invalidRequest("search needs a text");
        const std::string text = search.get<std::string>();
        if (!text.empty() && !containsText(header["header"], text)
            && !containsText(header["customerCode"], text)
            && !containsText(header["customerCompanyName"], text)
            && !containsText(header["orderReference"], text))
            return false;
    }
    for (const auto &[key, field] :
         std::vector<std::pair<const char *, const char *>>{{"customer_code", "customerCode"},
                                                            {"customer_family_code",
                                                             "customerFamilyCode"},
                                                            {"delivery_round_code",
                                                             "deliveryRoundCode"}}) {
        const json &value = criterion(body, key);
        if (!value.is_null() && value != header[field])
            return false;
    }
    if (const json &billing = criterion(body, "customer_billing_period_code"); !billing.is_null()) {
        const json customer = item(state, "Customer", header["customerId"]);
        const json period = customer.is_object()
                                ? item(state, "ValueItem", customer["billingPeriodId"])
                                : json();
        if (!period.is_object() || period["code"] != billing)
            return false;
    }
    if (const json &instance = criterion(body, "delivery_round_instance_id");
        !instance.is_null() && instance != header["deliveryRoundInstanceId"])
        return false;
    if (!dateWithin(header["createDate"],
                    criterion(body, "_create_date_from"),
                    criterion(body, "_create_date_to"))
        || !dateWithin(header["deliveryDate"],
                       criterion(body, "delivery_date_from"),
                       criterion(body, "delivery_date_to")))
        return false;
    if (const json &day = criterion(body, "delivery_date"); !day.is_null()) {
        requireDate(day, "delivery_date");
        if (!sameDay(header["deliveryDate"], day))
            return false;
    }
    // The amount the lists show as "Total HT": deposits are not sold goods.
    const double excluding = number(header["totalAmount"]) - number(header["totalAmountVat"])
                             - number(header["totalAmountDeposit"]);
    if (!amountWithin(excluding,
                      criterion(body, "minimum_total_amount"),
                      criterion(body, "maximum_total_amount")))
        return false;
    if (const json &exact = criterion(body, "total_amount");
        !exact.is_null() && round2(number(exact)) != round2(excluding))
        return false;
    if (!amountWithin(header["totalAmount"],
                      criterion(body, "minimum_total_amount_ttc"),
                      criterion(body, "maximum_total_amount_ttc")))
        return false;
    const json invoice = item(state, kInvoices, header["invoiceId"]);
    const bool invoiceCriteria = !criterion(body, "minimum_invoice_amount").is_null()
                                 || !criterion(body, "maximum_invoice_amount").is_null()
                                 || !criterion(body, "invoice_date_from").is_null()
                                 || !criterion(body, "invoice_date_to").is_null()
                                 || (!textList(body, "invoice_number").is_null()
                                     && !textList(body, "invoice_number").empty());
    if (invoiceCriteria) {
        if (!invoice.is_object())
            return false;
        if (!amountWithin(invoice["amount"],
                          criterion(body, "minimum_invoice_amount"),
                          criterion(body, "maximum_invoice_amount"))
            || !dateWithin(invoice["invoiceDate"],
                           criterion(body, "invoice_date_from"),
                           criterion(body, "invoice_date_to"))
            || !listed("invoice_number", invoice["invoiceReference"]))
            return false;
    }
    for (const auto &[key, date] : std::vector<std::pair<const char *, const char *>>{
             {"quote_already_edited", "printQuoteDate"},
             {"order_already_edited", "printOrderDate"},
             {"picking_note_already_edited", "printPickingNoteDate"},
             {"delivery_note_already_edited", "printDeliveryNoteDate"},
             {"invoice_already_edited", "printInvoiceDate"}}) {
        const json &flag = criterion(body, key);
        if (flag.is_boolean() && flag.get<bool>() == header[date].is_null())
            return false;
    }
    return true;
}

// The sort column a list names: "code" is the document number, snake case
// names a header field.
std::string sortField(const std::string &key)
{
    const auto alias = documentSortAliases().find(key);
    std::string field = alias != documentSortAliases().end() ? alias->second : snakeToCamel(key);
    const auto &keys = headerKeys();
    if (std::find(keys.begin(), keys.end(), field) == keys.end())
        throw ApiError(400,
                       "INVALID_FIELD",
                       "The request names a field that does not exist.",
                       "La requête désigne un champ qui n'existe pas.",
                       "_SortBy: " + key);
    return field;
}

// The criteria of matchesFilter that the indexed header fields answer; a
// search using any other goes through matchesFilter.
const CriteriaSearch &indexedCriteria()
{
    using Kind = Criterion::Kind;
    static const CriteriaSearch
        search{{{"status", Kind::AnyOf, {"status"}},
                {"status_origin", Kind::AnyOf, {"statusOrigin"}},
                {"source", Kind::AnyOf, {"source"}},
                {"order_reference", Kind::AnyOf, {"orderReference"}},
                {"segment", Kind::AnyOf, {"segmentCode"}},
                {"delivery_round_codes", Kind::AnyOf, {"deliveryRoundCode"}},
                {"search",
                 Kind::ContainsText,
                 {"header", "customerCode", "customerCompanyName", "orderReference"}},
                {"customer_code", Kind::Equals, {"customerCode"}},
                {"customer_family_code", Kind::Equals, {"customerFamilyCode"}},
                {"delivery_round_code", Kind::Equals, {"deliveryRoundCode"}},
                {"delivery_round_instance_id", Kind::Equals, {"deliveryRoundInstanceId"}},
                {"quote_already_edited", Kind::IsSet, {"printQuoteDate"}},
                {"order_already_edited", Kind::IsSet, {"printOrderDate"}},
                {"picking_note_already_edited", Kind::IsSet, {"printPickingNoteDate"}},
                {"delivery_note_already_edited", Kind::IsSet, {"printDeliveryNoteDate"}},
                {"invoice_already_edited", Kind::IsSet, {"printInvoiceDate"}}},
               {"product",
                "customer_billing_period_code",
                "_create_date_from",
                "_create_date_to",
                "delivery_date_from",
                "delivery_date_to",
                "delivery_date",
                "minimum_total_amount",
                "maximum_total_amount",
                "total_amount",
                "minimum_total_amount_ttc",
                "maximum_total_amount_ttc",
                "minimum_invoice_amount",
                "maximum_invoice_amount",
                "invoice_date_from",
                "invoice_date_to",
                "invoice_number"},
               sortField};
    return search;
}

json searchSales(RequestContext &context)
{
    ServerState &state = context.state;
    const json body = context.body.is_object() ? context.body : json::object();
    // The values a list shows but no header stores are sorted on in memory.
    const auto query = sortsByShownValue(body)
                           ? std::nullopt
                           : buildCriteriaQuery(state.schema(kHeaders), indexedCriteria(), body);
    if (query) {
        const SearchPage found = state.store.search(kHeaders, *query);
        // A document without an invoice answers from itself alone: its
        // reply's text is kept with it.
        static const char kHeaderReply = 0;
        std::string text = "{\"totalListCount\":" + std::to_string(found.total) + ",\"dataList\":[";
        for (std::size_t i = 0; i < found.documents.size(); ++i) {
            const auto &header = found.documents[i];
            if (i)
                text += ',';
            const auto unset = [&](const char *key) {
                const auto it = header->find(key);
                return it == header->end() || it->is_null();
            };
            if (unset("invoiceId") && unset("parentId"))
                text += state.replyTexts.textOf(&kHeaderReply, header, [&](const json &stored) {
                    return headerReply(state, stored);
                });
            else
                text += replyText(headerReply(state, *header));
        }
        context.replyText = text + "]}";
        return nullptr;
    }
    std::vector<json> found;
    for (auto &header : state.store.all(kHeaders))
        if (matchesFilter(state, header, body)) {
            const json invoice = item(state, kInvoices, header["invoiceId"]);
            found.push_back(withShownSortValues(std::move(header), invoice));
        }
    // Sort columns arrive as the lists name them: "code" is the document
    // number, snake case names a header field.
    const auto order = sortKeys(body,
                                documentSortFields(headerKeys()),
                                documentSortAliases(),
                                SortKey{"id", true});
    return pagedList(std::move(found), body, order, [&](const json &header) {
        return headerReply(state, header);
    });
}

} // namespace

void requireOpen(const json &header)
{
    if (!header["invoiceId"].is_null())
        throw ApiError(409,
                       "SALE_INVOICED",
                       "This document is invoiced and can no longer be changed.",
                       "Ce document est facturé et ne peut plus être modifié.");
}

void takeCustomer(ServerState &state, json &header, long long customerId, bool keepDelivery)
{
    const json customer = item(state, "Customer", customerId);
    if (!customer.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The customer does not exist.",
                       "Le client n'existe pas.",
                       "Customer " + std::to_string(customerId));
    header["customerId"] = customerId;
    header["customerCode"] = customer["code"];
    header["customerCompanyName"] = customer["companyName"];
    header["customerCommercialName"] = customer["commercialName"];
    takeItem(state, header, "customerTitle", customer["titleId"]);
    header["customerAddress1"] = customer["address1"];
    header["customerAddress2"] = customer["address2"];
    header["customerAddress3"] = customer["address3"];
    header["customerZipCode"] = customer["zipcode"];
    header["customerCity"] = customer["city"];
    takeItem(state, header, "customerCountry", customer["countryId"]);
    takeItem(state, header, "customerGroup", customer["groupId"]);
    takeItem(state, header, "customerFamily", customer["familyId"]);
    takeItem(state, header, "customerSubFamily", customer["subFamilyId"]);
    header["customerVatApplianceId"] = integerOr(customer["vatApplianceId"]);
    header["customerTaxProfileId"] = customer["taxProfileId"];
    header["customerTariffId"] = customer["tariffId"];
    const json representative = item(state, "User", customer["representativeId"]);
    header["representativeId"] = representative.is_object() ? representative["id"] : json();
    header["representativeCode"] = representative.is_object() ? representative["username"] : json();
    header["representativeName"] = representative.is_object() ? json(userName(representative))
                                                              : json();
    takeContact(header, mainEntry(customer["contacts"], "mainContact"));
    takeItem(state, header, "contactTitle", json());
    header["docLanguageIdentifier"] = customer["orderLanguageIdentifier"];
    header["isFigured"] = customer.value("isDnFigured", false);
    if (!keepDelivery) {
        const json *address = mainEntry(customer["addresses"], "mainAddress");
        takeDelivery(state, header, address ? *address : json());
    }
}

json createHeader(ServerState &state,
                  long long customerId,
                  const std::string &status,
                  const std::string &type,
                  const json &deliveryDate,
                  std::optional<long long> userId,
                  const json &fields)
{
    json header = withKeys(headerKeys(), json::object());
    header["source"] = "MANUAL";
    header["type"] = type;
    header["status"] = status;
    header["statusOrigin"] = status;
    header["deliveryDate"] = deliveryDate;
    header["desiredDeliveryDate"] = deliveryDate;
    header["aiEmbeddingOutdated"] = false;
    header["aiCommentOutdated"] = false;
    for (const char *list : {"extras",
                             "deposits",
                             "packagings",
                             "totalCosts",
                             "unitCosts",
                             "taxes",
                             "includedTaxes",
                             "feeWaiverWarnings"})
        header[list] = json::array();
    takeCustomer(state, header, customerId, false);
    for (const auto &[key, value] : fields.items())
        header[key] = value;
    long long chrono = 0;
    header["header"] = nextDocumentNumber(state, saleKind(), type, chrono);
    header["headerChrono"] = chrono;
    header["id"] = state.store.nextId(kHeaders);
    header["createDate"] = state.clock.isoNow();
    header["createUser"] = userId ? json(*userId) : json();
    const json user = userId ? item(state, "User", *userId) : json();
    header["createUserName"] = user.is_object() ? json(userName(user)) : json();
    return storeNewHeader(state, saleKind(), header, userId);
}

json invoiceInformation(const json &invoice)
{
    return json{{"id", invoice["id"]},
                {"createDate", invoice["createDate"]},
                {"createUser", invoice["createUser"]},
                {"invoice", invoice["invoice"]},
                {"invoiceReference", invoice["invoiceReference"]},
                {"invoiceDate", invoice["invoiceDate"]},
                {"dueDate", invoice["dueDate"]},
                {"amount", invoice["amount"]}};
}

json headerReply(ServerState &state, const json &stored, bool withParent)
{
    json reply = withKeys(headerKeys(), stored);
    const json invoice = item(state, kInvoices, stored["invoiceId"]);
    reply["invoice"] = invoice.is_object() ? invoiceInformation(invoice) : json();
    reply["parentDocument"] = nullptr;
    if (withParent)
        if (const json parent = item(state, kHeaders, stored["parentId"]); parent.is_object())
            reply["parentDocument"] = headerReply(state, parent, false);
    return reply;
}

json headerReplyById(ServerState &state, long long id)
{
    return headerReply(state, mustFind(state, kHeaders, id, "document"));
}

std::vector<std::string> searchedHeaderFields()
{
    return {"type",
            "headerChrono",
            "status",
            "statusOrigin",
            "source",
            "orderReference",
            "segmentCode",
            "deliveryRoundCode",
            "header",
            "customerCode",
            "customerCompanyName",
            "customerFamilyCode",
            "deliveryRoundInstanceId",
            "printQuoteDate",
            "printOrderDate",
            "printPickingNoteDate",
            "printDeliveryNoteDate",
            "printInvoiceDate",
            "deliveryDate",
            "createDate",
            "invoiceId"};
}

std::vector<Route> documentRoutes()
{
    return {
        customRoute(Verb::Post, "/Sale/Search", searchSales),
        documentByIdRoute(saleKind(), "/Sale"),
        synthesisRoute(saleKind(), "/Sale"),
        customRoute(Verb::Get, "/Sale/GetByInvoiceId", getByInvoice),
        newDocumentRoute(saleKind(), "/Sale"),
        customRoute(Verb::Put, "/Sale/Update", updateSale),
        customRoute(Verb::Put, "/Sale/UpdateCosts", updateCosts),
        customRoute(Verb::Put, "/Sale/UpdatePackagings", updatePackagings),
        customRoute(Verb::Put, "/Sale/Update/Customer", changeCustomer),
        quoteToOrderRoute(saleKind(), "/Sale/QuoteToSaleOrder"),
        confirmRoute(saleKind(), "/Sale"),
        deleteDocumentRoute(saleKind(), "/Sale"),
        customRoute(Verb::Post,
                    "/Sale/DeliveryRound/AssignDefaultToOpenOrders",
                    assignDefaultRounds),
        withoutMailDestinationRoute(saleKind(), "/Sale"),
        customRoute(Verb::Post, "/Sale/NewCreditNote", newCreditNote),
        requiringRight(customRoute(Verb::Post, "/Sale/NewCreditNoteFromSale", newCreditNoteFromSale), "sale", "canCreate"),
        requiringRight(customRoute(Verb::Post, "/Sale/NewCreditNoteFromInvoice", newCreditNoteFromInvoice), "sale", "canCreate"),
        requiringRight(customRoute(Verb::Post, "/Sale/Duplicate", duplicateSale), "sale", "canCreate"),
        requiringRight(customRoute(Verb::Post, "/Sale/DuplicateList", duplicateList), "sale", "canCreate"),
    };
}

} // namespace zavo::server::sales
