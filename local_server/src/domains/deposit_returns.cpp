// Customer returns (deposit items a customer brings back) and supplier
// returns (items given back to a supplier): numbered, valued and moved from
// draft to confirmed or cancelled here; and the recalculation of the items
// each partner holds.
#include "audit_trail.h"
#include "body_fields.h"
#include "demo_calendar.h"
#include "domains/credit_notes.h"
#include "domains/deposit_products.h"
#include "domains/document_json.h"
#include "domains/document_values.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "envelope.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace zavo::server {

namespace {

// What tells the two kinds of return apart.
struct ReturnSide
{
    // Also the schema name in returnSchema and the first word of the detail text when returnOr404
    // finds nothing.
    const char *collection;
    std::string_view auditTable;
    const char *partnerCollection; // "Customer" / "Supplier"
    const char *partner;           // prefix of the counterparty keys
    // Goes in front of the running number, which is padded to five digits: "RC" and 42 give
    // "RC00042".
    const char *codePrefix;
    // Common start of the routes of this kind; returnRoutes appends "/Search", "/GetById", "/New",
    // "/Update" and "/Delete".
    const char *path;
};

// The two sides are known by their address as well as by their content: the route handlers keep a
// pointer to them and recalculAllBalances compares that pointer, so pass them by reference and do
// not copy them.
const ReturnSide kSaleSide{deposits::kSaleReturns, zavo::shared::audit::table::depositSaleReturn, "Customer", "customer",
                           "RC", "/Deposit/Return/Sale"};
const ReturnSide kArrivalSide{deposits::kArrivalReturns,
                              zavo::shared::audit::table::depositArrivalReturn, "Supplier",
                              "supplier", "RF", "/Deposit/Return/Arrival"};

// The keys a line shows in a reply. A field added to valuedLine has to be added here too, or
// returnReply leaves it out.
const std::vector<std::string> kReturnLineKeys{"id",
                                               "createDate",
                                               "createUser",
                                               "returnId",
                                               "depositProductId",
                                               "depositProductCode",
                                               "depositProductName",
                                               "quantity",
                                               "unitPrice",
                                               "unitId",
                                               "unitCode",
                                               "unitName",
                                               "unitBase",
                                               "amountExcludingTax",
                                               "vatApplianceId",
                                               "vatApplianceCode",
                                               "vatApplianceName"};

// Builds the partner's key for the side: with the suffix "Id" it gives "customerId" for a customer
// return and "supplierId" for a supplier return.
std::string returnPartnerKey(const ReturnSide &side, const char *suffix)
{
    return std::string(side.partner) + suffix;
}

// One list serves the schema, the blank record in createReturn and the reply, so a key added here
// reaches all three. Only the four partner keys differ between the sides.
std::vector<std::string> returnKeys(const ReturnSide &side)
{
    return {"id",
            "createDate",
            "createUser",
            "invoiceId",
            "chrono",
            "code",
            "status",
            "date",
            "confirmedAt",
            "cancelledAt",
            returnPartnerKey(side, "Id"),
            returnPartnerKey(side, "Code"),
            returnPartnerKey(side, "AccountingAccount"),
            returnPartnerKey(side, "DepositAccountingAccount"),
            "totalAmountExcludingTax",
            "totalAmountVat",
            "remark",
            "lines"};
}

// Used both to register the collection and to record each audited change, so that the two agree on
// the fields and on the audit table.
CollectionSchema returnSchema(const ReturnSide &side)
{
    CollectionSchema schema;
    schema.name = side.collection;
    schema.fields = returnKeys(side);
    schema.textFields = {"code", returnPartnerKey(side, "Code")};
    schema.auditRegion = std::string(deposits::kAuditRegion);
    schema.auditTable = std::string(side.auditTable);
    return schema;
}

// Shapes a stored return for a client. The lines are filtered one by one against their own key
// list, because the filter on the return's keys does not look inside them.
json returnReply(const ReturnSide &side, const json &stored)
{
    json reply = withKeys(returnKeys(side), stored);
    json lines = json::array();
    for (const auto &line : memberOf(stored, "lines"))
        lines.push_back(withKeys(kReturnLineKeys, line));
    reply["lines"] = lines;
    return reply;
}

// Hands back a copy: a change made to it reaches the store only when the caller puts it back, as
// changeReturn and seedDepositReturns do.
json returnOr404(ServerState &state, const ReturnSide &side, long long id)
{
    json stored = item(state, side.collection, json(id));
    if (!stored.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The deposit return does not exist.",
                       "Le retour de consigne n'existe pas.",
                       std::string(side.collection) + " " + std::to_string(id));
    return stored;
}

// A cancelled or invoiced return is closed: it can be neither changed nor deleted.
void requireOpenReturn(const json &stored)
{
    // Tested before the status, so a return that is both invoiced and cancelled is reported as
    // invoiced.
    if (!memberOf(stored, "invoiceId").is_null())
        throw ApiError(409,
                       "DEPOSIT_RETURN_INVOICED",
                       "The return is invoiced and can no longer be changed.",
                       "Le retour est facturé et ne peut plus être modifié.",
                       textOr(memberOf(stored, "code")));
    if (memberOf(stored, "status") == "CANCELLED")
        throw ApiError(409,
                       "DEPOSIT_RETURN_CANCELLED",
                       "The return is cancelled and can no longer be changed.",
                       "Le retour est annulé et ne peut plus être modifié.",
                       textOr(memberOf(stored, "code")));
}

// Line ids are unique over all the returns of one side, not just within one return. The result is
// one more than the highest stored id, or 1 when there are no lines: stored ids 3, 7 and 5 give 8.
// Nothing is reserved, so a caller adding several lines has to count on by itself, as mergedLines
// does.
long long nextReturnLineId(ServerState &state, const ReturnSide &side)
{
    long long next = 1;
    for (const auto &stored : state.store.all(side.collection))
        for (const auto &line : memberOf(stored, "lines"))
            next = std::max(next, integerOr(memberOf(line, "id")) + 1);
    return next;
}

// A line valued from its deposit item: the price sent, else the item's own.
json valuedLine(ServerState &state, const json &entry, long long returnId)
{
    // The code, name, unit and VAT regime are copied from the deposit item as it is at this
    // moment. The id and creation stamps stay null here, and mergedLines fills them in.
    const json &line = body::object(entry);
    const long long depositId = body::integer(line, "depositProductId");
    // Held in a local because unit and vat below refer into it; it has to live until the line is
    // built.
    const json deposit = depositProduct(state, json(depositId));
    if (deposit.is_null())
        throw recordNotFound("DepositProduct " + std::to_string(depositId));
    const json &quantity = memberOf(line, "quantity");
    // A quantity of 0 is accepted; a negative one is refused, since the direction of the movement
    // comes from the kind of return and not from the sign.
    if (!quantity.is_number() || quantity.get<double>() < 0)
        throw invalidRequest("quantity needs a number of 0 or more");
    const json &override_ = memberOf(line, "unitPriceOverride");
    if (!override_.is_null() && !override_.is_number())
        throw invalidRequest("unitPriceOverride needs a number or null");
    // An override of 0 is a price like any other and does not fall back to the item's price; only
    // null does. With an item price of 0.15, a quantity of 12 gives 1.80 without an override and 0
    // with an override of 0.
    const double price = override_.is_number() ? override_.get<double>()
                                               : number(memberOf(deposit, "unitPrice"));
    const json &unit = memberOf(deposit, "unit");
    const json &vat = memberOf(deposit, "vatAppliance");
    return json{{"id", nullptr},
                {"createDate", nullptr},
                {"createUser", nullptr},
                {"returnId", returnId},
                {"depositProductId", depositId},
                {"depositProductCode", memberOf(deposit, "code")},
                {"depositProductName", memberOf(deposit, "name")},
                {"quantity", quantity.get<double>()},
                {"unitPrice", price},
                {"unitId", memberOf(deposit, "unitId")},
                {"unitCode", unit.is_object() ? textOr(memberOf(unit, "code")) : ""},
                {"unitName", unit.is_object() ? memberOf(unit, "name") : json()},
                {"unitBase", unit.is_object() ? textOr(memberOf(unit, "baseUnit")) : ""},
                {"amountExcludingTax", round2(quantity.get<double>() * price)},
                {"vatApplianceId", memberOf(deposit, "vatApplianceId")},
                {"vatApplianceCode", vat.is_object() ? textOr(memberOf(vat, "code")) : ""},
                {"vatApplianceName", vat.is_object() ? memberOf(vat, "name") : json()}};
}

// The lines a body asks for, merged with the stored ones by "lineId": 0 (or
// a create body) adds a line, a stored id keeps that line, an id the return
// does not hold is refused, and a stored line left out is removed.
json mergedLines(ServerState &state,
                 const ReturnSide &side,
                 const json &lines,
                 const json &stored,
                 long long returnId,
                 std::optional<long long> userId)
{
    if (!lines.is_array())
        throw invalidRequest("lines needs a list");
    // The stored lines by id. On creation stored is null, so the map stays empty and any lineId
    // other than 0 is refused.
    std::map<long long, json> kept;
    for (const auto &line : memberOf(stored, "lines"))
        kept[integerOr(memberOf(line, "id"))] = line;
    // Read once and then counted up in memory: the new lines are not in the store yet, so asking
    // again for each line would give the same id twice.
    long long next = nextReturnLineId(state, side);
    json out = json::array();
    std::set<long long> seen;
    for (const auto &entry : lines) {
        json line = valuedLine(state, entry, returnId);
        const long long lineId = body::optionalInteger(entry, "lineId").value_or(0);
        if (lineId != 0) {
            const auto old = kept.find(lineId);
            // The second half refuses an id sent twice in one body, which would otherwise leave
            // two lines with the same id.
            if (old == kept.end() || !seen.insert(lineId).second)
                throw ApiError(409,
                               "DEPOSIT_RETURN_LINE_UNKNOWN",
                               "The line does not belong to this return.",
                               "La ligne n'appartient pas à ce retour.",
                               "lineId " + std::to_string(lineId));
            // Everything except the id and the two creation stamps comes from the newly valued
            // line, so a kept line takes its quantity and price from the body.
            line["id"] = lineId;
            line["createDate"] = memberOf(old->second, "createDate");
            line["createUser"] = memberOf(old->second, "createUser");
        } else {
            line["id"] = next++;
            line["createDate"] = state.clock.isoNow();
            line["createUser"] = userId ? json(*userId) : json();
        }
        out.push_back(line);
    }
    return out;
}

// The lines' amounts summed, and the VAT of each of the item's regime for
// the partner's regime, summed rate by rate.
void valueReturn(ServerState &state, json &stored, const json &partner)
{
    double total = 0;
    std::map<double, double> byRate;
    const json &partnerVat = memberOf(partner, "vatApplianceId");
    for (const auto &line : stored["lines"]) {
        const double amount = number(memberOf(line, "amountExcludingTax"));
        total += amount;
        // The rate depends on the line's regime together with the partner's, so the same items can
        // be taxed differently for two partners.
        byRate[vatFor(state, memberOf(line, "vatApplianceId"), partnerVat).rate] += amount;
    }
    double vat = 0;
    // The rate is a percentage. Each base is rounded first, so that the VAT is worked out on the
    // amount rounded to cents.
    for (const auto &[rate, base] : byRate)
        vat += round2(round2(base) * rate / 100.0);
    stored["totalAmountExcludingTax"] = round2(total);
    stored["totalAmountVat"] = round2(vat);
}

// Called on creation and again on each update, because the partner's VAT regime is needed for the
// totals; a return whose partner no longer exists therefore cannot be updated.
json partnerOr404(ServerState &state, const ReturnSide &side, long long id)
{
    const json partner = item(state, side.partnerCollection, json(id));
    if (!partner.is_object())
        throw recordNotFound(std::string(side.partnerCollection) + " " + std::to_string(id));
    return partner;
}

// A null date passes through and is stored as null; any other value has to pass requireDate.
json optionalDate(const json &body)
{
    const json &date = memberOf(body, "date");
    if (!date.is_null())
        requireDate(date, "date");
    return date;
}

json optionalRemark(const json &body)
{
    const json &remark = memberOf(body, "remark");
    if (!remark.is_null() && !remark.is_string())
        throw invalidRequest("remark needs a text or null");
    return remark;
}

// Creates a draft in one transaction and gives back its id, which the lambda sets through its
// reference capture. Later statuses go through changeReturn.
long long createReturn(ServerState &state,
                       const ReturnSide &side,
                       const json &body,
                       std::optional<long long> userId)
{
    const long long partnerId = body::integer(body, returnPartnerKey(side, "Id"));
    long long id = 0;
    state.database.transaction([&] {
        // Read first because the record below copies the partner's code and accounts and
        // valueReturn needs its VAT regime.
        const json partner = partnerOr404(state, side, partnerId);
        id = state.store.nextId(side.collection);
        // The number is one more than the highest of this side, so customer and supplier returns
        // are numbered apart and the first of each gets 1.
        long long chrono = 0;
        for (const auto &stored : state.store.all(side.collection))
            chrono = std::max(chrono, integerOr(memberOf(stored, "chrono")));
        ++chrono;
        std::string digits = std::to_string(chrono);
        // Pads to five digits and lets longer numbers through whole: 7 becomes "00007" and 123456
        // stays as it is. The size test keeps the unsigned subtraction from wrapping around.
        digits.insert(0, digits.size() < 5 ? 5 - digits.size() : 0, '0');
        // Starts from the complete key list, so that the fields not set here, such as invoiceId,
        // confirmedAt and cancelledAt, belong to the record from the beginning.
        json stored = withKeys(returnKeys(side), json::object());
        // The partner's code and accounts are a copy taken at creation; changeReturn does not
        // refresh them.
        stored.update(json{{"id", id},
                           {"createDate", state.clock.isoNow()},
                           {"createUser", userId ? json(*userId) : json()},
                           {"chrono", chrono},
                           {"code", side.codePrefix + digits},
                           {"status", "DRAFT"},
                           {"date", optionalDate(body)},
                           {returnPartnerKey(side, "Id"), partnerId},
                           {returnPartnerKey(side, "Code"), textOr(memberOf(partner, "code"))},
                           {returnPartnerKey(side, "AccountingAccount"),
                            textOr(memberOf(partner, "accountingAccount"))},
                           {returnPartnerKey(side, "DepositAccountingAccount"),
                            textOr(memberOf(partner, "depositAccountingAccount"))},
                           {"remark", optionalRemark(body)}});
        // Leaving out the lines creates an empty draft, which can be filled later by an update.
        stored["lines"] = mergedLines(state,
                                      side,
                                      memberOf(body, "lines").is_null() ? json::array()
                                                                        : memberOf(body, "lines"),
                                      json(),
                                      id,
                                      userId);
        // Has to come after the lines are set and before the record is stored, as it reads the
        // lines and writes the totals into the same record.
        valueReturn(state, stored, partner);
        state.store.put(side.collection, stored);
        audit::recordChange(state, returnSchema(side), nullptr, stored, userId);
    });
    return id;
}

// The stored lines as an update body would send them back unchanged.
json storedLineBodies(const json &stored)
{
    json bodies = json::array();
    for (const auto &line : memberOf(stored, "lines"))
        bodies.push_back(json{{"lineId", memberOf(line, "id")},
                              {"depositProductId", memberOf(line, "depositProductId")},
                              {"quantity", memberOf(line, "quantity")},
                              {"unitPriceOverride", memberOf(line, "unitPrice")}});
    return bodies;
}

// Compares position by position, so the same lines in another order count as a change. Only what a
// body can set is compared; names, units and VAT fields refreshed from the deposit item do not
// make a difference.
bool sameLines(const json &merged, const json &stored)
{
    const json &before = memberOf(stored, "lines");
    if (merged.size() != (before.is_array() ? before.size() : 0))
        return false;
    for (std::size_t i = 0; i < merged.size(); ++i)
        for (const char *key : {"id", "depositProductId", "quantity", "unitPrice"})
            if (memberOf(merged[i], key) != memberOf(before[i], key))
                return false;
    return true;
}

// DRAFT -> CONFIRMED or CANCELLED, CONFIRMED -> CANCELLED, each stamped;
// lines change only on a draft.
void changeReturn(ServerState &state,
                  const ReturnSide &side,
                  const json &body,
                  std::optional<long long> userId)
{
    const long long id = body::integer(body, "returnId");
    const std::string status = body::text(body, "status");
    if (status != "DRAFT" && status != "CONFIRMED" && status != "CANCELLED")
        throw invalidRequest("status needs DRAFT, CONFIRMED or CANCELLED");
    state.database.transaction([&] {
        const json before = returnOr404(state, side, id);
        // Comes before the status checks, so even an update that would change nothing is refused
        // on an invoiced or cancelled return.
        requireOpenReturn(before);
        // A cancelled return has been refused just above, which leaves two cases to tell apart.
        const std::string was = textOr(memberOf(before, "status")) == "CONFIRMED" ? "CONFIRMED"
                                                                                  : "DRAFT";
        if (was == "CONFIRMED" && status == "DRAFT")
            throw ApiError(409,
                           "DEPOSIT_RETURN_STATUS",
                           "A confirmed return cannot go back to draft.",
                           "Un retour confirmé ne peut pas revenir en brouillon.",
                           was + " -> " + status);
        json stored = before;
        // Date and remark are replaced as a whole: a body that leaves them out sets them to null.
        // This also holds for a confirmed return, where only the lines are locked.
        stored["date"] = optionalDate(body);
        stored["remark"] = optionalRemark(body);
        // Null and an empty list mean different things: null keeps the stored lines, while []
        // removes them all, which only a draft allows.
        const json lines = memberOf(body, "lines").is_null() ? storedLineBodies(before)
                                                             : memberOf(body, "lines");
        json merged = mergedLines(state, side, lines, before, id, userId);
        // A confirmed return may still be sent with its lines, as long as they are the stored
        // ones. A client can thus send the whole return back to cancel it.
        if (was != "DRAFT" && !sameLines(merged, before))
            throw ApiError(409,
                           "DEPOSIT_RETURN_LOCKED",
                           "Only a draft return can change its lines.",
                           "Seul un retour en brouillon peut changer ses lignes.",
                           textOr(memberOf(before, "code")));
        stored["lines"] = merged;
        // Saving with the same status sets no new stamp. When the status differs it can only be
        // CONFIRMED or CANCELLED, since going back to DRAFT was refused above. A return confirmed
        // and then cancelled keeps confirmedAt and gets cancelledAt as well.
        if (status != textOr(memberOf(before, "status"))) {
            stored["status"] = status;
            stored[status == "CONFIRMED" ? "confirmedAt" : "cancelledAt"] = state.clock.isoNow();
        }
        // The totals are worked out again on each update, even if only the remark changed, using
        // the partner's VAT regime as it is now.
        valueReturn(state,
                    stored,
                    partnerOr404(state,
                                 side,
                                 integerOr(memberOf(before, returnPartnerKey(side, "Id")))));
        state.store.put(side.collection, stored);
        audit::recordChange(state, returnSchema(side), before, stored, userId);
    });
}

// Filters add up: a return has to pass every one that is given. An empty search or status text
// counts as not given, and a missing body lists all returns.
json searchReturns(RequestContext &context, const ReturnSide &side)
{
    ServerState &state = context.state;
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto search = body::optionalText(body, "search");
    const auto partnerId = body::optionalInteger(body, returnPartnerKey(side, "Id"));
    const auto status = body::optionalText(body, "status");
    const json from = memberOf(body, "dateFrom");
    const json to = memberOf(body, "dateTo");
    for (const json *date : {&from, &to})
        if (!date->is_null())
            requireDate(*date, "dateFrom/dateTo");
    std::vector<json> rows;
    for (const auto &stored : state.store.all(side.collection)) {
        // The text may be found in any of the three fields: the return's code, the partner's code
        // or the remark.
        if (search && !search->empty() && !containsText(memberOf(stored, "code"), *search)
            && !containsText(memberOf(stored, returnPartnerKey(side, "Code")), *search)
            && !containsText(memberOf(stored, "remark"), *search))
            continue;
        // The status is compared as it was sent and not checked against the three known ones, so
        // an unknown status gives an empty list and no error.
        if ((partnerId && integerValue(memberOf(stored, returnPartnerKey(side, "Id"))) != partnerId)
            || (status && !status->empty() && memberOf(stored, "status") != *status))
            continue;
        if (!dayWithin(memberOf(stored, "date"), from, to))
            continue;
        rows.push_back(stored);
    }
    // The rows are handed over as stored, so sorting can use the stored chrono; the function given
    // last turns a row into its reply.
    return pagedList(std::move(rows), body, {SortKey{"chrono", true}},
                     [&](const json &stored) { return returnReply(side, stored); });
}

// Drafts and confirmed returns can be deleted, invoiced and cancelled ones cannot. The audit entry
// is written in the same transaction, from the copy read before the removal.
json deleteReturn(RequestContext &context, const ReturnSide &side)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        const json stored = returnOr404(state, side, id);
        requireOpenReturn(stored);
        state.store.remove(side.collection, id);
        audit::recordChange(state, returnSchema(side), stored, nullptr, context.userId());
    });
    return true;
}

