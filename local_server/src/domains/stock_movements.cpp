// Stock movements between warehouses: a draft holds lines of lots taken from
// the source warehouse; confirming moves their quantities to the destination
// and cancelling a confirmed movement moves them back.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>
#include <map>

namespace zavo::server::stock {

namespace {

const std::vector<std::string> kMovementKeys{"id",
                                             "createDate",
                                             "createUser",
                                             "chrono",
                                             "code",
                                             "type",
                                             "status",
                                             "warehouseSrcId",
                                             "warehouseSrcCode",
                                             "warehouseDstId",
                                             "warehouseDstCode",
                                             "movementDate",
                                             "confirmedAt",
                                             "cancelledAt",
                                             "reason",
                                             "referenceDoc",
                                             "lines",
                                             "sourceWarehouse",
                                             "destinationWarehouse"};
const std::vector<std::string> kMovementLineKeys{"id",
                                                 "createDate",
                                                 "createUser",
                                                 "headerId",
                                                 "lotId",
                                                 "lotCode",
                                                 "productId",
                                                 "productCode",
                                                 "box",
                                                 "unit",
                                                 "weight",
                                                 "volume",
                                                 "lot"};

json movementReply(ServerState &state, const json &stored)
{
    json movement = withKeys(kMovementKeys, stored);
    json lines = json::array();
    if (stored["lines"].is_array())
        for (const auto &line : stored["lines"]) {
            json reply = withKeys(kMovementLineKeys, line);
            const json lot = item(state, kLots, line["lotId"]);
            reply["lot"] = lot.is_object() ? lotReply(state, lot, false) : json();
            lines.push_back(reply);
        }
    movement["lines"] = lines;
    for (const auto &[key, idKey] : {std::pair{"sourceWarehouse", "warehouseSrcId"},
                                     std::pair{"destinationWarehouse", "warehouseDstId"}}) {
        const json warehouse = item(state, kWarehouses, stored[idKey]);
        movement[key] = warehouse.is_object() ? warehouseReply(state, warehouse) : json();
    }
    return movement;
}

json movementOr404(ServerState &state, long long id)
{
    json movement = item(state, kMovements, id);
    if (!movement.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The stock movement does not exist.",
                       "Le mouvement de stock n'existe pas.",
                       "StockMovement " + std::to_string(id));
    return movement;
}

json getMovement(RequestContext &context)
{
    return movementReply(context.state, movementOr404(context.state, context.queryInteger("id")));
}

// Confirming moves the lines' quantities from the source warehouse's stock
// row of each lot to the destination's; cancelling moves them back.
void applyMovement(ServerState &state,
                   const json &movement,
                   double sign,
                   std::optional<long long> userId)
{
    for (const auto &line : movement["lines"]) {
        const json lot = lotOr404(state, integerOr(line["lotId"]));
        const Quantities moved = quantitiesOf(line);
        const Quantities out{-moved.box * sign,
                             -moved.unit * sign,
                             -moved.weight * sign,
                             -moved.volume * sign};
        for (const auto &[warehouse, quantities] :
             {std::pair{integerOr(movement["warehouseSrcId"]), out},
              std::pair{integerOr(movement["warehouseDstId"]), -out}})
            transfer(state, lot, warehouse, quantities, userId);
    }
}

json movementLines(ServerState &state,
                   const json &lines,
                   long long headerId,
                   long long sourceId,
                   bool update,
                   const json &stored)
{
    if (!lines.is_array())
        throw invalidRequest("lines needs a list");
    long long next = 1;
    for (const auto &movement : allRecords(state, kMovements))
        for (const auto &line : movement["lines"])
            next = std::max(next, integerOr(line["id"]) + 1);
    json out = json::array();
    for (const auto &entry : lines) {
        const json &line = body::object(entry);
        const json lot = lotOr404(state, body::integer(line, "lotId"));
        bool held = false;
        for (const auto &row : stockRowsOf(state, lot["id"]))
            held = held
                   || (integerValue(row["warehouseId"]) == sourceId
                       && (number(row["totalBox"]) > 0 || number(row["totalUnit"]) > 0
                           || number(row["totalWeight"]) > 0 || number(row["totalVolume"]) > 0));
        if (!held)
            throw ApiError(409,
                           "LOT_NOT_IN_WAREHOUSE",
                           "The source warehouse holds no stock of this lot.",
                           "L'entrepôt source ne détient pas de stock de ce lot.",
                           textOr(lot["lotCode"]));
        json stored_{{"id", nullptr},
                     {"createDate", state.clock.isoNow()},
                     {"createUser", nullptr},
                     {"headerId", headerId},
                     {"lotId", lot["id"]},
                     {"lotCode", lot["lotCode"]},
                     {"productId", lot["productId"]},
                     {"productCode", lot["productCode"]}};
        if (update) {
            const auto id = body::optionalInteger(line, "id").value_or(0);
            for (const auto &old : stored["lines"])
                if (integerOr(old["id"]) == id && id != 0) {
                    stored_["id"] = id;
                    stored_["createDate"] = old["createDate"];
                }
        }
        if (stored_["id"].is_null())
            stored_["id"] = next++;
        for (const char *key : {"box", "unit", "weight", "volume"}) {
            const json value = line.value(key, json(0.0));
            if (!value.is_number())
                throw invalidRequest(std::string(key) + " needs a number");
            stored_[key] = value.get<double>();
        }
        out.push_back(stored_);
    }
    return out;
}

void requireStatus(const std::string &status)
{
    if (status != "DRAFT" && status != "CONFIRMED" && status != "CANCELLED")
        throw invalidRequest("status needs DRAFT, CONFIRMED or CANCELLED");
}

json newMovement(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long source = body::integer(body, "warehouseSrcId");
    const long long destination = body::integer(body, "warehouseDstId");
    const std::string status = body::text(body, "status");
    requireStatus(status);
    if (status == "CANCELLED")
        throw invalidRequest("a new movement is DRAFT or CONFIRMED");
    requireDate(body.value("date", json()), "date");
    const json src = item(state, kWarehouses, source);
    const json dst = item(state, kWarehouses, destination);
    if (!src.is_object() || !dst.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The warehouse does not exist.",
                       "L'entrepôt n'existe pas.");
    if (source == destination)
        throw ApiError(409,
                       "SAME_WAREHOUSE",
                       "The warehouses are the same.",
                       "Les entrepôts sont identiques.");
    long long id = 0;
    state.database.transaction([&] {
        id = state.store.nextId(kMovements);
        long long chrono = 0;
        for (const auto &movement : allRecords(state, kMovements))
            chrono = std::max(chrono, integerOr(movement["chrono"]));
        ++chrono;
        std::string digits = std::to_string(chrono);
        digits.insert(0, digits.size() < 6 ? 6 - digits.size() : 0, '0');
        json movement = withKeys(state.schema(kMovements).fields, json::object());
        movement.update(json{{"id", id},
                             {"createDate", state.clock.isoNow()},
                             {"createUser", context.userId() ? json(*context.userId()) : json()},
                             {"chrono", chrono},
                             {"code", "MV" + digits},
                             {"type", "TRANSFER"},
                             {"status", status},
                             {"warehouseSrcId", source},
                             {"warehouseSrcCode", src["code"]},
                             {"warehouseDstId", destination},
                             {"warehouseDstCode", dst["code"]},
                             {"movementDate", body["date"]},
                             {"reason", body.value("reason", json())},
                             {"referenceDoc", body.value("referenceDoc", json())}});
        movement["lines"]
            = movementLines(state, body.value("lines", json::array()), id, source, false, json());
        if (status == "CONFIRMED") {
            movement["confirmedAt"] = state.clock.isoNow();
            applyMovement(state, movement, 1.0, context.userId());
        }
        state.store.put(kMovements, movement);
        audit::recordChange(state, state.schema(kMovements), nullptr, movement, context.userId());
    });
    return movementReply(state, movementOr404(state, id));
}

// The status moves forward only: DRAFT -> CONFIRMED -> CANCELLED; lines
// change only while the movement is a draft.
json updateMovement(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "movementId");
    const std::string status = body::text(body, "status");
    requireStatus(status);
    state.database.transaction([&] {
        const json before = movementOr404(state, id);
        const std::string was = textOr(before["status"]);
        static const std::map<std::string, int> rank{{"DRAFT", 0},
                                                     {"CONFIRMED", 1},
                                                     {"CANCELLED", 2}};
        if (rank.at(status) < rank.at(was) || (was == "DRAFT" && status == "CANCELLED"))
            throw ApiError(409,
                           "MOVEMENT_STATUS",
                           "The movement cannot go back to this status.",
                           "Le mouvement ne peut pas revenir à ce statut.",
                           was + " -> " + status);
        json movement = before;
        if (!body.value("date", json()).is_null()) {
            requireDate(body["date"], "date");
            movement["movementDate"] = body["date"];
        }
        for (const char *key : {"reason", "referenceDoc"})
            if (body.contains(key))
                movement[key] = body[key];
        if (!body.value("lines", json()).is_null()) {
            if (was != "DRAFT")
                throw ApiError(409,
                               "MOVEMENT_NOT_DRAFT",
                               "Only a draft movement can change its lines.",
                               "Seul un mouvement en brouillon peut changer ses lignes.");
            movement["lines"] = movementLines(state,
                                              body["lines"],
                                              id,
                                              integerOr(before["warehouseSrcId"]),
                                              true,
                                              before);
        }
        movement["status"] = status;
        if (was == "DRAFT" && status == "CONFIRMED") {
            movement["confirmedAt"] = state.clock.isoNow();
            applyMovement(state, movement, 1.0, context.userId());
        }
        if (was == "CONFIRMED" && status == "CANCELLED") {
            movement["cancelledAt"] = state.clock.isoNow();
            applyMovement(state, movement, -1.0, context.userId());
        }
        state.store.put(kMovements, movement);
        audit::recordChange(state, state.schema(kMovements), before, movement, context.userId());
    });
    return movementReply(state, movementOr404(state, id));
}

json searchMovements(RequestContext &context)
{
    ServerState &state = context.state;
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto search = body::optionalText(body, "search");
    std::vector<json> rows;
    for (const auto &movement : allRecords(state, kMovements))
        if (!search || search->empty()
            || textOr(movement["code"]).find(*search) != std::string::npos)
            rows.push_back(movement);
    const auto order = sortKeys(body, kMovementKeys, {}, SortKey{"id", true});
    return pagedList(std::move(rows), body, order, [&](const json &m) {
        return movementReply(state, m);
    });
}

json deleteMovement(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        const json movement = movementOr404(state, id);
        if (movement["status"] != "DRAFT")
            throw ApiError(409,
                           "MOVEMENT_NOT_DRAFT",
                           "Only a draft movement can be deleted.",
                           "Seul un mouvement en brouillon peut être supprimé.");
        state.store.remove(kMovements, id);
        audit::recordChange(state, state.schema(kMovements), movement, nullptr, context.userId());
    });
    return true;
}

} // namespace

} // namespace zavo::server::stock

namespace zavo::server {

Domain stockMovementsDomain()
{
    using namespace stock;
    CollectionSchema movements;
    movements.name = kMovements;
    movements.fields = kMovementKeys;
    movements.textFields = {"code"};

    std::vector<Route> routes{
        customRoute(Verb::Get, "/Stock/Movement/GetById", getMovement),
        customRoute(Verb::Post, "/Stock/Movement/Search", searchMovements),
        customRoute(Verb::Post, "/Stock/Movement/New", newMovement),
        customRoute(Verb::Put, "/Stock/Movement/Update", updateMovement),
        customRoute(Verb::Delete, "/Stock/Movement/Delete", deleteMovement),
    };
    return Domain{"stockMovements", {movements}, routes};
}

} // namespace zavo::server
