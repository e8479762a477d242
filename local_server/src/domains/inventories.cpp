// Stock-takes of one warehouse: created in selection ("S"), the products to
// count chosen by criteria, prepared ("P") into one line per product and lot
// with the theoretical stock frozen, counted, then finished ("F") by
// correcting each lot's stock row to what was counted.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/inventory_records.h"
#include "domains/paged_list.h"
#include "domains/stock_records.h"
#include "envelope.h"
#include "json_values.h"
#include "server_state.h"

#include <zavo_shared/audit_vocabulary.h>

#include <algorithm>
#include <map>
#include <set>

namespace zavo::server {

namespace {

using namespace inventories;

// Read in two places: inventoryReply takes these fields from the stored header, and
// searchInventories passes them to sortKeys. A header field added to the store but not here is
// missing from both; the "warehouse" record isn't listed because inventoryReply adds it
// afterwards.
const std::vector<std::string> kHeaderKeys{"id", "createDate", "createUser", "header",
                                           "headerChrono", "date", "status", "warehouseId"};

// Returns the error for the caller to throw. The two sentences are for the user, while the
// inventory's id goes only into the last argument.
ApiError inventoryRefusal(const std::string &english, const std::string &french, long long id)
{
    return ApiError(409, "INVENTORY_STATUS", english, french, "Inventory " + std::to_string(id));
}

// Gives back a copy: a caller may change it freely, and nothing is stored until it calls put.
json headerOr404(ServerState &state, long long id)
{
    const auto stored = state.store.find(kHeaders, id);
    if (!stored)
        throw recordNotFound("Inventory " + std::to_string(id));
    return *stored;
}

// The header in one of the allowed statuses, else a refusal naming it.
json headerIn(ServerState &state, long long id, const std::string &allowed)
{
    // Several callers drop the returned header and call this only for its throw, so it has to run
    // inside their transaction, ahead of the first write.
    json header = headerOr404(state, id);
    const std::string status = textOr(header["status"]);
    // The allowed statuses are run together in one string and looked up by find: "SP" lets "S" and
    // "P" through and refuses "F". An empty status needs its own test, since find reports an empty
    // string at position 0 and would accept it.
    if (allowed.find(status) == std::string::npos || status.empty())
        throw inventoryRefusal("The inventory's status does not allow this operation.",
                               "Le statut de l'inventaire ne permet pas cette opération.", id);
    return header;
}

json inventoryReply(ServerState &state, const json &stored)
{
    json reply = withKeys(kHeaderKeys, stored);
    // A header whose warehouse can't be read still gets an answer, with "warehouse" null instead
    // of an error.
    const json warehouse = item(state, stock::kWarehouses, memberOf(stored, "warehouseId"));
    reply["warehouse"] = warehouse.is_object() ? stock::warehouseReply(state, warehouse) : json();
    return reply;
}

std::vector<json> rowsOf(ServerState &state, const char *collection, long long inventoryId)
{
    return state.store.findBy(collection, "inventoryId", inventoryId, "id");
}

// A row must pass every filter that is given; an empty search text or status list switches that
// filter off. The text is matched as a case-sensitive part of the number: "12" finds both INV00012
// and INV00120.
json searchInventories(RequestContext &context)
{
    const json &body = body::object(context.body);
    const std::string search = textOr(memberOf(body, "search"));
    std::set<std::string> statuses;
    for (const auto &status : memberOf(body, "status"))
        statuses.insert(textOr(status));
    const json &from = memberOf(body, "date_from");
    const json &to = memberOf(body, "date_to");
    std::vector<json> rows;
    for (const auto &stored : context.state.store.all(kHeaders)) {
        if ((!search.empty() && textOr(memberOf(stored, "header")).find(search) == std::string::npos)
            || (!statuses.empty() && !statuses.count(textOr(memberOf(stored, "status"))))
            || !dayWithin(memberOf(stored, "date"), from, to))
            continue;
        rows.push_back(stored);
    }
    const auto order = sortKeys(body, kHeaderKeys, {}, SortKey{"date", true});
    // The rows stay as stored until the lambda turns them into replies, so the warehouse lookup
    // plays no part in filtering.
    return pagedList(std::move(rows), body, order,
                     [&](const json &row) { return inventoryReply(context.state, row); });
}

json inventoryById(RequestContext &context)
{
    return inventoryReply(context.state, headerOr404(context.state, context.queryInteger("id")));
}

json newInventory(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // The body is read before the transaction opens, so a body that fails here has written
    // nothing.
    const std::string date = body::filledText(body, "date");
    const long long warehouseId = body::integer(body, "warehouseId");
    json created;
    state.database.transaction([&] {
        if (!item(state, stock::kWarehouses, json(warehouseId)).is_object())
            throw recordNotFound("Warehouse " + std::to_string(warehouseId));
        // Read in the same transaction that stores the header, so that the number is taken and
        // used in one step.
        const long long chrono = state.store.highest(kHeaders, "headerChrono") + 1;
        std::string digits = std::to_string(chrono);
        // Pads to five digits: 42 becomes "00042", giving INV00042. From 100000 on the number is
        // used as it is; the size test is needed because 5 minus a larger unsigned size would wrap
        // to a huge count.
        digits.insert(0, digits.size() < 5 ? 5 - digits.size() : 0, '0');
        // "header" holds the printed number and "headerChrono" the bare integer; the next number
        // is derived from the integer, so the two must be written together. Without a signed-in
        // user "createUser" is null.
        created = json{{"id", state.store.nextId(kHeaders)},
                       {"createDate", state.clock.isoNow()},
                       {"createUser", context.userId() ? json(*context.userId()) : json()},
                       {"header", "INV" + digits},
                       {"headerChrono", chrono},
                       {"date", date},
                       {"status", kSelection},
                       {"warehouseId", warehouseId}};
        state.store.put(kHeaders, created);
        // A null "before" records a creation, as a null "after" records a removal in removeRows
        // and deleteInventory.
        audit::recordChange(state, state.schema(kHeaders), nullptr, created, context.userId());
    });
    return inventoryReply(state, created);
}

void removeRows(ServerState &state, const char *collection, long long inventoryId, bool audited,
                std::optional<long long> userId)
{
    // rowsOf returns its own vector, so removing rows from the store does not disturb the loop.
    for (const auto &row : rowsOf(state, collection, inventoryId)) {
        state.store.remove(collection, integerOr(memberOf(row, "id")));
        if (audited)
            audit::recordChange(state, state.schema(collection), row, nullptr, userId);
    }
}

json deleteInventory(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        // Selection and in-progress inventories can be deleted; a finished one is refused, its
        // stock rows having already been corrected. The std::string is needed because two
        // character pointers can't be added.
        const json before = headerIn(state, id, std::string(kSelection) + kInProgress);
        // The rows that point at the inventory go before its header, and movements before the
        // lines they name by detailId. Of these three collections only the lines leave an audit
        // entry per row.
        removeRows(state, kMovements, id, false, context.userId());
        removeRows(state, kDetails, id, true, context.userId());
        removeRows(state, kSelections, id, false, context.userId());
        state.store.remove(kHeaders, id);
        audit::recordChange(state, state.schema(kHeaders), before, nullptr, context.userId());
    });
    return true;
}