std::vector<Route> returnRoutes(const ReturnSide &side)
{
    const std::string base = side.path;
    // The handlers outlive this call, so they capture a pointer to the side. That works because
    // kSaleSide and kArrivalSide live as long as the program; a side built locally would leave the
    // pointer dangling.
    const ReturnSide *s = &side;
    return {
        readOnly(customRoute(Verb::Post, base + "/Search",
                             [s](RequestContext &context) { return searchReturns(context, *s); })),
        customRoute(Verb::Get, base + "/GetById",
                    [s](RequestContext &context) {
                        return returnReply(*s, returnOr404(context.state, *s,
                                                           context.queryInteger("id")));
                    }),
        requiringRight(customRoute(Verb::Post, base + "/New",
                                   [s](RequestContext &context) {
                                       // The reply is read back from the store by id, so that it
                                       // shows the generated code, line ids and totals. The update
                                       // below does the same.
                                       const long long id = createReturn(
                                           context.state, *s, body::object(context.body),
                                           context.userId());
                                       return returnReply(*s, returnOr404(context.state, *s, id));
                                   }),
                       "stock", "canCreate"),
        requiringRight(customRoute(Verb::Put, base + "/Update",
                                   [s](RequestContext &context) {
                                       const json &body = body::object(context.body);
                                       changeReturn(context.state, *s, body, context.userId());
                                       return returnReply(*s, returnOr404(context.state, *s,
                                                          body::integer(body, "returnId")));
                                   }),
                       "stock", "canUpdate"),
        requiringRight(customRoute(Verb::Delete, base + "/Delete",
                                   [s](RequestContext &context) { return deleteReturn(context, *s); }),
                       "stock", "canDelete"),
    };
}

