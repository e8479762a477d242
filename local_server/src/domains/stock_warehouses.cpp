// The warehouses of the stock resource: one warehouse by its identifier and
// the search by code or name, type and the lots a warehouse holds.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "domains/picker_reads.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>
#include <map>
#include <set>

namespace zavo::server::stock {

namespace {

// The value-list items of `list` under `parentId`, in the order of `route`
// (a stored list of {"id", ...}); items the route does not name yet follow,
// by identifier. Each answer carries its rank in the route as "position".
std::vector<json> routeItems(ServerState &state,
                             const char *list,
                             long long parentId,
                             const json &route)
{
    // Reads the whole ValueItem collection on each call and keeps the items whose list and parent
    // both match. An item without a readable parent id is left out, since an empty optional does
    // not equal a number.
    std::vector<json> items;
    for (const auto &item : allRecords(state, "ValueItem"))
        if (item.value("listIdentifier", json()) == list
            && integerValue(item.value("dependanceId", json())) == parentId)
            items.push_back(item);
    // Maps an item id to its place in the route, counted from 0. The size is taken before the
    // insertion, so the ids 7 then 3 get ranks 0 and 1. An id listed twice keeps its first rank
    // and uses up no second one. A null route leaves the map empty.
    std::map<long long, std::size_t> rank;
    if (route.is_array())
        for (const auto &step : route)
            if (const auto id = integerValue(step.value("id", json())))
                rank.emplace(*id, rank.size());
    // An item outside the route gets the map's size, one more than the highest rank, which places
    // it behind the ranked items.
    auto rankOf = [&](const json &item) {
        const auto found = rank.find(integerOr(memberOf(item, "id")));
        return found == rank.end() ? rank.size() : found->second;
    };
    // Equal ranks occur between items outside the route, and there the identifier decides. With
    // the route 7, 3 and the items 3, 5, 7, 9 the result is 7, 3, 5, 9.
    std::stable_sort(items.begin(), items.end(), [&](const json &a, const json &b) {
        const auto ra = rankOf(a);
        const auto rb = rankOf(b);
        return ra != rb ? ra < rb : integerOr(memberOf(a, "id")) < integerOr(memberOf(b, "id"));
    });
    std::vector<json> out;
    for (const auto &item : items) {
        const auto found = rank.find(integerOr(memberOf(item, "id")));
        // The position comes from the route and not from the index in this answer. If the route is
        // 7, 8, 3 and item 8 is gone, 7 has position 1 and 3 has position 3. Items outside the
        // route have a null position, which tells them from ordered ones.
        out.push_back(json{{"id", memberOf(item, "id")},
                           {"code", textOr(memberOf(item, "code"))},
                           {"name", textOr(memberOf(item, "name"))},
                           {"complements", textOr(memberOf(item, "complements"))},
                           {"actif",
                            item.value("actif", json(true)).is_boolean() ? memberOf(item, "actif")
                                                                         : json(true)},
                           {"position", found == rank.end() ? json() : json(found->second + 1)}});
    }
    return out;
}

// Finds the route entry of an aisle, to reach the location order nested in it. The first match
// wins, as it does for the ranks in routeItems, so the two agree on an id listed twice. Without a
// match the empty object lets the caller read a null "locations", which orders the locations by
// identifier.
json storedStep(const json &route, long long id)
{
    if (route.is_array())
        for (const auto &step : route)
            if (integerValue(step.value("id", json())) == id)
                return step;
    return json::object();
}

} // namespace

// The aisles are the "STOCK_AISLE" items of the warehouse and their locations
// the "STOCK_LOCATION" items of each aisle, in the route order stored with the
// warehouse.
json warehouseReply(ServerState &state, const json &stored)
{
    // Works on the public copy, while the route below is read from the stored record itself.
    json warehouse = records::publicView(state.schema(kWarehouses), stored);
    // The index operator adds a null name when the key is absent, so a missing name and a null one
    // both end up as empty text.
    if (!warehouse["name"].is_string())
        warehouse["name"] = "";
    // Only the order is taken from the stored route. Codes, names and the set of aisles come from
    // the current value items, so a renamed aisle shows its new name, a removed one disappears and
    // a new one appears at the end, without the warehouse being written again.
    const json route = stored.value("aisles", json());
    json aisles = json::array();
    for (auto &aisle : routeItems(state, "STOCK_AISLE", integerOr(memberOf(stored, "id")), route)) {
        const json step = storedStep(route, integerOr(aisle["id"]));
        aisle["locations"] = routeItems(state,
                                        "STOCK_LOCATION",
                                        integerOr(aisle["id"]),
                                        step.value("locations", json()));
        aisles.push_back(std::move(aisle));
    }
    // Replaces the stored route by the list just built, so the reply does not carry the copies
    // kept in the record.
    warehouse["aisles"] = aisles;
    return warehouse;
}

namespace {

// Reads an optional list of texts. A missing key and a null both give an empty list, so a caller
// that must tell "no filter" from "empty filter" has to look at the body again, as
// searchWarehouses does. A list with one entry that is not a text is refused as a whole.
std::vector<std::string> textList(const json &body, const char *key)
{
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

// Applies the filters that were sent, all of which a warehouse must pass, then hands the remaining
// records to pagedList, which builds the replies through warehouseReply. A request without a body
// is read as one without filters.
json searchWarehouses(RequestContext &context)
{
    ServerState &state = context.state;
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto search = body::optionalText(body, "search");
    const auto types = textList(body, "warehouse_types");
    const auto lots = textList(body, "lots");
    // Identifiers of the warehouses with stock of at least one of the wanted lots. It is filled in
    // one pass over the stock rows, so that the loop below needs a lookup per warehouse and not
    // another scan.
    std::set<long long> holding;
    // Tests the body and not the parsed list: an empty list is still a filter, which no warehouse
    // passes, while a missing or null one filters nothing. A row counts through the sum of its
    // four totals, so a lot held by weight alone is found and a row with all totals at 0 is not.
    if (body.value("lots", json()).is_array())
        for (const auto &row : allRecords(state, kStocks))
            if (std::find(lots.begin(), lots.end(), textOr(memberOf(row, "lotCode"))) != lots.end()
                && number(memberOf(row, "totalBox")) + number(memberOf(row, "totalUnit"))
                           + number(memberOf(row, "totalWeight"))
                           + number(memberOf(row, "totalVolume"))
                       != 0)
                holding.insert(integerOr(memberOf(row, "warehouseId")));
    std::vector<json> rows;
    for (const auto &warehouse : allRecords(state, kWarehouses)) {
        if (search && !search->empty()) {
            auto lower = [](std::string text) {
                // The character is taken as unsigned because tolower is undefined for negative
                // values, which the bytes of accented UTF-8 letters can be where char is signed.
                std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
                    return std::tolower(c);
                });
                return text;
            };
            const std::string wanted = lower(*search);
            // A match anywhere in the code or the name is enough: "ep" finds a warehouse with the
            // code "DEP-1".
            if (lower(textOr(memberOf(warehouse, "code"))).find(wanted) == std::string::npos
                && lower(textOr(memberOf(warehouse, "name"))).find(wanted) == std::string::npos)
                continue;
        }
        // As with the lots, an empty list of types lets no warehouse through.
        if (body.value("warehouse_types", json()).is_array()
            && std::find(types.begin(), types.end(), textOr(memberOf(warehouse, "warehouseType")))
                   == types.end())
            continue;
        if (body.value("lots", json()).is_array()
            && !holding.count(integerOr(memberOf(warehouse, "id"))))
            continue;
        rows.push_back(warehouse);
    }
    // Orders by code when the body asks for no other order.
    const auto order = sortKeys(body, state.schema(kWarehouses).fields, {}, SortKey{"code", false});
    return pagedList(std::move(rows), body, order, [&](const json &w) {
        return warehouseReply(state, w);
    });
}

// The shared lookup of the handlers that take an identifier. Whatever the store gives that is not
// an object is answered as a 404, so callers can use the result as a record without testing it.
json warehouseOr404(ServerState &state, long long id)
{
    const json warehouse = item(state, kWarehouses, id);
    if (!warehouse.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The warehouse does not exist.",
                       "L'entrepôt n'existe pas.",
                       "Warehouse " + std::to_string(id));
    return warehouse;
}

json getWarehouse(RequestContext &context)
{
    const long long id = context.queryInteger("id");
    return warehouseReply(context.state, warehouseOr404(context.state, id));
}

// The body's form is checked before the transaction starts. Whether the code is free is checked
// inside it, together with the insertion that relies on the answer.
json newWarehouse(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const std::string code = body::text(body, "code");
    const std::string name = body::optionalText(body, "name").value_or("");
    const std::string type = body::text(body, "warehouseType");
    if (!body::isPlainCode(code))
        throw invalidRequest("code needs letters, digits, \"-\", \"_\" or \"/\"");
    if (type != "STANDARD" && type != "E1" && type != "E2")
        throw invalidRequest("warehouseType needs STANDARD, E1 or E2");
    // Declared outside the transaction because the reply needs it afterwards to read the stored
    // warehouse back.
    long long id = 0;
    state.database.transaction([&] {
        // The comparison is exact, so codes that differ in case count as different.
        for (const auto &other : allRecords(state, kWarehouses))
            if (textOr(memberOf(other, "code")) == code)
                throw ApiError(409,
                               "CODE_EXISTS",
                               "A warehouse already has this code.",
                               "Un entrepôt porte déjà ce code.",
                               code);
        // Starts from the schema's fields, then sets the known values over them.
        json warehouse = withKeys(state.schema(kWarehouses).fields, json::object());
        id = state.store.nextId(kWarehouses);
        warehouse.update(json{{"id", id},
                              {"createDate", state.clock.isoNow()},
                              {"createUser", context.userId() ? json(*context.userId()) : json()},
                              {"code", code},
                              {"name", name},
                              {"warehouseType", type},
                              {"aisles", json::array()}});
        state.store.put(kWarehouses, warehouse);
        // The null in place of the earlier record marks a creation; deleteWarehouse passes its
        // null on the other side.
        audit::recordChange(state, state.schema(kWarehouses), nullptr, warehouse, context.userId());
    });
    return warehouseReply(state, warehouseOr404(state, id));
}

// Renames the warehouse and, when aisles are sent, stores their order and
// that of each aisle's locations as the route. An empty list keeps the route.
json updateWarehouse(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "warehouseId");
    // The name is written on each update, and one left out is stored as empty text.
    const std::string name = body::optionalText(body, "name").value_or("");
    // A missing list becomes an empty one, which keeps the route. An explicit null is not a list
    // and is refused.
    const json aisles = body.value("aisles", json::array());
    if (!aisles.is_array())
        throw invalidRequest("aisles needs a list");
    state.database.transaction([&] {
        // Read inside the transaction and kept unchanged, to tell at the end whether anything
        // differs and to give the audit its earlier state.
        const json before = warehouseOr404(state, id);
        json warehouse = before;
        warehouse["name"] = name;
        if (!aisles.empty()) {
            // Stored whole, so that the copies of the warehouse nested in
            // products and stock rows read as warehouses too.
            std::map<long long, json> own;
            // Indexes the warehouse's current aisles by identifier, to check the sent ones
            // against. The null route leaves their positions null; they are set below. The
            // identifier is evaluated before emplace moves the aisle into the map.
            for (auto &aisle : routeItems(state, "STOCK_AISLE", id, json()))
                own.emplace(integerOr(aisle["id"]), std::move(aisle));
            json route = json::array();
            // Builds the new route in the order sent. Of each entry just the identifier and the
            // locations are used; code and name come from the value item, so this call cannot
            // change them. Aisles left out are not in the new route and follow the others by
            // identifier in replies.
            for (const auto &entry : aisles) {
                const long long aisleId = body::integer(body::object(entry), "id");
                const auto found = own.find(aisleId);
                if (found == own.end())
                    throw ApiError(409,
                                   "NOT_IN_WAREHOUSE",
                                   "The aisle is not one of this warehouse.",
                                   "L'allée n'appartient pas à cet entrepôt.",
                                   std::to_string(aisleId));
                // The same check one level down: a location must belong to the aisle it is sent
                // under, so one cannot be moved to another aisle here.
                std::map<long long, json> locations;
                for (auto &location : routeItems(state, "STOCK_LOCATION", aisleId, json()))
                    locations.emplace(integerOr(location["id"]), std::move(location));
                json steps = json::array();
                // An aisle sent without locations is stored with an empty list, so an earlier
                // order of its locations is not kept.
                const json sent = entry.value("locations", json::array());
                if (!sent.is_array())
                    throw invalidRequest("locations needs a list");
                for (const auto &location : sent) {
                    const long long locationId = body::integer(body::object(location), "id");
                    const auto known = locations.find(locationId);
                    if (known == locations.end())
                        throw ApiError(409,
                                       "NOT_IN_AISLE",
                                       "The location is not one of this aisle.",
                                       "L'emplacement n'appartient pas à cette allée.",
                                       std::to_string(locationId));
                    // Copied and not moved, so the map entry stays whole if the same location is
                    // sent again.
                    json step = known->second;
                    // Counted before the step is added, so the first gets 1, the same numbering as
                    // routeItems gives.
                    step["position"] = steps.size() + 1;
                    steps.push_back(std::move(step));
                }
                json step = found->second;
                step["position"] = route.size() + 1;
                step["locations"] = steps;
                route.push_back(std::move(step));
            }
            warehouse["aisles"] = route;
        }
        // An update that changes nothing neither writes the record nor adds an audit entry.
        if (warehouse != before) {
            state.store.put(kWarehouses, warehouse);
            audit::recordChange(state,
                                state.schema(kWarehouses),
                                before,
                                warehouse,
                                context.userId());
        }
    });
    return warehouseReply(state, warehouseOr404(state, id));
}