json prepareInventory(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("inventory_id");
    state.database.transaction([&] {
        // Works from "S" only, so a second call is refused with a 409. Lines of an inventory
        // already prepared are rebuilt through terminateInventory with only_reprepare=true.
        json header = headerIn(state, id, kSelection);
        buildLines(state, header, context.userId());
        // Copied before the status changes, so that the audit entry shows the move from "S" to
        // "P".
        const json before = header;
        header["status"] = kInProgress;
        state.store.put(kHeaders, header);
        audit::recordChange(state, state.schema(kHeaders), before, header, context.userId());
    });
    return true;
}

json terminateInventory(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("inventory_id");
    const std::string onlyReprepare = context.queryText("only_reprepare");
    // Just the two exact words pass: "True", "1" or an empty value is refused before anything is
    // read or written, rather than being taken as a request to finish.
    if (onlyReprepare != "true" && onlyReprepare != "false")
        throw invalidRequest("only_reprepare is true or false");
    state.database.transaction([&] {
        json header = headerIn(state, id, kInProgress);
        if (onlyReprepare == "true") {
            buildLines(state, header, context.userId());
            // Leaves the lambda, not the function: the transaction ends normally with the rebuilt
            // lines, the status stays "P" and the caller still gets true.
            return;
        }
        // Runs while the header is still "P". Once "F" is stored, headerIn refuses another
        // termination, so the same counts are not applied to the stock twice.
        correctStock(state, header, context.userId());
        const json before = header;
        header["status"] = kFinished;
        state.store.put(kHeaders, header);
        audit::recordChange(state, state.schema(kHeaders), before, header, context.userId());
    });
    return true;
}