// Items billed on the delivered (C), invoiced (F) and validated (V, a
// receipt checked against its invoice) documents of each partner, on the
// header's deposit lines and on its lines' deposits; those a credit note
// credits come back.
void addBilledDeposits(ServerState &state,
                       const char *headers,
                       const char *lines,
                       const char *partnerKeyName,
                       std::map<std::pair<long long, long long>, double> &held)
{
    // A collection that is not registered counts as having no documents, so the recalculation also
    // works without the sales or arrivals.
    if (!state.schemas.count(headers))
        return;
    struct Billed
    {
        long long partner;
        double sign;
    };
    // Remembers which headers count, with their partner and sign, because a line carries only its
    // headerId. Lines of a header in another status find no entry and are skipped.
    std::map<long long, Billed> billedBy;
    for (const auto &header : state.store.all(headers)) {
        const std::string status = textOr(memberOf(header, "status"));
        if (status != "C" && status != "F" && status != "V")
            continue;
        const Billed billed{integerOr(memberOf(header, partnerKeyName)),
                            isCreditNote(header) ? -1.0 : 1.0};
        billedBy[integerOr(memberOf(header, "id"))] = billed;
        // The sign comes from the kind of document alone, and the absolute value makes it
        // irrelevant how a credit note stores its quantities: 12 billed and a credit note of 2 or
        // of -2 both leave 10 held.
        for (const auto &deposit : memberOf(header, "deposits"))
            held[{billed.partner, integerOr(memberOf(deposit, "depositProductId"))}]
                += billed.sign * std::abs(number(memberOf(deposit, "quantity")));
    }
    if (!state.schemas.count(lines))
        return;
    for (const auto &line : state.store.all(lines)) {
        const auto billed = billedBy.find(integerOr(memberOf(line, "headerId")));
        if (billed == billedBy.end())
            continue;
        for (const auto &deposit : memberOf(line, "deposits"))
            held[{billed->second.partner, integerOr(memberOf(deposit, "depositProductId"))}]
                += billed->second.sign * std::abs(number(memberOf(deposit, "quantity")));
    }
}

