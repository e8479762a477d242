/*
 * Carries out the steps that documents of different kinds share: numbering, storing, editing,
 * copying, crediting, deleting and the routes for them. What differs between kinds comes from a
 * DocumentKind, which names the collections and partner key and supplies callbacks such as
 * createHeader, requireOpen and recompute. An edit reads the header, checks that it is open,
 * stores the change, recomputes and only then audits, so that the trail holds the recomputed
 * record. Replies to requests that write are built by headerReplyById after the transaction. The
 * route handlers keep a reference to their kind, which must therefore outlive the routes.
 */
#include "domains/document_kit.h"

#include "audit_trail.h"
#include "body_fields.h"
#include "domains/costs.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <set>

namespace zavo::server {

CollectionSchema documentSchema(std::string name,
                                std::vector<std::string> fields,
                                std::vector<std::string> textFields)
{
    // The parameters are taken by value and moved into the schema. Members not set here keep their
    // defaults, and linesSchema fills in the indexes afterwards.
    CollectionSchema schema;
    schema.name = std::move(name);
    schema.fields = std::move(fields);
    schema.textFields = std::move(textFields);
    return schema;
}

CollectionSchema linesSchema(std::string name, std::vector<std::string> fields)
{
    CollectionSchema schema = documentSchema(std::move(name),
                                             std::move(fields),
                                             {"productCode", "label1"});
    // Lines are read by their document, in their order, and a product's
    // lines by their product when its stock and prices are recalculated.
    schema.indexedFields = {"headerId", "position", "productId"};
    schema.indexes = {{"headerId", "position"}, {"productId"}};
    return schema;
}

std::vector<Route> joinRoutes(std::initializer_list<std::vector<Route>> parts)
{
    // Routes keep the order of the parts. They are copied, since the elements of an
    // initializer_list are const and cannot be moved from.
    std::vector<Route> routes;
    for (const auto &part : parts)
        routes.insert(routes.end(), part.begin(), part.end());
    return routes;
}

bool isDocumentStatus(const std::string &status)
{
    // The match is exact, so an empty or lower-case text is refused. "N", which copyDocument gives
    // to lines, is not a document status.
    return status == "Q" || status == "O" || status == "P" || status == "C";
}

std::string nextDocumentNumber(ServerState &state,
                               const DocumentKind &kind,
                               const std::string &type,
                               long long &chrono)
{
    // Counts within one type, so orders and credit notes each have their own sequence. The result
    // rests on the headers already stored: a second call before the new header is stored gives the
    // same number again. The caller also receives the bare number through chrono.
    chrono = state.store.highest(kind.headers, "headerChrono", "type", type) + 1;
    std::string digits = std::to_string(chrono);
    // Pads to six digits: 42 becomes "000042", while 1234567 keeps its seven. The test is needed
    // because the subtraction is unsigned and would wrap to a huge count for longer numbers.
    if (digits.size() < 6)
        digits.insert(0, 6 - digits.size(), '0');
    return (type == "CREDIT_NOTE" ? kind.creditNotePrefix : kind.orderPrefix) + digits;
}

long long nextEntryId(ServerState &state,
                      const DocumentKind &kind,
                      const std::vector<std::string> &lists)
{
    // Gives one identifier that is free in all the lists: if they propose 4 and 7, the answer is
    // 7. It never falls below 1, which is also the answer when no list is named.
    long long next = 1;
    for (const auto &list : lists)
        next = std::max(next, state.store.nextEntryId(kind.headers, list));
    return next;
}

const json *mainEntry(const json &items, const char *flag)
{
    // The result points into items, so it is valid only while items lives unchanged. A value that
    // is not an array, or an empty one, gives nullptr, which takeContact accepts.
    if (!items.is_array() || items.empty())
        return nullptr;
    // The first entry carrying the flag wins when several do; without one, the first entry of the
    // array stands in.
    for (const auto &entry : items)
        if (entry.value(flag, false))
            return &entry;
    return &items.front();
}

void takeContact(json &header, const json *contact)
{
    // Without a contact all five texts are emptied, so nothing of the previous contact stays on
    // the header. The contact's title is not touched here.
    header["contactLastname"] = contact ? textOr(memberOf(*contact, "lastname")) : "";
    header["contactFirstname"] = contact ? textOr(memberOf(*contact, "firstname")) : "";
    header["contactPhone"] = contact ? textOr(memberOf(*contact, "phone")) : "";
    header["contactMobilePhone"] = contact ? textOr(memberOf(*contact, "mobilePhone")) : "";
    header["contactEmail"] = contact ? textOr(memberOf(*contact, "email")) : "";
}

bool isDocumentText(const std::string &key)
{
    // The five texts takeContact fills, plus the delivery name and address lines. Title and
    // country keys are absent, so they answer false.
    static const std::set<std::string> texts{"contactLastname",
                                             "contactFirstname",
                                             "contactPhone",
                                             "contactMobilePhone",
                                             "contactEmail",
                                             "deliveryName",
                                             "deliveryAddress1",
                                             "deliveryAddress2",
                                             "deliveryAddress3",
                                             "deliveryZipCode",
                                             "deliveryCity"};
    return texts.count(key) > 0;
}

json storeNewHeader(ServerState &state, const DocumentKind &kind, const json &header, UserId userId)
{
    const CollectionSchema &schema = state.schema(kind.headers);
    // A kind that can total a header in memory needs a single write, and the record stored,
    // audited and returned is the same one.
    if (kind.totalNewHeader) {
        json totalled = header;
        kind.totalNewHeader(state, totalled);
        state.store.putNew(kind.headers, totalled);
        audit::recordChange(state, schema, nullptr, totalled, userId);
        return totalled;
    }
    // Otherwise the header must be stored first, because recompute is given only its identifier.
    // The record is then read again so that the audit and the caller get it as recompute left it.
    const long long id = integerOr(memberOf(header, "id"));
    state.store.put(kind.headers, header);
    kind.recompute(state, id);
    const json stored = mustFind(state, kind.headers, id, "document");
    audit::recordChange(state, schema, nullptr, stored, userId);
    return stored;
}

void auditHeader(ServerState &state,
                 const DocumentKind &kind,
                 const json &before,
                 long long headerId,
                 UserId userId)
{
    // Reads the header again instead of taking it from the caller, so call this after the last
    // write. A header that is no longer found is audited with a null final state.
    const auto after = state.store.find(kind.headers, headerId);
    audit::recordChange(state, state.schema(kind.headers), before, after ? *after : json(), userId);
}

void settleDocumentStatus(ServerState &state,
                          const DocumentKind &kind,
                          const json &before,
                          const std::string &status,
                          UserId userId)
{
    const long long id = integerOr(memberOf(before, "id"));
    // Takes the stored header and not before, which may be older: writing before back would undo
    // changes made since it was read. It serves only for the identifier and as the audit's
    // starting state. This function neither calls requireOpen nor opens a transaction; both are
    // left to the caller.
    json header = mustFind(state, kind.headers, id, "document");
    header["status"] = status;
    state.store.put(kind.headers, header);
    kind.recompute(state, id);
    auditHeader(state, kind, before, id, userId);
}

json editOpenHeader(RequestContext &context,
                    const DocumentKind &kind,
                    long long headerId,
                    const std::function<void(json &header)> &edit)
{
    ServerState &state = context.state;
    state.database.transaction([&] {
        const json before = mustFind(state, kind.headers, headerId, "document");
        // Runs on the stored record before edit is called. Its result is not used, so a refusal
        // has to come as an exception.
        kind.requireOpen(before);
        // edit works on a copy, which leaves before intact for the audit.
        json header = before;
        edit(header);
        // Must precede recompute, which receives only the identifier and so cannot see the edited
        // copy.
        state.store.put(kind.headers, header);
        kind.recompute(state, headerId);
        auditHeader(state, kind, before, headerId, context.userId());
    });
    return kind.headerReplyById(state, headerId);
}

json duplicateDocuments(RequestContext &context,
                        const DocumentKind &kind,
                        const std::vector<long long> &sourceIds,
                        DocumentCopy copy,
                        const std::function<json(ServerState &, const DocumentCopy &)> &duplicate)
{
    ServerState &state = context.state;
    std::vector<long long> made;
    // One transaction covers the whole list, and an exception on one source ends the loop for
    // those after it.
    state.database.transaction([&] {
        for (long long id : sourceIds) {
            const json source = mustFind(state, kind.headers, id, "document");
            // copy is this function's own and is reused for each source: the source and partner
            // are overwritten, while the date, status, remark and user stay the same for all. A
            // partner set by the caller has no effect.
            copy.sourceId = id;
            copy.partnerId = integerOr(memberOf(source, kind.partnerKey));
            made.push_back(integerOr(duplicate(state, copy)["id"]));
        }
    });
    // Replies follow the order of sourceIds, and an identifier listed twice yields two new
    // documents and two replies.
    json list = json::array();
    for (long long id : made)
        list.push_back(kind.headerReplyById(state, id));
    return list;
}

json copyDocument(ServerState &state,
                  const DocumentKind &kind,
                  const DocumentCopy &copy,
                  const json &source,
                  const std::vector<json> &sourceLines,
                  std::initializer_list<const char *> kept,
                  const std::function<json(const json &line, const std::string &lineStatus)> &lineBody)
{
    // A null remark means that the source's is kept; an empty text is a real value and replaces
    // it.
    json fields{{"originId", copy.sourceId},
                {"desiredDeliveryDate", copy.date},
                {"remark", copy.remark.is_null() ? memberOf(source, "remark") : copy.remark}};
    // Runs after the fields above are set, so a kept key of the same name takes the source's value
    // instead.
    for (const char *key : kept)
        fields[key] = memberOf(source, key);
    if (memberOf(source, "type") == "CREDIT_NOTE")
        for (const char *key : {"creditNoteType", "creditNoteReasonCode", "creditNoteReasonName"})
            fields[key] = memberOf(source, key);
    json header = kind.createHeader(state,
                                    copy.partnerId,
                                    copy.status,
                                    textOr(memberOf(source, "type"), "ORDER"),
                                    copy.date,
                                    copy.userId,
                                    fields);
    // Lines have their own status: a quote gives "Q", "C" gives "C", and both "O" and "P" give
    // "N".
    const std::string lineStatus = copy.status == "Q" ? "Q" : (copy.status == "C" ? "C" : "N");
    // The header must exist before its lines, since createLine receives it. Lines are created in
    // the order of sourceLines.
    for (const json &line : sourceLines)
        kind.createLine(state, header, lineBody(line, lineStatus), copy.userId);
    return header;
}

const json &activeLayer(const json &line)
{
    // Picks the part of a line that matches its status: "Q" reads quoteDetail and "N" reads
    // orderDetail. If that member is not an object, or the status is another one, the line itself
    // is used. The result is a reference, so the line must outlive it.
    const std::string status = textOr(memberOf(line, "status"));
    if (status == "Q" && memberOf(line, "quoteDetail").is_object())
        return memberOf(line, "quoteDetail");
    if (status == "N" && memberOf(line, "orderDetail").is_object())
        return memberOf(line, "orderDetail");
    return line;
}

void checkCostEntry(json &entry, const std::string &list)
{
    body::integer(entry, "costId");
    const std::string type = body::text(entry, "costType");
    if (type != "FEE" && type != "CHARGE")
        throw invalidRequest("costType needs FEE or CHARGE");
    // These two texts are optional: an absent or non-text value is replaced by an empty text in
    // the entry itself, which is why entry is not const.
    for (const char *text : {"code", "unit"})
        if (!entry.value(text, json()).is_string())
            entry[text] = "";
    // The list decides which amount is required. An entry with a costValue of 2 and no costAmount
    // passes for "unitCosts" but is refused for "totalCosts".
    if (list == "unitCosts" && !entry.value("costValue", json()).is_number())
        throw invalidRequest("a per-unit cost needs its costValue");
    if (list == "totalCosts" && !entry.value("costAmount", json()).is_number())
        throw invalidRequest("a lump-sum cost needs its costAmount");
}

std::string lineSaveStatus(
    const DocumentKind &kind,
    const json &header,
    const json &body,
    const std::function<void(const json &header, const std::string &status)> &check)
{
    // The document is checked before the body is read, and the status is returned only if the
    // kind's own check lets it through.
    kind.requireOpen(header);
    const std::string status = body::text(body, "status");
    check(header, status);
    return status;
}

std::string creditNoteType(const json &body)
{
    const std::string type = body::text(body, "creditNoteType");
    if (type != "PRICE" && type != "RETURN")
        throw invalidRequest("creditNoteType needs PRICE or RETURN");
    return type;
}

json answerMadeDocument(RequestContext &context,
                        const DocumentKind &kind,
                        const std::function<json(ServerState &)> &make)
{
    json made;
    // make has to return the new header with its "id". Only that identifier is used afterwards, so
    // the reply shows the stored document and not the value make returned.
    context.state.database.transaction([&] { made = make(context.state); });
    return kind.headerReplyById(context.state, integerOr(made["id"]));
}

json answerNewCreditNote(RequestContext &context,
                         const DocumentKind &kind,
                         long long partnerId,
                         const std::string &status,
                         const json &fields)
{
    // The lambda refers to this function's parameters, which works because answerMadeDocument runs
    // it before returning. A body without "deliveryDate" passes a null date.
    return answerMadeDocument(context, kind, [&](ServerState &state) {
        return kind.createHeader(state,
                                 partnerId,
                                 status,
                                 "CREDIT_NOTE",
                                 context.body.value("deliveryDate", json()),
                                 context.userId(),
                                 fields);
    });
}

json creditNoteHeader(ServerState &state,
                      const DocumentKind &kind,
                      const json &source,
                      const CreditNoteRequest &request,
                      json fields)
{
    // Both links point to the credited document and replace any the caller put in fields. Since
    // fields is taken by value, the caller's own object does not change.
    fields["parentId"] = memberOf(source, "id");
    fields["originId"] = memberOf(source, "id");
    return kind.createHeader(state,
                             integerOr(memberOf(source, kind.partnerKey)),
                             "O",
                             "CREDIT_NOTE",
                             request.date,
                             request.userId,
                             fields);
}

json answerCreditNote(RequestContext &context,
                      const DocumentKind &kind,
                      const char *idKey,
                      const std::function<CreditedDocument(ServerState &, long long id)> &credited,
                      const std::function<CreditNoteMaking> &make)
{
    const json &body = body::object(context.body);
    const long long id = body::integer(body, idKey);
    // Designated initialisers must follow the order in which CreditNoteRequest declares its
    // members. The date stays null until it has been checked below.
    CreditNoteRequest request{.type = creditNoteType(body),
                              .reasonId = body::integer(body, "creditNoteReason"),
                              .date = json(),
                              .userId = context.userId()};
    requireDate(body.value("creditNoteDate", json()), "creditNoteDate");
    request.date = memberOf(body, "creditNoteDate");
    return answerMadeDocument(context, kind, [&](ServerState &state) {
        // The document is looked up inside the transaction that makes the credit note. The chosen
        // lines are known only from that lookup, so they complete a copy of the request.
        const CreditedDocument document = credited(state, id);
        CreditNoteRequest asked = request;
        asked.chosenLines = document.chosenLines;
        return make(state, document.source, document.lines, asked);
    });
}

namespace {

// The contact flag that receives each kind of document by mail.
const char *mailFlag(const std::string &status)
{
    if (status == "Q")
        return "emailQuote";
    if (status == "O" || status == "P")
        return "emailPurchaseOrder";
    // Any status other than "Q", "O" or "P" ends here, an empty one included.
    return "emailDeliveryNote";
}

bool hasRecipient(const json &partner, const char *flag)
{
    if (!partner.is_object() || !memberOf(partner, "contacts").is_array())
        return false;
    // One contact is enough, but it needs both the flag and an address with something other than
    // spaces. The is_string test comes first so that the address is read as text only when it is
    // one.
    for (const auto &contact : memberOf(partner, "contacts"))
        if (contact.value(flag, false) && memberOf(contact, "email").is_string()
            && memberAs<std::string>(contact, "email").find_first_not_of(' ') != std::string::npos)
            return true;
    return false;
}

} // namespace

Route newDocumentRoute(const DocumentKind &kind, const std::string &base)
{
    // The body is checked before the transaction starts, so a malformed request writes nothing.
    // The status arrives under the key "state".
    return customRoute(Verb::Post, base + "/New", [&kind](RequestContext &context) {
        ServerState &state = context.state;
        const json &body = body::object(context.body);
        const long long partnerId = body::integer(body, kind.partnerKey);
        const std::string status = body::text(body, "state");
        if (!isDocumentStatus(status))
            throw invalidRequest("state needs one of Q, O, P, C");
        const json date = body.value("desiredDeliveryDate", json());
        requireDate(date, "desiredDeliveryDate");
        json fields{{"desiredDeliveryDate", date}};
        if (const auto language = body::optionalInteger(body, "documentLanguageIdentifier"))
            fields["docLanguageIdentifier"] = *language;
        json created;
        state.database.transaction([&] {
            // Adds the costs taken from the partner to the fields; a key present in both takes the
            // costs' value. Numbering starts from an identifier free in both cost lists, so one
            // run of numbers can serve the two.
            fields.update(costsTakenBy(state,
                                       kind.costScope,
                                       item(state, kind.partnerCollection, json(partnerId)),
                                       nextEntryId(state, kind, {"totalCosts", "unitCosts"})));
            created = kind.createHeader(state,
                                        partnerId,
                                        status,
                                        "ORDER",
                                        date,
                                        context.userId(),
                                        fields);
        });
        return kind.headerReplyById(state, integerOr(created["id"]));
    });
}

Route documentByIdRoute(const DocumentKind &kind, const std::string &base)
{
    return customRoute(Verb::Get, base + "/GetById", [&kind](RequestContext &context) {
        return kind.headerReplyById(context.state, context.queryInteger("id"));
    });
}

Route synthesisRoute(const DocumentKind &kind, const std::string &base)
{
    return customRoute(Verb::Get, base + "/GetSynthesisById", [&kind](RequestContext &context) {
        return kind.synthesis(context.state, context.queryInteger("id"));
    });
}

Route quoteToOrderRoute(const DocumentKind &kind, const std::string &path)
{
    return customRoute(Verb::Post, path, [&kind](RequestContext &context) {
        const long long id = context.queryInteger("documentId");
        context.state.database.transaction(
            [&] { kind.quoteToOrder(context.state, id, context.userId()); });
        // The reply is read under the identifier that was asked for: the order is expected in the
        // quote's own record.
        return kind.headerReplyById(context.state, id);
    });
}

Route confirmRoute(const DocumentKind &kind, const std::string &base)
{
    return customRoute(Verb::Post, base + "/Confirm", [&kind](RequestContext &context) -> json {
        const long long id = context.queryInteger("id");
        context.state.database.transaction(
            [&] { kind.confirmDocument(context.state, id, context.userId()); });
        return true;
    });
}

// A document leaves with its lines; a frozen one stays.
Route deleteDocumentRoute(const DocumentKind &kind, const std::string &base)
{
    return customRoute(Verb::Delete, base + "/Delete", [&kind](RequestContext &context) -> json {
        ServerState &state = context.state;
        const long long id = context.queryInteger("id");
        state.database.transaction([&] {
            // The header is read first, both to check that it is open and because the audit needs
            // its content once it is removed.
            const json header = mustFind(state, kind.headers, id, "document");
            kind.requireOpen(header);
            for (const auto &line : documentLines(state, kind, id)) {
                // The hook is optional and runs while the line is still stored. The header goes
                // last, after all its lines.
                if (kind.beforeLineRemoved)
                    kind.beforeLineRemoved(state, line, context.userId());
                state.store.remove(kind.lines, integerOr(memberOf(line, "id")));
                audit::recordChange(state, state.schema(kind.lines), line, nullptr, context.userId());
            }
            state.store.remove(kind.headers, id);
            audit::recordChange(state, state.schema(kind.headers), header, nullptr, context.userId());
        });
        return true;
    });
}

// The listed documents whose partner has no contact to mail them to.
Route withoutMailDestinationRoute(const DocumentKind &kind, const std::string &base)
{
    return customRoute(Verb::Post,
                       base + "/GetIdWithoutMailDestination",
                       [&kind](RequestContext &context) {
                           json without = json::array();
                           for (long long id : idList(context.body, "document identifiers")) {
                               // An identifier without a document is skipped and not reported. The
                               // flag depends on the document's status: an order is listed if its
                               // partner's only contact with an address is flagged for quotes
                               // alone. A partner that cannot be read as an object counts as
                               // having no recipient.
                               const auto header = findRecord(context.state, kind.headers, id);
                               if (!header)
                                   continue;
                               const json partner = item(context.state,
                                                         kind.partnerCollection,
                                                         memberOf(*header, kind.partnerKey));
                               if (!hasRecipient(partner,
                                                 mailFlag(textOr(memberOf(*header, "status")))))
                                   without.push_back(id);
                           }
                           return without;
                       });
}

} // namespace zavo::server
