// Purchase documents: creation with numbering and the supplier snapshot,
// header saves, header costs, quote to order, confirmation, validation and
// its undoing, deletion, duplication, credit notes, the document of a lot,
// the documents without mail recipient, the synthesis and the search.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/arrivals_records.h"
#include "domains/costs.h"
#include "domains/document_keys.h"
#include "domains/document_sort.h"
#include "domains/document_values.h"
#include "domains/paged_list.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <map>
#include <set>

namespace zavo::server::arrivals {

namespace {

// Loads the supplier or refuses with a 404, so callers can read its members without a check of
// their own. createHeader calls it before it takes a document number, so an unknown supplier stops
// the creation before the numbering is touched.
json requireSupplier(ServerState &state, long long supplierId)
{
    const json supplier = item(state, "Supplier", supplierId);
    if (!supplier.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The supplier does not exist.",
                       "Le fournisseur n'existe pas.",
                       "Supplier " + std::to_string(supplierId));
    return supplier;
}

// The supplier as the document keeps it, and the company's own address as
// where the goods are received.
void takeSupplier(ServerState &state, json &header, const json &supplier)
{
    // These values are copied into the header's own JSON, so a later edit of the supplier record
    // does not by itself change a stored document. The optional members are read with a null
    // default, because value() then returns null instead of throwing when the supplier lacks the
    // key.
    header["supplierId"] = memberOf(supplier, "id");
    header["supplierCode"] = memberOf(supplier, "code");
    header["supplierCompanyName"] = memberOf(supplier, "companyName");
    header["supplierCommercialName"] = supplier.value("commercialName", json());
    takeItem(state, header, "supplierTitle", supplier.value("titleId", json()));
    header["supplierAddress1"] = supplier.value("address1", json());
    header["supplierAddress2"] = supplier.value("address2", json());
    header["supplierAddress3"] = supplier.value("address3", json());
    header["supplierZipCode"] = supplier.value("zipcode", json());
    header["supplierCity"] = supplier.value("city", json());
    takeItem(state, header, "supplierCountry", supplier.value("countryId", json()));
    // Unlike the optional values around it, this one goes through integerOr and is stored as an
    // integer even when the supplier has none. updateArrival also insists on an integer for the
    // same key.
    header["supplierVatApplianceId"] = integerOr(supplier.value("vatApplianceId", json()));
    header["supplierTaxProfileId"] = supplier.value("taxProfileId", json());
    // The result is a pointer and may be null when there is no contact to take, which is why the
    // title below tests it before reading titleId.
    const json *contact = mainEntry(memberOf(supplier, "contacts"), "mainContact");
    takeContact(header, contact);
    takeItem(state, header, "contactTitle", contact ? contact->value("titleId", json()) : json());
}

// Fills the delivery block from the first CompanyInfo row. Without that collection, or with no row
// in it, company stays an empty object: the address members then go through textOr as nulls and
// the country id is null, so a document can still be created.
void takeCompanyAddress(ServerState &state, json &header)
{
    json company = json::object();
    // The collection is asked for only when its schema is registered, since this domain does not
    // declare CompanyInfo itself.
    if (state.schemas.count("CompanyInfo")) {
        const auto rows = state.store.all("CompanyInfo");
        if (!rows.empty())
            company = rows.front();
    }
    header["deliveryName"] = textOr(company.value("companyName", json()));
    header["deliveryAddress1"] = textOr(company.value("address1", json()));
    header["deliveryAddress2"] = textOr(company.value("address2", json()));
    header["deliveryAddress3"] = textOr(company.value("address3", json()));
    header["deliveryZipCode"] = textOr(company.value("zipcode", json()));
    header["deliveryCity"] = textOr(company.value("city", json()));
    takeItem(state, header, "deliveryCountry", company.value("countryId", json()));
}

// ---- handlers ----

json getByLot(RequestContext &context)
{
    ServerState &state = context.state;
    const long long lotId = context.queryInteger("lot_id");
    std::vector<json> lines = state.store.all(kLines);
    std::sort(lines.begin(), lines.end(), [](const json &a, const json &b) {
        return memberOf(a, "id") < memberOf(b, "id");
    });
    for (const auto &line : lines)
        if (integerValue(memberOf(line, "lotId")) == lotId && memberOf(line, "status") == "C")
            return headerReplyById(state, integerOr(memberOf(line, "headerId")));
    throw ApiError(404,
                   "NOT_FOUND",
                   "No purchase document created this lot.",
                   "Aucun document d'achat n'a créé ce lot.",
                   "lot " + std::to_string(lotId));
}

// The editable header fields of the update body. The body's document
// language is taken when it names one; a body without one keeps the
// document's language, since no screen offers to clear it.
json updateArrival(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // Every check down to the discount runs before editOpenHeader, so a body with a wrong type
    // there is refused before the document is opened for editing.
    const long long id = body::integer(body, "headerId");
    requireDate(body.value("deliveryDate", json()), "deliveryDate");
    // Called for its check alone. The value itself is stored by the loop over the body's keys
    // below.
    body::integer(body, "supplierVatApplianceId");
    if (!body.contains("header") || !memberOf(body, "header").is_string())
        throw invalidRequest("the body needs the document number header");
    // The keys a client may write straight into the header. A key outside this set is passed over
    // without an error, so a screen may send more than it edits. Deposits and the document
    // language are not listed here because they have their own handling further down.
    static const std::set<std::string> kEditable = keySet({editableContactKeys(),
                                                           {"deliveryRoundId"},
                                                           editableDeliveryAddressKeys(),
                                                           {"deliveryDate",
                                                            "discount",
                                                            "supplierVatApplianceId",
                                                            "supplierTaxProfileId",
                                                            "orderReference",
                                                            "receptionInfo",
                                                            "remark",
                                                            "header"}});
    for (const char *integer : {"contactTitleId",
                                "deliveryRoundId",
                                "deliveryCountryId",
                                "supplierTaxProfileId",
                                "documentLanguageIdentifier"})
        body::optionalInteger(body, integer);
    for (const char *text : {"orderReference", "receptionInfo", "remark"})
        body::optionalText(body, text);
    // The discount is a percentage of the document: billedOfLines divides it by 100 before
    // spreading it over the product lines, so 5 means five percent off.
    body::refuseDiscountOutOfRange(body);
    return editOpenHeader(context, arrivalKind(), id, [&](json &header) {
        // Only keys present in the body are written, so an optional field left out keeps its
        // stored value, while one sent as null is overwritten.
        for (const auto &[key, value] : body.items()) {
            if (!kEditable.count(key))
                continue;
            if (isDocumentText(key) && !value.is_null() && !value.is_string())
                throw invalidRequest(key + " needs a text");
            // A null sent for a document text is stored as an empty text, so this path never puts
            // null in such a field. For other keys, such as deliveryRoundId, null is kept and
            // clears the value.
            header[key] = isDocumentText(key) && value.is_null() ? json("") : value;
        }
        if (const auto language = body::optionalInteger(body, "documentLanguageIdentifier"))
            header["docLanguageIdentifier"] = *language;
        // Must follow the loop above, which may just have changed these ids: takeItem is given the
        // header's current id, so what the header keeps about the round, country and title follows
        // the new choice. It runs for all three even when the body sent none of them.
        for (const char *prefix : {"deliveryRound", "deliveryCountry", "contactTitle"})
            takeItem(state, header, prefix, header[std::string(prefix) + "Id"]);
        // The deposits are replaced as a whole. Leaving the key out or sending null keeps the
        // stored ones, while an empty list removes them all.
        if (body.contains("deposits") && !memberOf(body, "deposits").is_null()) {
            if (!memberOf(body, "deposits").is_array())
                throw invalidRequest("deposits needs a list");
            // One counter numbers the new entries of this save; an entry that already has an id
            // keeps it. If next starts at 8 and the body sends ids 5, 0 and none, the entries end
            // up as 5, 8 and 9.
            long long next = nextEntryId(state, arrivalKind(), {"deposits"});
            json deposits = json::array();
            for (json entry : memberOf(body, "deposits")) {
                body::object(entry);
                body::integer(entry, "depositProductId");
                body::integer(entry, "vatApplianceId");
                if (!entry.value("quantity", json()).is_number()
                    || !entry.value("unitPrice", json()).is_number())
                    throw invalidRequest("a deposit needs its quantity and unitPrice");
                if (integerOr(entry.value("id", json()), 0) == 0)
                    entry["id"] = next++;
                // Set from the document being edited, whatever the body said, so an entry cannot
                // point at another document.
                entry["headerId"] = id;
                deposits.push_back(withKeys({"id",
                                             "createDate",
                                             "createUser",
                                             "headerId",
                                             "depositProductId",
                                             "depositProductCode",
                                             "depositProductName",
                                             "quantity",
                                             "unitPrice",
                                             "unitId",
                                             "unitCode",
                                             "unitName",
                                             "amountExcludingTax",
                                             "vatApplianceId",
                                             "vatApplianceCode",
                                             "vatApplianceName"},
                                            entry));
            }
            header["deposits"] = deposits;
        }
    });
}

// Checks one list of cost entries and returns copies of them, which updateCosts can then number
// and complete without touching the request body. The list name is passed on to checkCostEntry
// because total and unit costs go through the same code. One bad entry refuses the whole list.
json costList(const json &items, const char *list)
{
    json out = json::array();
    for (json entry : items) {
        body::object(entry);
        checkCostEntry(entry, list);
        // The threshold may be missing or null. The null test comes first so that operator[] is
        // reached only when the key exists; on a missing key it would add a null member to the
        // entry.
        if (!entry.value("waiverThreshold", json()).is_null()
            && !entry["waiverThreshold"].is_number())
            throw invalidRequest("waiverThreshold needs a number");
        out.push_back(entry);
    }
    return out;
}

json updateCosts(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "headerId");
    // Both lists are required, because the save replaces both. To clear one, the client sends it
    // empty, and a body that omits one is refused rather than read as no costs.
    for (const char *list : {"totalCosts", "unitCosts"})
        if (!body.contains(list) || !memberOf(body, list).is_array())
            throw invalidRequest(std::string(list) + " needs a list");
    return editOpenHeader(context, arrivalKind(), id, [&](json &header) {
        // A single counter serves both lists, so new ids do not repeat between them. With next at
        // 4, one new total cost gets 4 and two new unit costs get 5 and 6; a counter taken anew
        // for each list would lose this.
        long long next = nextEntryId(state, arrivalKind(), {"totalCosts", "unitCosts"});
        for (const char *list : {"totalCosts", "unitCosts"}) {
            json items = costList(memberOf(body, list), list);
            for (auto &entry : items) {
                if (integerOr(entry.value("id", json()), 0) == 0)
                    entry["id"] = next++;
                // The dialog sends ids, types and values only.
                completeCostFromReferential(state, entry);
            }
            header[list] = items;
        }
    });
}

// A received document is validated once checked; validation freezes it
// until it is de-validated (which its invoice forbids).
json validateArrival(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    // The status change and its audit entry are made in the same transaction. `before` stays
    // untouched and the change is made on a copy, because auditHeader needs the earlier state
    // after the new one has been stored.
    state.database.transaction([&] {
        const json before = mustFind(state, kHeaders, id, "document");
        // Runs ahead of the status test, so a document that is no longer open is refused for that
        // reason first. Past both tests, only the header moves from "C" to "V"; lines, lots and
        // stock are not changed here.
        requireOpen(before);
        if (memberOf(before, "status") != "C")
            throw ApiError(409,
                           "ARRIVAL_NOT_RECEIVED",
                           "Only a received document can be validated.",
                           "Seul un document réceptionné peut être validé.",
                           "status " + textOr(memberOf(before, "status")));
        json header = before;
        header["status"] = "V";
        state.store.put(kHeaders, header);
        auditHeader(state, arrivalKind(), before, id, context.userId());
    });
    return true;
}

json devalidateArrival(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        const json before = mustFind(state, kHeaders, id, "document");
        // Being invoiced is read from invoiceId, not from the status, as matches does for its "F"
        // filter. The test is therefore separate from the one on "V", and it comes first so that
        // the user learns that the invoice is what blocks the change. requireOpen is not called
        // here, since a validated document is exactly what this operation accepts.
        if (!memberOf(before, "invoiceId").is_null())
            throw ApiError(409,
                           "ARRIVAL_INVOICED",
                           "This document is invoiced and can no longer be changed.",
                           "Ce document est facturé et ne peut plus être modifié.");
        if (memberOf(before, "status") != "V")
            throw ApiError(409,
                           "ARRIVAL_NOT_VALIDATED",
                           "The document is not validated.",
                           "Le document n'est pas validé.",
                           "status " + textOr(memberOf(before, "status")));
        json header = before;
        header["status"] = "C";
        state.store.put(kHeaders, header);
        auditHeader(state, arrivalKind(), before, id, context.userId());
    });
    return true;
}

} // namespace