// The product with the category, family and sub-family records whose names
// the selection shows; each record read once per answer.
json selectedProductReply(ServerState &state, json product, std::map<long long, json> &items)
{
    // The three ids all point into "ValueItem", which is why one map keyed by id can serve them
    // all: two products of family 7 cost one lookup.
    for (const auto &[idKey, recordKey] : {std::pair{"categoryId", "category"},
                                           std::pair{"familyId", "family"},
                                           std::pair{"subFamilyId", "subFamily"}}) {
        const auto id = integerValue(memberOf(product, idKey));
        if (!id) {
            product[recordKey] = nullptr;
            continue;
        }
        auto found = items.find(*id);
        // A lookup that finds no record is kept in the map too, so a dangling id is not searched
        // again for the next product; it comes out as null.
        if (found == items.end())
            found = items.emplace(*id, item(state, "ValueItem", *id)).first;
        product[recordKey] = found->second.is_object() ? found->second : json();
    }
    return product;
}

json selectedProducts(RequestContext &context)
{
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "inventoryId");
    // Called for its throw: an unknown inventory answers not found instead of an empty page. The
    // status is not checked, so the selection stays readable after preparation.
    headerOr404(context.state, id);
    std::map<long long, json> items;
    return pagedList(rowsOf(context.state, kSelections, id), body, {}, [&](const json &row) {
        json reply = withKeys({"id", "headerId", "productId"}, row);
        // The rows are tied to the inventory by "inventoryId", while the reply names it
        // "headerId"; the next line fills that in.
        reply["headerId"] = id;
        const json product = item(context.state, "Product", memberOf(row, "productId"));
        reply["product"] = product.is_object() ? selectedProductReply(context.state, product, items)
                                               : json();
        return reply;
    });
}

json selectProducts(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "inventoryId");
    state.database.transaction([&] {
        // The selection can change only before preparation; after that this refuses it.
        headerIn(state, id, kSelection);
        applySelection(state, id, body, context.userId());
    });
    return true;
}

json searchDetails(RequestContext &context)
{
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "inventoryId");
    const auto product = body::optionalInteger(body, "productId");
    const auto lot = body::optionalInteger(body, "lotId");
    std::vector<json> rows;
    // The lot test compares two optionals, so once a lot is asked for, a line without one doesn't
    // match. With neither filter every line of the inventory is kept.
    for (auto &row : rowsOf(context.state, kDetails, id))
        if ((!product || integerOr(row["productId"]) == *product)
            && (!lot || integerValue(row["lotId"]) == lot))
            rows.push_back(std::move(row));
    return pagedList(std::move(rows), body, {},
                     [&](const json &row) { return detailReply(context.state, row); });
}