// Drafts and cancelled returns do not count. An invoiced return still has the status CONFIRMED and
// does. The result can fall below zero: 12 billed and 14 returned give -2, and it is kept that
// way.
void subtractConfirmedReturns(ServerState &state,
                              const ReturnSide &side,
                              std::map<std::pair<long long, long long>, double> &held)
{
    for (const auto &stored : state.store.all(side.collection)) {
        if (memberOf(stored, "status") != "CONFIRMED")
            continue;
        const long long partner = integerOr(memberOf(stored, returnPartnerKey(side, "Id")));
        for (const auto &line : memberOf(stored, "lines"))
            held[{partner, integerOr(memberOf(line, "depositProductId"))}] -= number(
                memberOf(line, "quantity"));
    }
}

// Rebuilds the balances from the documents instead of adjusting them. Creating, changing or
// deleting a return above does not touch them, so they show the state of the last run. Removal and
// rebuilding share one transaction, as the table is empty in between.
json recalculAllBalances(RequestContext &context)
{
    ServerState &state = context.state;
    state.database.transaction([&] {
        // The rows are all replaced and get new ids on each run, so a balance should be looked up
        // by partner and deposit item and not by its id.
        for (const auto &row : state.store.all(deposits::kBalances))
            state.store.remove(deposits::kBalances, integerOr(memberOf(row, "id")));
        const std::pair<const char *, const ReturnSide *> partners[] = {{"CUSTOMER", &kSaleSide},
                                                                        {"SUPPLIER", &kArrivalSide}};
        for (const auto &[type, side] : partners) {
            std::map<std::pair<long long, long long>, double> held;
            if (side == &kSaleSide)
                addBilledDeposits(state, "Sale", "SaleDetail", "customerId", held);
            else
                addBilledDeposits(state, "Arrival", "ArrivalDetail", "supplierId", held);
            subtractConfirmedReturns(state, *side, held);
            // A pair that comes out at 0 still gets a row: 6 billed and 6 returned store a
            // quantity of 0. Rounding to three decimals removes the remainders that adding doubles
            // leaves behind.
            for (const auto &[key, quantity] : held)
                state.store.put(deposits::kBalances,
                                json{{"id", state.store.nextId(deposits::kBalances)},
                                     {"createDate", state.clock.isoNow()},
                                     {"createUser", nullptr},
                                     {"partnerType", type},
                                     {"partnerId", key.first},
                                     {"depositProductId", key.second},
                                     {"quantity", roundTo(quantity, 3)}});
        }
    });
    return true;
}