// Turns a stored line back into the body createLine takes, with the given status. Both copying a
// document and creditNoteFrom use it, so a field added to lines has to be carried here to survive
// either. Quantities, price and discount come from the line's active layer, the identity and
// labels from the line itself.
json lineBodyOf(const json &line, const std::string &status)
{
    const json &layer = activeLayer(line);
    // headerId and position stay null because the new line belongs to another document, which
    // createLine receives as its own argument. A line that is not a product line keeps its product
    // code as commentCode. The supplier lot is left empty: the source's lot is not carried over,
    // and creditNoteFrom sets lotId and lotCode itself afterwards.
    json body{{"headerId", nullptr},
              {"position", nullptr},
              {"productId", memberOf(line, "productId")},
              {"commentCode",
               textOr(memberOf(line, "lineType")) == "P" ? json() : memberOf(line, "productCode")},
              {"status", status},
              {"label1", textOr(memberOf(line, "label1"))},
              {"label2", textOr(memberOf(line, "label2"))},
              {"supplierLot", ""},
              {"supplierProductReference", textOr(layer.value("supplierProductReference", json()))}};
    for (const char *key : {"tare", "box", "unit", "weight", "volume", "priceEntry", "discount"})
        body[key] = number(layer.value(key, json()));
    // Comparing with true makes a missing, null or non-boolean value count as not free.
    body["isFree"] = layer.value("isFree", json(false)) == true;
    body["entryMode"] = "UNIT";
    body["durationDate"] = nullptr;
    body["originId"] = memberOf(line, "originId");
    body["warehouseId"] = memberOf(line, "warehouseId");
    body["attributes"] = nullptr;
    body["fiscalStatus"] = textOr(memberOf(line, "fiscalStatus"), "STANDARD");
    return body;
}

