// The provisioning follow-up lines: the open sales-order lines with their
// tracking, their search, their update and the history of their changes.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/paged_list.h"
#include "domains/provisioning_records.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace zavo::server::provisioning {

namespace {

// Joins open sales lines with their tracking rows and serves them as flat rows that can be
// searched, updated and traced back through their history. A sales line needs no tracking row to
// be listed: lineOf fills the gaps with nulls and a pending status, and updateLine creates the row
// at the first real change. Both the search and the reply to an update are built by lineOf, so a
// client sees one shape. History entries are stored as text and names rather than ids, and history
// reads them back without further lookups.
const std::vector<std::string> kLineKeys{"detailId",
                                         "headerId",
                                         "header",
                                         "customerId",
                                         "customerCompanyName",
                                         "deliveryDate",
                                         "deliveryRoundName",
                                         "deliveryName",
                                         "deliveryCity",
                                         "position",
                                         "productId",
                                         "productCode",
                                         "label1",
                                         "label2",
                                         "box",
                                         "unit",
                                         "weight",
                                         "unitCode",
                                         "unitBase",
                                         "categoryCode",
                                         "categoryName",
                                         "brandCode",
                                         "brandName",
                                         "unitPerBox",
                                         "weightPerUnit",
                                         "weightPerBox",
                                         "teamId",
                                         "teamCode",
                                         "teamName",
                                         "status",
                                         "comment",
                                         "buyPrice",
                                         "supplierId",
                                         "supplierCode",
                                         "supplierName",
                                         "receivedQuantity"};

std::optional<json> trackingOf(ServerState &state, long long detailId)
{
    // The first row for the line wins, so the follow-up counts on one tracking row per sales line;
    // updateLine keeps to this by reusing the row found here. What comes back is a copy, and
    // changes to it need a put.
    for (auto &row : all(state, kTracking))
        if (integerValue(row["detailId"]) == detailId)
            return row;
    return std::nullopt;
}

const json &orderedValues(const json &line)
{
    // Quantities come from the nested orderDetail when the line has one, otherwise from the line
    // itself. The result is a reference into the argument, so the line must outlive it.
    return memberOf(line, "orderDetail").is_object() ? memberOf(line, "orderDetail") : line;
}

json lineOf(ServerState &state, const json &header, const json &line)
{
    const long long detailId = integerOr(memberOf(line, "id"));
    // An untracked line gets an empty object here, which lets every tracking.value below fall back
    // to null instead of needing its own test.
    const json tracking = trackingOf(state, detailId).value_or(json::object());
    const json &values = orderedValues(line);
    // When there is no extension, the reference is bound to a temporary object that lives as long
    // as the reference does, so the reads further down stay valid.
    const json &extension = memberOf(line, "detailExtension").is_object()
                                ? memberOf(line, "detailExtension")
                                : json::object();
    // The keys set from here on must match kLineKeys, the list that searchLines hands to sortKeys;
    // a new column belongs in both places.
    json out = json::object();
    out["detailId"] = detailId;
    out["headerId"] = integerOr(memberOf(header, "id"));
    out["header"] = textOr(memberOf(header, "header"));
    out["customerId"] = integerOr(memberOf(header, "customerId"));
    out["customerCompanyName"] = memberOf(header, "customerCompanyName");
    // The desired date stands in when no delivery date is set. If neither is a string, the row
    // still comes out of here, but searchLines drops it.
    out["deliveryDate"] = memberOf(header, "deliveryDate").is_string()
                              ? memberOf(header, "deliveryDate")
                              : memberOf(header, "desiredDeliveryDate");
    out["deliveryRoundName"] = memberOf(header, "deliveryRoundName");
    out["deliveryName"] = memberOf(header, "deliveryName");
    out["deliveryCity"] = memberOf(header, "deliveryCity");
    out["position"] = integerOr(memberOf(line, "position"));
    out["productId"] = memberOf(line, "productId");
    out["productCode"] = textOr(memberOf(line, "productCode"));
    out["label1"] = memberOf(line, "label1");
    out["label2"] = memberOf(line, "label2");
    out["box"] = number(memberOf(values, "box"));
    out["unit"] = number(memberOf(values, "unit"));
    out["weight"] = number(memberOf(values, "weight"));
    out["unitCode"] = extension.value("defaultSellUnitCode", json());
    out["unitBase"] = extension.value("defaultSellUnitBase", json());
    for (const char *key : {"categoryCode",
                            "categoryName",
                            "brandCode",
                            "brandName",
                            "unitPerBox",
                            "weightPerUnit",
                            "weightPerBox"})
        out[key] = extension.value(key, json());
    // Resolved again on every read, so a renamed team shows its new name. If the stored id no
    // longer leads to an item of the team list, all three team fields are null rather than a bare
    // id.
    const json lineTeam = team(state, tracking.value("teamId", json()));
    out["teamId"] = lineTeam.is_object() ? memberOf(lineTeam, "id") : json();
    out["teamCode"] = lineTeam.is_object() ? memberOf(lineTeam, "code") : json();
    out["teamName"] = lineTeam.is_object() ? memberOf(lineTeam, "name") : json();
    json status = item(state, kStatuses, tracking.value("statusId", json()));
    // Covers both an untracked line and a tracking row whose status has gone: the line then shows
    // the first active PENDING status.
    if (!status.is_object())
        status = item(state, kStatuses, firstOf(state, "PENDING"));
    // Last resort when the catalogue offers no such status: a made-up one with id 0, passed
    // through statusReply so that it has the usual fields.
    out["status"] = status.is_object() ? statusReply(status)
                                       : statusReply(json{{"id", 0},
                                                          {"code", "PENDING"},
                                                          {"name", nullptr},
                                                          {"category", "PENDING"}});
    out["comment"] = tracking.value("comment", json());
    out["buyPrice"] = tracking.value("buyPrice", json());
    // Like the team, a supplier that cannot be found leaves its id, code and name null together.
    const json supplier = item(state, "Supplier", tracking.value("supplierId", json()));
    out["supplierId"] = supplier.is_object() ? memberOf(supplier, "id") : json();
    out["supplierCode"] = supplier.is_object() ? memberOf(supplier, "code") : json();
    out["supplierName"] = supplier.is_object() ? memberOf(supplier, "companyName") : json();
    out["receivedQuantity"] = tracking.value("receivedQuantity", json());
    return out;
}

std::string userName(ServerState &state, std::optional<long long> userId)
{
    // Without a user id, or with one that is not found, the name is empty and the event is still
    // written.
    const json user = userId ? item(state, "User", *userId) : json();
    if (!user.is_object())
        return "";
    std::string name = textOr(memberOf(user, "firstname"));
    const std::string last = textOr(memberOf(user, "lastname"));
    // The space is added only between two parts: "Alice" and "Martin" give "Alice Martin", a last
    // name alone gives "Martin". With neither, the username is used.
    if (!last.empty())
        name += (name.empty() ? "" : " ") + last;
    return name.empty() ? textOr(memberOf(user, "username")) : name;
}

json nameOf(ServerState &state, const std::string &collection, const json &id, const char *key)
{
    // Gives null for an id that leads nowhere. The history stores the returned text, so its
    // entries stay readable after the row is renamed or deleted.
    const json found = item(state, collection, id);
    return found.is_object() ? memberOf(found, key) : json();
}

} // namespace