// Demo returns of both kinds in every status, one customer return invoiced.
void seedDepositReturns(ServerState &state)
{
    // Does nothing when a customer return already exists or the basic demo records are absent. The
    // other items and partners used below have to exist too, since createReturn throws on a
    // missing one.
    if (!state.store.all(kSaleSide.collection).empty() || depositProduct(state, json(4470)).is_null()
        || !item(state, "Customer", json(1)).is_object()
        || !item(state, "Supplier", json(1)).is_object())
        return;
    auto line = [](long long deposit, double quantity) {
        return json{{"depositProductId", deposit}, {"quantity", quantity},
                    {"unitPriceOverride", nullptr}};
    };
    const DemoCalendar calendar = demoCalendarOf(state);
    // Goes through the same functions as the routes, so the demo returns get real numbers, totals,
    // stamps and audit entries. Each starts as a draft; the null lines in the second call keep
    // those just created.
    auto make = [&](const ReturnSide &side, long long partner, const char *written,
                    const json &lines, const char *status) {
        const std::string date = calendar.moved(written);
        const long long id = createReturn(state, side,
                                          json{{returnPartnerKey(side, "Id"), partner}, {"date", date},
                                               {"remark", nullptr}, {"lines", lines}},
                                          1);
        if (std::string(status) != "DRAFT")
            changeReturn(state, side,
                         json{{"returnId", id}, {"status", status}, {"date", date},
                              {"remark", nullptr}, {"lines", nullptr}},
                         1);
        return id;
    };
    make(kSaleSide, 1, "2026-03-02T00:00:00.000", json::array({line(124, 12), line(123, 2)}),
         "CONFIRMED");
    const long long invoiced = make(kSaleSide, 2, "2026-03-03T00:00:00.000",
                                    json::array({line(124, 6)}), "CONFIRMED");
    make(kSaleSide, 3, "2026-03-05T00:00:00.000", json::array({line(123, 1)}), "CANCELLED");
    make(kSaleSide, 1, "2026-03-09T00:00:00.000", json::array({line(124, 4)}), "DRAFT");
    make(kArrivalSide, 1, "2026-03-04T00:00:00.000", json::array({line(123, 5)}), "CONFIRMED");
    make(kArrivalSide, 2, "2026-03-06T00:00:00.000", json::array({line(124, 20)}), "CANCELLED");
    make(kArrivalSide, 1, "2026-03-10T00:00:00.000", json::array({line(124, 10), line(4470, 2)}),
         "DRAFT");
    // The invoice is set directly in the store, because changeReturn does not write invoiceId. It
    // has to be done last: once it is set, requireOpenReturn refuses any further change, including
    // the confirmation.
    json stored = returnOr404(state, kSaleSide, invoiced);
    stored["invoiceId"] = 1;
    state.store.put(kSaleSide.collection, stored);
}

} // namespace

Domain depositReturnsDomain()
{
    // The balances are derived data, so their schema names no audit region or table, unlike those
    // of the two returns.
    CollectionSchema balances;
    balances.name = deposits::kBalances;
    balances.fields = {"id", "createDate", "createUser", "partnerType", "partnerId",
                       "depositProductId", "quantity"};
    std::vector<Route> routes = returnRoutes(kSaleSide);
    for (auto &route : returnRoutes(kArrivalSide))
        routes.push_back(std::move(route));
    // Recalculating rewrites the balances of all partners, hence the limit to administrators.
    routes.push_back(
        adminOnly(customRoute(Verb::Post, "/Deposit/Balance/RecalculAll", recalculAllBalances)));
    Domain domain{"depositReturns",
                  {returnSchema(kSaleSide), returnSchema(kArrivalSide), balances},
                  readsNeed("stock", std::move(routes))};
    domain.afterDemoSeed = seedDepositReturns;
    return domain;
}

} // namespace zavo::server