namespace {

// Copies one document through copyDocument, which receives lineBodyOf to build each line's body
// and the names of the two header fields to carry over. duplicateArrival calls it directly and
// duplicateList passes it on to be used for several sources.
json duplicate(ServerState &state, const DocumentCopy &request)
{
    const json source = mustFind(state, kHeaders, request.sourceId, "document");
    const json copy = copyDocument(state,
                                   arrivalKind(),
                                   request,
                                   source,
                                   linesOf(state, request.sourceId),
                                   {"orderReference", "discount"},
                                   lineBodyOf);
    const long long id = integerOr(memberOf(copy, "id"));
    // The totals and the header status are brought in line with the new lines only after those
    // exist. The document is then read again, because `copy` was taken before these two steps.
    recompute(state, id);
    followLineStatuses(state, id);
    return mustFind(state, kHeaders, id, "document");
}

// An explicit targetStatus wins once isDocumentStatus accepts it. Without one the source decides:
// a source at "C" or "V" gives an order at "O", and a source at "Q" gives "Q". That is why the
// caller has to load the source first.
std::string targetStatus(const json &body, const json &source)
{
    const auto status = body::optionalText(body, "targetStatus");
    if (!status) {
        // A copy starts where its source started: a quote stays a quote, the rest are orders.
        return memberOf(source, "status") == "Q" ? "Q" : "O";
    }
    if (!isDocumentStatus(*status))
        throw invalidRequest("targetStatus needs one of Q, O, P, C");
    return *status;
}

json duplicateArrival(RequestContext &context)
{
    const json &body = body::object(context.body);
    const long long headerId = body::integer(body, "headerId");
    const long long supplierId = body::integer(body, "supplierId");
    requireDate(body.value("deliveryDate", json()), "deliveryDate");
    // The source is loaded inside the callback because targetStatus depends on it. The request's
    // members are given by position: source, supplier, date, status, comment, user. The null
    // json() means that a single copy carries no comment.
    return answerMadeDocument(context, arrivalKind(), [&](ServerState &state) {
        const json source = mustFind(state, kHeaders, headerId, "document");
        return duplicate(state,
                         {headerId,
                          supplierId,
                          memberOf(body, "deliveryDate"),
                          targetStatus(body, source),
                          json(),
                          context.userId()});
    });
}

json duplicateList(RequestContext &context)
{
    const json &body = body::object(context.body);
    const auto ids = idList(body.value("headerIds", json()), "headerIds");
    requireDate(body.value("deliveryDate", json()), "deliveryDate");
    // Required here, unlike for a single copy: one status applies to the whole list, so there is
    // no single source to derive it from.
    const std::string status = body::text(body, "targetStatus");
    if (!isDocumentStatus(status))
        throw invalidRequest("targetStatus needs one of Q, O, P, C");
    const json comment = body.value("comment", json());
    if (!comment.is_null() && !comment.is_string())
        throw invalidRequest("comment needs a text");
    // The request is a pattern shared by all copies. Its source and supplier are 0 because the
    // sources are handed over separately in ids.
    return duplicateDocuments(context,
                              arrivalKind(),
                              ids,
                              {0,
                               0,
                               memberOf(body, "deliveryDate"),
                               status,
                               comment,
                               context.userId()},
                              duplicate);
}

json newCreditNote(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long supplierId = body::integer(body, "supplierId");
    requireDate(body.value("deliveryDate", json()), "deliveryDate");
    const std::string type = creditNoteType(body);
    const long long reasonId = body::integer(body, "creditNoteReasonId");
    const std::string status = body::text(body, "state");
    // A credit note cannot start as a quote, so "Q" is refused even though isDocumentStatus
    // accepts it for other documents.
    if (!isDocumentStatus(status) || status == "Q")
        throw invalidRequest("state needs one of O, P, C");
    // creditFields looks the reason up and throws a 404 unless it belongs to the credit-note
    // reasons, so this runs before anything is created. The fields are written last by
    // createHeader, which lets the language chosen below replace the supplier's.
    json fields = creditFields(state, type, reasonId);
    fields["desiredDeliveryDate"] = memberOf(body, "deliveryDate");
    if (const auto language = body::optionalInteger(body, "documentLanguageIdentifier"))
        fields["docLanguageIdentifier"] = *language;
    return answerNewCreditNote(context, arrivalKind(), supplierId, status, fields);
}

json newCreditNoteFromArrival(RequestContext &context)
{
    // Null or missing means the whole document is credited; a list means just the lines it names.
    const json detailIds = body::object(context.body).value("detailIds", json());
    const auto credited = [&](ServerState &state, long long headerId) {
        CreditedDocument document{mustFind(state, kHeaders, headerId, "document"), {}};
        if (document.source["type"] == "CREDIT_NOTE")
            throw ApiError(409,
                           "ARRIVAL_CREDIT_NOTE",
                           "A credit note cannot be credited.",
                           "Un avoir ne peut pas être crédité.");
        const auto all = linesOf(state, headerId);
        // Crediting the whole document takes its product lines and leaves comment lines out. The
        // other branch applies no such filter, so a comment line that is named explicitly is
        // copied too; creditNoteFrom then gives it neither a credited line nor a price.
        if (detailIds.is_null()) {
            for (const auto &line : all)
                if (textOr(memberOf(line, "lineType")) == "P")
                    document.lines.push_back(line);
            return document;
        }
        // Tells creditedLines, by way of creditNoteFrom, that the user picked the lines rather
        // than asking for everything.
        document.chosenLines = true;
        for (long long id : idList(detailIds, "detailIds")) {
            const auto found = std::find_if(all.begin(), all.end(), [&](const json &line) {
                return integerOr(memberOf(line, "id")) == id;
            });
            // The id is searched among this document's lines only, so a line of another document
            // is answered as not found, and one such id refuses the whole request.
            if (found == all.end())
                throw ApiError(404,
                               "NOT_FOUND",
                               "The line does not belong to the document.",
                               "La ligne n'appartient pas au document.",
                               "line " + std::to_string(id));
            document.lines.push_back(*found);
        }
        return document;
    };
    return answerCreditNote(context, arrivalKind(), "headerId", credited, creditNoteFrom);
}

// Collects the product lines of every purchase document the invoice covers into one credit note.
// Credit notes on the invoice are skipped, as are entries whose document is not found.
json newCreditNoteFromInvoice(RequestContext &context)
{
    const auto credited = [](ServerState &state, long long invoiceId) {
        const json invoice = mustFind(state, kInvoices, invoiceId, "supplier invoice");
        CreditedDocument document;
        for (const auto &covered : memberOf(invoice, "headers")) {
            const json header = item(state, kHeaders, memberOf(covered, "headerId"));
            if (!header.is_object() || memberOf(header, "type") == "CREDIT_NOTE")
                continue;
            // The first document kept provides the source for the note's header, while the lines
            // come from all of them. If an invoice covers order 5, credit note 6 and order 7, the
            // source is 5 and the lines are those of 5 and 7.
            if (document.source.is_null())
                document.source = header;
            for (const auto &line : linesOf(state, integerOr(memberOf(header, "id"))))
                if (textOr(memberOf(line, "lineType")) == "P")
                    document.lines.push_back(line);
        }
        // Still null when nothing on the invoice could be credited, for instance when it covers
        // credit notes alone.
        if (document.source.is_null())
            throw ApiError(409,
                           "INVOICE_WITHOUT_ORDER",
                           "The invoice covers no purchase document to credit.",
                           "La facture ne couvre aucun document d'achat à créditer.");
        return document;
    };
    return answerCreditNote(context, arrivalKind(), "invoiceId", credited, creditNoteFrom);
}

// ---- search ----

std::vector<std::string> texts(const json &body, const char *key)
{
    // A missing or null key gives an empty list, which matches reads as no filter. Anything else
    // has to be a list made of texts; one other entry refuses the search.
    std::vector<std::string> out;
    const json value = body.value(key, json());
    if (value.is_null())
        return out;
    if (!value.is_array())
        throw invalidRequest(std::string(key) + " needs a list of texts");
    for (const auto &entry : value) {
        if (!entry.is_string())
            throw invalidRequest(std::string(key) + " needs a list of texts");
        out.push_back(entry.get<std::string>());
    }
    return out;
}

// Returns nothing when the criterion is absent, which keeps it distinct from 0. Callers test the
// optional itself, so a maximum of 0 is a real bound.
std::optional<double> amount(const json &body, const char *key)
{
    const json value = body.value(key, json());
    if (value.is_null())
        return std::nullopt;
    if (!value.is_number())
        throw invalidRequest(std::string(key) + " needs a number");
    return value.get<double>();
}

// Decides whether one header passes the search. Each criterion given must hold, while within a
// list of values one match is enough, and an absent criterion lets the header through.
// searchArrivals hands this to documentSearchPage as its filter.
bool matches(ServerState &state, const json &header, const json &body)
{
    const auto lower = [](std::string text) {
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which plain char can give for the bytes of accented letters.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
            return std::tolower(c);
        });
        return text;
    };
    if (const auto search = body::optionalText(body, "search"); search && !search->empty()) {
        bool found = false;
        for (const char *key : {"header", "supplierCode", "supplierCompanyName", "orderReference"})
            found = found || containsText(memberOf(header, key), *search);
        if (!found)
            return false;
    }
    const bool invoiced = !memberOf(header, "invoiceId").is_null();
    if (const auto statuses = texts(body, "status"); !statuses.empty()) {
        const bool wanted
            = std::any_of(statuses.begin(), statuses.end(), [&](const std::string &status) {
                  // "F" is not compared with the stored status but means that the document has an
                  // invoice. An invoiced document matches nothing else, so a search for "V" leaves
                  // it out even if its stored status is still "V"; asking for "V" and "F" returns
                  // both kinds.
                  return status == "F" ? invoiced
                                       : (!invoiced && memberOf(header, "status") == status);
              });
        if (!wanted)
            return false;
    }
    if (const auto sources = texts(body, "source");
        !sources.empty()
        && std::find(sources.begin(), sources.end(), textOr(memberOf(header, "source")))
               == sources.end())
        return false;
    if (const auto supplier = body::optionalText(body, "supplier_code");
        supplier && memberOf(header, "supplierCode") != *supplier)
        return false;
    // A product is given by code, ignoring case, or by id written as text, so "12" finds a line
    // whose code is 12 or whose product id is 12. One matching line is enough. The document's
    // lines are read only when this filter is used.
    if (const auto products = texts(body, "product"); !products.empty()) {
        bool found = false;
        for (const auto &line : linesOf(state, integerOr(memberOf(header, "id"))))
            for (const auto &product : products)
                found = found || lower(textOr(memberOf(line, "productCode"))) == lower(product)
                        || std::to_string(integerOr(memberOf(line, "productId"))) == product;
        if (!found)
            return false;
    }
    if (const auto references = texts(body, "order_reference");
        !references.empty()
        && std::find(references.begin(),
                     references.end(),
                     textOr(memberOf(header, "orderReference")))
               == references.end())
        return false;
    // All six dates are checked before the first comparison, including the invoice dates that are
    // used further down. A null bound is skipped and leaves that side of the range open.
    for (const char *date : {"_create_date_from",
                             "_create_date_to",
                             "delivery_date_from",
                             "delivery_date_to",
                             "invoice_date_from",
                             "invoice_date_to"})
        if (!body.value(date, json()).is_null())
            requireDate(memberOf(body, date), date);
    if (!createdWithin(header, body))
        return false;
    if (!dayWithin(memberOf(header, "deliveryDate"),
                   body.value("delivery_date_from", json()),
                   body.value("delivery_date_to", json())))
        return false;
    // totalAmount includes VAT and deposits, so both are taken off for the filters on the amount
    // before tax. A total of 125.50 with 20 of VAT and 5.50 of deposits is compared as 100.
    const double excluding = number(memberOf(header, "totalAmount"))
                             - number(memberOf(header, "totalAmountVat"))
                             - number(memberOf(header, "totalAmountDeposit"));
    // The small margin absorbs the rounding of the subtraction above: a result of 99.9999999999
    // still meets a minimum of 100.
    if (const auto low = amount(body, "minimum_total_amount"); low && excluding < *low - 1e-9)
        return false;
    if (const auto high = amount(body, "maximum_total_amount"); high && excluding > *high + 1e-9)
        return false;
    // An exact amount matches to within half a cent, so for 100 a document at 100.004 is kept and
    // one at 100.01 is not.
    if (const auto exact = amount(body, "total_amount");
        exact && std::abs(excluding - *exact) > 0.005)
        return false;
    // These two bounds apply to the full total, VAT and deposits included: the document of 125.50
    // above passes a minimum of 120 here but not on the amount before tax.
    if (const auto low = amount(body, "minimum_total_amount_ttc");
        low && number(memberOf(header, "totalAmount")) < *low - 1e-9)
        return false;
    if (const auto high = amount(body, "maximum_total_amount_ttc");
        high && number(memberOf(header, "totalAmount")) > *high + 1e-9)
        return false;
    const json invoice = item(state, kInvoices, memberOf(header, "invoiceId"));
    const auto numbers = texts(body, "invoice_number");
    const auto lowInvoice = amount(body, "minimum_invoice_amount");
    const auto highInvoice = amount(body, "maximum_invoice_amount");
    // The optionals are tested for presence, so a bound of 0 still counts as an invoice criterion.
    // A document without an invoice is dropped only when one of these criteria is given.
    const bool invoiceCriteria = !numbers.empty() || lowInvoice || highInvoice
                                 || !body.value("invoice_date_from", json()).is_null()
                                 || !body.value("invoice_date_to", json()).is_null();
    if (invoiceCriteria) {
        if (!invoice.is_object())
            return false;
        // A number may be either our own invoice reference or the supplier's; the document is
        // dropped only when neither is in the list.
        if (!numbers.empty()
            && std::find(numbers.begin(),
                         numbers.end(),
                         textOr(memberOf(invoice, "invoiceReference")))
                   == numbers.end()
            && std::find(numbers.begin(),
                         numbers.end(),
                         textOr(memberOf(invoice, "supplierInvoice")))
                   == numbers.end())
            return false;
        if (lowInvoice && number(memberOf(invoice, "amount")) < *lowInvoice - 1e-9)
            return false;
        if (highInvoice && number(memberOf(invoice, "amount")) > *highInvoice + 1e-9)
            return false;
        if (!dayWithin(memberOf(invoice, "invoiceDate"),
                       body.value("invoice_date_from", json()),
                       body.value("invoice_date_to", json())))
            return false;
    }
    return true;
}