std::string numberText(double value)
{
    std::ostringstream out;
    // Ten significant digits, with trailing zeros dropped, hide binary rounding: 12.50 becomes
    // "12.5", 3.0 becomes "3" and 0.1 + 0.2 becomes "0.3". Larger values change notation:
    // 12345678901 becomes "1.23456789e+10".
    out.precision(10);
    out << value;
    return out.str();
}

// The sales-order lines followed up: product lines still to deliver on open orders.
bool followed(const json &header, const json &line)
{
    // Shared by searchLines and seedDemo, so a change here alters what is listed and what the demo
    // follows. It does not decide what updateLine accepts; that one asks sales::requireOpen. A
    // header without a type passes, since only CREDIT_NOTE is ruled out.
    const std::string status = textOr(memberOf(header, "status"));
    return (status == "O" || status == "P") && memberOf(header, "type") != "CREDIT_NOTE"
           && memberOf(line, "status") == "N"
           && integerValue(memberOf(line, "productId")).has_value();
}

json searchLines(RequestContext &context)
{
    ServerState &state = context.state;
    // A null body means a search without filters. The variable and the namespace share a name:
    // lookup before "::" ignores variables, so body::object still means the namespace.
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto detailId = body::optionalInteger(body, "detailId");
    const auto headerId = body::optionalInteger(body, "headerId");
    const auto customerId = body::optionalInteger(body, "customerId");
    const auto productId = body::optionalInteger(body, "productId");
    const auto teamId = body::optionalInteger(body, "teamId");
    const bool unassigned = body::optionalBoolean(body, "onlyUnassignedTeam").value_or(false);
    const auto search = body::optionalText(body, "search");
    std::vector<long long> statusIds;
    // Missing, null and empty lists all mean no status filter; anything else must be a list in
    // which each entry is an integer, or the whole request is refused.
    if (!body.value("statusIds", json()).is_null()) {
        if (!memberOf(body, "statusIds").is_array())
            throw invalidRequest("statusIds needs a list of identifiers");
        for (const auto &id : memberOf(body, "statusIds")) {
            if (!integerValue(id))
                throw invalidRequest("statusIds needs a list of identifiers");
            statusIds.push_back(*integerValue(id));
        }
    }
    // Both dates are checked before the store is read, so a malformed one is refused even when no
    // line would match.
    for (const char *date : {"deliveryDateFrom", "deliveryDateTo"})
        if (!body.value(date, json()).is_null())
            requireDate(memberOf(body, date), date);
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which the bytes of accented UTF-8 letters can be where char is signed.
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
            return std::tolower(c);
        });
        return text;
    };
    // One pass over the sales builds the index; the loop below then finds the header of each line
    // by key.
    std::map<long long, json> headers;
    for (auto &header : all(state, "Sale")) {
        // The key first: the assignment moves the document before its left side is read.
        const long long id = integerOr(header["id"]);
        headers[id] = std::move(header);
    }
    std::vector<json> rows;
    for (const auto &line : all(state, "SaleDetail")) {
        const auto header = headers.find(integerOr(memberOf(line, "headerId")));
        if (header == headers.end() || !followed(header->second, line))
            continue;
        // Tested on the raw line, before lineOf does its lookups for nothing. A detailId of 0
        // counts as no filter.
        if (detailId && *detailId != 0 && integerOr(memberOf(line, "id")) != *detailId)
            continue;
        json row = lineOf(state, header->second, line);
        // Lines without any date are left out whatever the filters, so the date test below and the
        // default sort have a string to work on.
        if (!row["deliveryDate"].is_string())
            continue;
        // These filters compare the finished row, not the tracking row. An untracked line has a
        // null teamId, which differs from any requested team but satisfies onlyUnassignedTeam;
        // asking for both at once therefore matches nothing.
        if ((headerId && row["headerId"] != *headerId)
            || (customerId && row["customerId"] != *customerId)
            || (productId && row["productId"] != *productId) || (teamId && row["teamId"] != *teamId)
            || (unassigned && !row["teamId"].is_null()))
            continue;
        // The status compared is the one shown, fallback included: if the first active PENDING
        // status is 1, a search for 1 also finds lines that have no tracking row.
        if (!statusIds.empty()
            && std::find(statusIds.begin(), statusIds.end(), integerOr(row["status"]["id"]))
                   == statusIds.end())
            continue;
        // One hit in any of the five fields is enough, wherever it stands in the text: "mar" finds
        // the customer "La Marina". An empty search text is no filter.
        if (search && !search->empty()) {
            const std::string wanted = lower(*search);
            bool found = false;
            for (const char *key :
                 {"header", "productCode", "label1", "customerCompanyName", "supplierName"})
                found = found || lower(textOr(row[key])).find(wanted) != std::string::npos;
            if (!found)
                continue;
        }
        // A missing bound is handed over as it was read from the body, so either end of the range
        // may be left open.
        if (!dayWithin(row["deliveryDate"],
                       memberOf(body, "deliveryDateFrom"),
                       memberOf(body, "deliveryDateTo")))
            continue;
        rows.push_back(std::move(row));
    }
    // kLineKeys is the list of sort keys, and deliveryDate the sort used by default. Paging comes
    // after all filters, so it works on the matching rows alone.
    const auto order = sortKeys(body, kLineKeys, {}, SortKey{"deliveryDate", false});
    return pagedList(std::move(rows), body, order, [](const json &row) { return row; });
}