// A warehouse that holds stock or that a movement names is kept; otherwise
// it goes with its aisles and their locations.
json deleteWarehouse(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        const json warehouse = warehouseOr404(state, id);
        // The existence of a row is enough to refuse, whatever its quantities, because the row
        // refers to the warehouse by identifier. This is stricter than the lot filter of the
        // search, which skips rows at 0.
        for (const auto &row : allRecords(state, kStocks))
            if (integerValue(memberOf(row, "warehouseId")) == id)
                throw ApiError(409,
                               "IN_USE",
                               "The warehouse holds stock.",
                               "L'entrepôt détient du stock.",
                               textOr(memberOf(warehouse, "code")));
        // Either end of a movement counts, its source as well as its destination.
        for (const auto &movement : allRecords(state, kMovements))
            if (integerValue(memberOf(movement, "warehouseSrcId")) == id
                || integerValue(memberOf(movement, "warehouseDstId")) == id)
                throw ApiError(409,
                               "IN_USE",
                               "Stock movements name this warehouse.",
                               "Des mouvements de stock utilisent cet entrepôt.",
                               textOr(memberOf(warehouse, "code")));
        // A product naming the warehouse as its default also keeps it, as the reference would
        // otherwise lead nowhere.
        for (const auto &product : allRecords(state, "Product"))
            if (integerValue(product.value("defaultWarehouseId", json())) == id)
                throw ApiError(409,
                               "IN_USE",
                               "Products have this warehouse as their default.",
                               "Des produits ont cet entrepôt par défaut.",
                               textOr(memberOf(warehouse, "code")));
        // Reached once all refusals are past, so a warehouse that is kept loses no aisle. The
        // locations go with their aisle because their parent id would otherwise name a removed
        // item. routeItems returns its own list, so removing items does not disturb the loops.
        for (const auto &aisle : routeItems(state, "STOCK_AISLE", id, json())) {
            for (const auto &location :
                 routeItems(state, "STOCK_LOCATION", integerOr(memberOf(aisle, "id")), json()))
                records::remove(state,
                                state.schema("ValueItem"),
                                integerOr(memberOf(location, "id")),
                                context.userId());
            records::remove(state,
                            state.schema("ValueItem"),
                            integerOr(memberOf(aisle, "id")),
                            context.userId());
        }
        state.store.remove(kWarehouses, id);
        // The record read at the start serves as the earlier state, since the store no longer has
        // it.
        audit::recordChange(state, state.schema(kWarehouses), warehouse, nullptr, context.userId());
    });
    return true;
}

} // namespace

} // namespace zavo::server::stock

namespace zavo::server {

// Declares the warehouse routes. The search is a POST because its filters travel in a body, and it
// is marked read-only since it changes nothing. Creating, updating and deleting each need their
// own right on "stock", while readsNeed covers the whole list with the same resource.
Domain stockWarehousesDomain()
{
    using namespace stock;
    std::vector<Route> routes{
        pickerRead(readOnly(customRoute(Verb::Post, "/Stock/Warehouse/Search", searchWarehouses)),
                   "stock"),
        pickerRead(customRoute(Verb::Get, "/Stock/Warehouse/GetById", getWarehouse), "stock"),
        requiringRight(customRoute(Verb::Post, "/Stock/Warehouse/New", newWarehouse),
                       "stock",
                       "canCreate"),
        requiringRight(customRoute(Verb::Put, "/Stock/Warehouse/Update", updateWarehouse),
                       "stock",
                       "canUpdate"),
        requiringRight(customRoute(Verb::Delete, "/Stock/Warehouse/Delete", deleteWarehouse),
                       "stock",
                       "canDelete"),
    };
    return Domain{"stockWarehouses", {}, readsNeed("stock", std::move(routes))};
}

} // namespace zavo::server