json searchArrivals(RequestContext &context)
{
    ServerState &state = context.state;
    // A request without a body is read as an empty one, which sets no criterion and lets every
    // document through the filter.
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    // Called for its type check only; the result is not used here.
    body::optionalBoolean(body, "with_ai_analysis");
    return documentSearchPage(
        state,
        arrivalKind(),
        body,
        headerKeys(),
        [&](const json &header) { return matches(state, header, body); },
        [&](const json &header) { return headerReply(state, header); });
}

} // namespace

// Builds and stores a new header for any type of purchase document. The order of the steps
// matters: empty keys first, then number and defaults, then the supplier and company blocks, and
// the caller's fields last so that they override all of these.
json createHeader(ServerState &state,
                  long long supplierId,
                  const std::string &status,
                  const std::string &type,
                  const json &deliveryDate,
                  std::optional<long long> userId,
                  const json &fields)
{
    const json supplier = requireSupplier(state, supplierId);
    json header = withKeys(headerKeys(), json::object());
    long long chrono = 0;
    // The call also fills chrono, which is stored as headerChrono beside the printed number. The
    // headers are indexed on type and headerChrono together, so both have to be set on each new
    // document.
    const std::string number = nextDocumentNumber(state, arrivalKind(), type, chrono);
    // status and statusOrigin start equal. desiredDeliveryDate starts as the delivery date, and
    // credit notes replace it through the caller's fields.
    header.update(json{{"id", state.store.nextId(kHeaders)},
                       {"createDate", state.clock.isoNow()},
                       {"createUser", userId ? json(*userId) : json()},
                       {"source", "MANUAL"},
                       {"header", number},
                       {"headerChrono", chrono},
                       {"deliveryDate", deliveryDate},
                       {"type", type},
                       {"statusOrigin", status},
                       {"status", status},
                       {"desiredDeliveryDate", deliveryDate},
                       {"aiEmbeddingOutdated", false},
                       {"aiCommentOutdated", false},
                       {"deposits", json::array()},
                       {"totalCosts", json::array()},
                       {"unitCosts", json::array()}});
    header["docLanguageIdentifier"] = supplier.value("orderLanguageIdentifier", json());
    takeSupplier(state, header, supplier);
    takeCompanyAddress(state, header);
    // creditNoteReasonId is held back because creditFields adds it for its callers; the header
    // keeps the reason's code and name instead.
    for (const auto &[key, value] : fields.items())
        if (key != "creditNoteReasonId")
            header[key] = value;
    return storeNewHeader(state, arrivalKind(), header, userId);
}