json searchMovements(RequestContext &context)
{
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "inventoryId");
    // The alias lets a client sort by "_create_date", which is read from the stored "createDate".
    const auto order = sortKeys(body, movementKeys(), {{"_create_date", "createDate"}},
                                SortKey{"createDate", true});
    return pagedList(rowsOf(context.state, kMovements, id), body, order,
                     [&](const json &row) { return movementReply(context.state, row); });
}

json addMovement(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "inventoryId");
    json created;
    state.database.transaction([&] {
        // Counts are accepted only between preparation and finishing, when the lines exist and the
        // stock has not yet been corrected.
        headerIn(state, id, kInProgress);
        created = addCount(state, id, body, context.userId());
    });
    return movementReply(state, created);
}

json removeMovement(RequestContext &context)
{
    ServerState &state = context.state;
    const long long movementId = context.queryInteger("movement_id");
    state.database.transaction([&] {
        // The request names only the movement, so its row is read first to learn which inventory's
        // status must be checked.
        const auto stored = state.store.find(kMovements, movementId);
        if (!stored)
            throw recordNotFound("InventoryMovement " + std::to_string(movementId));
        headerIn(state, integerOr(memberOf(*stored, "inventoryId")), kInProgress);
        removeCount(state, *stored, context.userId());
    });
    return true;
}

json zeroCountsForUncounted(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("inventory_id");
    state.database.transaction([&] {
        headerIn(state, id, kInProgress);
        // A line with any movement is left alone, even if that movement counted 0; only lines with
        // none get a zero count.
        for (const auto &line : rowsOf(state, kDetails, id))
            if (!state.store.exists(kMovements, "detailId", integerOr(memberOf(line, "id"))))
                addZeroCount(state, line, context.userId());
    });
    return true;
}

Route stockWrite(Route route, const char *flag)
{
    return requiringRight(std::move(route), "stock", flag);
}

} // namespace

Domain inventoriesDomain()
{
    // The searches are POST because their criteria travel in the body, and readOnly marks them as
    // reads. Writes ask for a further "stock" flag: removing a movement takes canUpdate, like
    // adding one, and canDelete is kept for deleting the whole inventory.
    return Domain{
        "inventories",
        inventorySchemas(),
        readsNeed("stock",
                  {readOnly(customRoute(Verb::Post, "/Inventory/Search", searchInventories)),
                   customRoute(Verb::Get, "/Inventory/GetById", inventoryById),
                   stockWrite(customRoute(Verb::Post, "/Inventory/New", newInventory), "canCreate"),
                   stockWrite(customRoute(Verb::Delete, "/Inventory/Delete", deleteInventory),
                              "canDelete"),
                   stockWrite(customRoute(Verb::Post, "/Inventory/Prepare", prepareInventory),
                              "canUpdate"),
                   stockWrite(customRoute(Verb::Post, "/Inventory/Terminate", terminateInventory),
                              "canUpdate"),
                   readOnly(
                       customRoute(Verb::Post, "/Inventory/Product/GetSelected", selectedProducts)),
                   stockWrite(customRoute(Verb::Put, "/Inventory/Product/Select", selectProducts),
                              "canUpdate"),
                   readOnly(customRoute(Verb::Post, "/Inventory/Detail/Search", searchDetails)),
                   readOnly(customRoute(Verb::Post, "/Inventory/Movement/Search", searchMovements)),
                   stockWrite(customRoute(Verb::Post, "/Inventory/Movement/Add", addMovement),
                              "canUpdate"),
                   stockWrite(customRoute(Verb::Delete, "/Inventory/Movement/Remove", removeMovement),
                              "canUpdate"),
                   stockWrite(customRoute(Verb::Post,
                                          "/Inventory/Movement/AddToDetailWithoutMovement",
                                          zeroCountsForUncounted),
                              "canUpdate")})};
}

} // namespace zavo::server