json history(RequestContext &context)
{
    const long long detailId = context.queryInteger("detail_id");
    std::vector<json> events;
    // Asks only for events with this detailId and does not look at the sales line, so the history
    // stays readable once the line is delivered or its order closed.
    for (auto &event : all(context.state, kHistory))
        if (integerValue(event["detailId"]) == detailId)
            events.push_back(std::move(event));
    // Newest first, by id rather than by date: one update can write several events whose dates may
    // be equal, while their ids still differ.
    std::sort(events.begin(), events.end(), [](const json &a, const json &b) {
        return memberOf(a, "id") > memberOf(b, "id");
    });
    // Starts as an array so that a line without events answers with an empty list and not null.
    json list = json::array();
    for (const auto &event : events)
        list.push_back(withKeys({"date", "userName", "eventType", "oldValue", "newValue"}, event));
    return list;
}

// Applies a line update: a null leaves a value, the two flags remove the
// team or the supplier; every change is kept in the line's history, a
// status by its code (the client names it from the catalogue), a team or a
// supplier by its name.
json updateLine(RequestContext &context)
{
    ServerState &state = context.state;
    // Here the body is required: unlike the search, a null one is not replaced by an empty object.
    const json &body = body::object(context.body);
    const long long detailId = body::integer(body, "detailId");
    const auto statusId = body::optionalInteger(body, "statusId");
    const auto teamId = body::optionalInteger(body, "teamId");
    const bool clearTeam = body::optionalBoolean(body, "clearTeam").value_or(false);
    const auto comment = body::optionalText(body, "comment");
    const auto supplierId = body::optionalInteger(body, "supplierId");
    const bool clearSupplier = body::optionalBoolean(body, "clearSupplier").value_or(false);
    // Null or absent leaves the value alone; any other value that is not a number stops the
    // request before the transaction starts.
    for (const char *key : {"buyPrice", "receivedQuantity"})
        if (!body.value(key, json()).is_null() && !memberOf(body, key).is_number())
            throw invalidRequest(std::string(key) + " needs a number");
    // Zero is accepted, as a way to record that nothing arrived; -1 is refused with its own error
    // code.
    if (body.value("receivedQuantity", json()).is_number()
        && memberAs<double>(body, "receivedQuantity") < 0)
        throw ApiError(400,
                       "PROVISIONING_RECEIVED_QUANTITY_NEGATIVE",
                       "The received quantity cannot be below zero.",
                       "La quantité reçue ne peut pas être négative.",
                       "receivedQuantity");
    // Declared outside so that the transaction can fill it and the method can return it
    // afterwards.
    json reply;
    // Reads, checks and writes share one transaction, so the tracking row compared is the one
    // replaced. The checks that can refuse the request all come before the first put.
    state.database.transaction([&] {
        const json line = item(state, "SaleDetail", detailId);
        // A missing line leaves the header null as well, so the single test below answers both a
        // missing line and a missing sale with the same 404.
        const json header = line.is_object() ? item(state, "Sale", memberOf(line, "headerId"))
                                             : json();
        if (!header.is_object())
            throw ApiError(404,
                           "NOT_FOUND",
                           "The sales line does not exist.",
                           "La ligne de vente n'existe pas.",
                           "line " + std::to_string(detailId));
        sales::requireOpen(header);
        const auto existing = trackingOf(state, detailId);
        // Kept as it was for the audit trail, and null when the line had no tracking row yet.
        json before = existing.value_or(json());
        // A new row starts with the status lineOf already shows for an untracked line, so its
        // first STATUS event begins from what the user saw. It stays in memory until something
        // changes.
        json tracking = existing.value_or(
            json{{"id", state.store.nextId(kTracking)},
                 {"createDate", state.clock.isoNow()},
                 {"createUser", context.userId() ? json(*context.userId()) : json()},
                 {"detailId", detailId},
                 {"statusId", firstOf(state, "PENDING")},
                 {"teamId", nullptr},
                 {"comment", nullptr},
                 {"buyPrice", nullptr},
                 {"supplierId", nullptr},
                 {"receivedQuantity", nullptr}});
        std::vector<std::tuple<std::string, json, json>> events;
        // Sets one field and queues its event, or does neither if the value is already there. JSON
        // numbers compare by value, so a stored 5 and a sent 5.0 count as equal and leave no
        // trace.
        auto change = [&](const char *field,
                          const char *event,
                          const json &value,
                          const json &oldText,
                          const json &newText) {
            if (tracking[field] == value)
                return;
            tracking[field] = value;
            events.emplace_back(event, oldText, newText);
        };
        if (statusId) {
            // Checked before change runs, so an unknown id cannot end up in the tracking row. An
            // inactive status is accepted, since only its existence is tested.
            if (!item(state, kStatuses, *statusId).is_object())
                throw ApiError(404,
                               "NOT_FOUND",
                               "The status does not exist.",
                               "Le statut n'existe pas.",
                               "status " + std::to_string(*statusId));
            // The arguments are evaluated before change is entered, so nameOf still reads the old
            // status id from tracking and gives the code the line is leaving.
            change("statusId",
                   "STATUS",
                   *statusId,
                   nameOf(state, kStatuses, tracking["statusId"], "code"),
                   nameOf(state, kStatuses, *statusId, "code"));
        }
        // A team id wins over clearTeam when both are sent. Clearing a line that has no team
        // changes nothing and queues no event.
        if (teamId) {
            requireTeam(state, *teamId);
            change("teamId",
                   "TEAM",
                   *teamId,
                   nameOf(state, "ValueItem", tracking["teamId"], "name"),
                   nameOf(state, "ValueItem", *teamId, "name"));
        } else if (clearTeam) {
            change("teamId",
                   "TEAM",
                   nullptr,
                   nameOf(state, "ValueItem", tracking["teamId"], "name"),
                   nullptr);
        }
        if (comment)
            change("comment", "COMMENT", *comment, tracking["comment"], *comment);
        if (body.value("buyPrice", json()).is_number()) {
            const double price = memberAs<double>(body, "buyPrice");
            // The row keeps the number while the history gets text: going from 12.5 to 13 stores
            // 13 and records "12.5" and "13". A first price has null as its old value.
            change("buyPrice",
                   "PRICE",
                   price,
                   tracking["buyPrice"].is_number()
                       ? json(numberText(tracking["buyPrice"].get<double>()))
                       : json(),
                   numberText(price));
        }
        // Follows the same rule as the team: an id takes precedence over clearSupplier, and an
        // unknown one ends the request.
        if (supplierId) {
            if (!item(state, "Supplier", *supplierId).is_object())
                throw ApiError(404,
                               "NOT_FOUND",
                               "The supplier does not exist.",
                               "Le fournisseur n'existe pas.",
                               "Supplier " + std::to_string(*supplierId));
            change("supplierId",
                   "SUPPLIER",
                   *supplierId,
                   nameOf(state, "Supplier", tracking["supplierId"], "companyName"),
                   nameOf(state, "Supplier", *supplierId, "companyName"));
        } else if (clearSupplier) {
            change("supplierId",
                   "SUPPLIER",
                   nullptr,
                   nameOf(state, "Supplier", tracking["supplierId"], "companyName"),
                   nullptr);
        }
        if (body.value("receivedQuantity", json()).is_number()) {
            const double quantity = memberAs<double>(body, "receivedQuantity");
            change("receivedQuantity",
                   "QUANTITY",
                   quantity,
                   tracking["receivedQuantity"].is_number()
                       ? json(numberText(tracking["receivedQuantity"].get<double>()))
                       : json(),
                   numberText(quantity));
        }
        // A request that changes nothing writes no tracking row, audit entry or history. Sending
        // the default pending status for an untracked line is such a case, and the line stays
        // untracked.
        if (!events.empty()) {
            state.store.put(kTracking, tracking);
            audit::recordChange(state, state.schema(kTracking), before, tracking, context.userId());
            const std::string who = userName(state, context.userId());
            // Events are stored in the order they were queued: status, team, comment, price,
            // supplier, quantity. As history sorts by descending id, a client reads them in
            // reverse.
            for (const auto &[event, oldValue, newValue] : events)
                state.store.put(kHistory,
                                json{{"id", state.store.nextId(kHistory)},
                                     {"createDate", state.clock.isoNow()},
                                     {"createUser",
                                      context.userId() ? json(*context.userId()) : json()},
                                     {"detailId", detailId},
                                     {"date", state.clock.isoNow()},
                                     {"userName", who},
                                     {"eventType", event},
                                     {"oldValue", oldValue},
                                     {"newValue", newValue}});
        }
        // Must follow the put, because lineOf reads the tracking row from the store again;
        // earlier, it would return the old values.
        reply = lineOf(state, header, line);
    });
    return reply;
}

} // namespace zavo::server::provisioning