// The rights follow the effect of each operation: making a document needs canCreate, editing
// canUpdate, confirming or validating canExecute, undoing or deleting canDelete. arrivalsDomain
// joins these routes with the line and invoice routes and applies the reading right to them all.
// The search is a POST, so it is marked readOnly explicitly.
std::vector<Route> documentRoutes()
{
    return {
        readOnly(customRoute(Verb::Post, "/Arrival/Purchase/Search", searchArrivals)),
        documentByIdRoute(arrivalKind(), "/Arrival"),
        synthesisRoute(arrivalKind(), "/Arrival"),
        // A lot's page opens the arrival that received it.
        readableWith(customRoute(Verb::Get, "/Arrival/GetByLotId", getByLot), "arrival", {"stock"}),
        requiringRight(newDocumentRoute(arrivalKind(), "/Arrival"), "arrival", "canCreate"),
        requiringRight(customRoute(Verb::Put, "/Arrival/Update", updateArrival),
                       "arrival",
                       "canUpdate"),
        requiringRight(customRoute(Verb::Put, "/Arrival/UpdateCosts", updateCosts),
                       "arrival",
                       "canUpdate"),
        requiringRight(quoteToOrderRoute(arrivalKind(), "/Arrival/QuoteToArrivalOrder"),
                       "arrival",
                       "canUpdate"),
        requiringRight(confirmRoute(arrivalKind(), "/Arrival"), "arrival", "canExecute"),
        requiringRight(customRoute(Verb::Post, "/Arrival/Validate", validateArrival),
                       "arrival",
                       "canExecute"),
        // Reversing a validation and deleting a document need the right to delete purchases.
        requiringRight(customRoute(Verb::Post, "/Arrival/Devalidate", devalidateArrival),
                       "arrival",
                       "canDelete"),
        requiringRight(deleteDocumentRoute(arrivalKind(), "/Arrival"), "arrival", "canDelete"),
        readOnly(withoutMailDestinationRoute(arrivalKind(), "/Arrival")),
        requiringRight(customRoute(Verb::Post, "/Arrival/NewCreditNote", newCreditNote),
                       "arrival",
                       "canCreate"),
        requiringRight(customRoute(Verb::Post,
                                   "/Arrival/NewCreditNoteFromArrival",
                                   newCreditNoteFromArrival),
                       "arrival",
                       "canCreate"),
        requiringRight(customRoute(Verb::Post,
                                   "/Arrival/NewCreditNoteFromInvoice",
                                   newCreditNoteFromInvoice),
                       "arrival",
                       "canCreate"),
        requiringRight(customRoute(Verb::Post, "/Arrival/Duplicate", duplicateArrival),
                       "arrival",
                       "canCreate"),
        requiringRight(customRoute(Verb::Post, "/Arrival/DuplicateList", duplicateList),
                       "arrival",
                       "canCreate"),
    };
}

} // namespace zavo::server::arrivals
