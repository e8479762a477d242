// The lot handlers of the stock resource: a lot by its identifier or code,
// the lot search, the labels, classification and attributes of a lot not yet
// closed by its purchase document, settling and reactivating lots in
// warehouses, and the recalculation of a product's stock and prices.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/paged_list.h"
#include "domains/product_prices.h"
#include "domains/sales_records.h"
#include "domains/stock_lot_handlers.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace zavo::server::stock {

namespace {

bool historyFlag(const RequestContext &context)
{
    if (!context.request.queryValue("with_history"))
        return false;
    const std::string flag = context.queryText("with_history");
    if (flag != "true" && flag != "false")
        throw invalidRequest("with_history needs true or false");
    return flag == "true";
}

std::optional<long long> criterion(const json &body, const char *key)
{
    return body::optionalInteger(body, key);
}

bool matchesLot(ServerState &state, const json &lot, const json &body)
{
    if (const auto search = body::optionalText(body, "search"); search && !search->empty()) {
        auto lower = [](std::string text) {
            std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
                return std::tolower(c);
            });
            return text;
        };
        const std::string wanted = lower(*search);
        bool found = false;
        for (const char *key :
             {"lotCode", "productCode", "label1", "label2", "supplierLot", "supplierCode"})
            found = found || lower(textOr(memberOf(lot, key))).find(wanted) != std::string::npos;
        if (!found)
            return false;
    }
    for (const auto &[key, field] :
         {std::pair{"supplier_id", "supplierId"}, std::pair{"product_id", "productId"}})
        if (const auto wanted = criterion(body, key);
            wanted && integerValue(memberOf(lot, field)) != wanted)
            return false;
    const json &extension = memberOf(lot, "lotExtension");
    for (const auto &[key, field] : {std::pair{"category_id", "categoryId"},
                                     std::pair{"family_id", "familyId"},
                                     std::pair{"subfamily_id", "subFamilyId"}})
        if (const auto wanted = criterion(body, key);
            wanted && (!extension.is_object() || integerValue(memberOf(extension, field)) != wanted))
            return false;
    // One row per warehouse: each row's own state decides (searchLots), since
    // a lot stays active while any of its warehouses holds it active.
    const bool perWarehouse = body::optionalBoolean(body, "distinct_warehouse").value_or(false);
    if (const auto state_ = body::optionalText(body, "state");
        state_ && !perWarehouse && memberOf(lot, "state") != *state_)
        return false;
    (void) state;
    return createdWithin(lot, body);
}

// Lots received on a validated ("V") purchase document keep the values that
// document was closed with: their labels, classification and attributes.
void requireEditable(ServerState &state, long long lotId)
{
    for (const auto &line : allRecords(state, "ArrivalDetail")) {
        if (integerValue(memberOf(line, "lotId")) != lotId)
            continue;
        const json header = item(state, "Arrival", memberOf(line, "headerId"));
        if (header.is_object() && memberOf(header, "status") == "V")
            throw ApiError(409,
                           "LOT_DOCUMENT_VALIDATED",
                           "The purchase document of this lot is validated: the lot can no "
                           "longer be changed.",
                           "Le document d'achat de ce lot est validé : le lot ne peut plus "
                           "être modifié.",
                           "lot " + std::to_string(lotId));
    }
}


} // namespace

json getLotById(RequestContext &context)
{
    // A malformed request is refused before the lot is looked up.
    const bool withHistory = historyFlag(context);
    return lotReply(context.state, lotOr404(context.state, context.queryInteger("lot_id")), withHistory);
}

// One lot by its code; with a warehouse, only when that warehouse holds it
// (its stock rows are then that warehouse's).
json getLotByCode(RequestContext &context)
{
    ServerState &state = context.state;
    const std::string code = context.queryText("lot_code");
    std::optional<long long> warehouseId;
    if (context.request.queryValue("warehouse_id"))
        warehouseId = context.queryInteger("warehouse_id");
    for (const auto &lot : allRecords(state, kLots)) {
        if (memberOf(lot, "lotCode") != code)
            continue;
        json reply = lotReply(state, lot, historyFlag(context));
        if (warehouseId) {
            json rows = json::array();
            for (const auto &row : reply["stocks"])
                if (integerValue(memberOf(row, "warehouseId")) == warehouseId)
                    rows.push_back(row);
            if (rows.empty())
                break;
            reply["stocks"] = rows;
        }
        return reply;
    }
    throw ApiError(404,
                   "NOT_FOUND",
                   "No lot has this code.",
                   "Aucun lot ne porte ce code.",
                   "lot_code " + code);
}

json searchLots(RequestContext &context)
{
    ServerState &state = context.state;
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const bool distinct = body::optionalBoolean(body, "distinct_warehouse").value_or(false);
    const auto warehouseId = criterion(body, "warehouse_id");
    for (const char *date : {"_create_date_from", "_create_date_to"})
        if (!body.value(date, json()).is_null())
            requireDate(memberOf(body, date), date);
    std::vector<json> rows;
    for (const auto &lot : allRecords(state, kLots)) {
        if (!matchesLot(state, lot, body))
            continue;
        json reply = lotReply(state, lot, false);
        if (!distinct) {
            if (warehouseId) {
                bool held = false;
                for (const auto &row : reply["stocks"])
                    held = held || integerValue(memberOf(row, "warehouseId")) == warehouseId;
                if (!held)
                    continue;
            }
            rows.push_back(std::move(reply));
            continue;
        }
        // One row per lot and warehouse, the warehouse's stock row alone.
        for (const auto &row : reply["stocks"]) {
            if (warehouseId && integerValue(memberOf(row, "warehouseId")) != warehouseId)
                continue;
            if (const auto wantedState = body::optionalText(body, "state");
                wantedState && memberOf(row, "state") != *wantedState)
                continue;
            json one = reply;
            one["stocks"] = json::array({row});
            rows.push_back(std::move(one));
        }
    }
    const auto order = lastEnteredFirst(sortKeys(body, lotKeys(), {{"code", "lotCode"}}, std::nullopt));
    return pagedList(std::move(rows), body, order, [](const json &lot) { return lot; });
}

std::vector<json> activeLotsPerWarehouse(ServerState &state)
{
    std::map<long long, json> lots;
    for (const auto &lot : allRecords(state, kLots))
        lots.emplace(integerOr(memberOf(lot, "id")), lot);
    std::vector<json> active;
    for (const auto &row : allRecords(state, kStocks)) {
        const auto lot = lots.find(integerOr(row.value("lotId", json())));
        if (lot != lots.end() && textOr(row.value("state", json()), "1") == "1")
            active.push_back(lot->second);
    }
    return active;
}

json updateLot(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "lotId");
    const std::string label1 = body::text(body, "label1");
    const auto label2 = body::optionalText(body, "label2");
    state.database.transaction([&] {
        const json before = lotOr404(state, id);
        requireEditable(state, id);
        json lot = before;
        lot["label1"] = label1;
        lot["label2"] = label2 ? json(*label2) : json();
        json extension = lot["lotExtension"].is_object()
                             ? lot["lotExtension"]
                             : lotExtensionFor(state, json::object(), id);
        for (const char *prefix : {"origin", "brand", "category", "family", "subFamily"}) {
            const std::string key = std::string(prefix) + "Id";
            const auto value = body::optionalInteger(body, key);
            takeItem(state, extension, prefix, value ? json(*value) : json());
        }
        lot["lotExtension"] = extension;
        state.store.put(kLots, lot);
        audit::recordChange(state, state.schema(kLots), before, lot, context.userId());
    });
    return lotReply(state, lotOr404(state, id), false);
}

json updateAttributes(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("lot_id");
    if (!context.body.is_array())
        throw invalidRequest("the body needs the list of attributes");
    json saved;
    state.database.transaction([&] {
        const json before = lotOr404(state, id);
        requireEditable(state, id);
        json lot = before;
        lot["lotAttributes"] = storedLotAttributes(state, context.body, id);
        state.store.put(kLots, lot);
        audit::recordChange(state, state.schema(kLots), before, lot, context.userId());
        saved = lot["lotAttributes"];
    });
    return saved;
}

// Settles ("0") or reactivates ("1") the stock of lots in warehouses; a lot
// is active while one of its warehouses holds it active.
void settleStock(ServerState &state,
                 const std::vector<std::pair<long long, long long>> &targets,
                 const std::string &target,
                 std::optional<long long> userId)
{
    std::set<long long> lots;
    for (const auto &[lotId, warehouseId] : targets) {
        lotOr404(state, lotId);
        bool found = false;
        for (json row : stockRowsOf(state, lotId)) {
            if (integerValue(row["warehouseId"]) != warehouseId)
                continue;
            found = true;
            const json before = row;
            row["state"] = target;
            state.store.put(kStocks, row);
            audit::recordChange(state, state.schema(kStocks), before, row, userId);
        }
        if (!found)
            throw ApiError(404,
                           "NOT_FOUND",
                           "The warehouse holds no stock of this lot.",
                           "L'entrepôt ne détient pas de stock de ce lot.",
                           "lot " + std::to_string(lotId) + " warehouse "
                               + std::to_string(warehouseId));
        lots.insert(lotId);
    }
    for (long long lotId : lots) {
        const json before = lotOr404(state, lotId);
        json lot = before;
        bool active = false;
        for (const auto &row : stockRowsOf(state, lotId))
            active = active || textOr(memberOf(row, "state"), "1") == "1";
        lot["state"] = active ? "1" : "0";
        if (lot != before) {
            state.store.put(kLots, lot);
            audit::recordChange(state, state.schema(kLots), before, lot, userId);
        }
    }
}

json settleLots(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const std::string target = body::text(body, "state");
    if (target != "0" && target != "1")
        throw invalidRequest("state needs 0 (settled) or 1 (active)");
    if (!body.contains("targets") || !memberOf(body, "targets").is_array())
        throw invalidRequest("targets needs a list of lot and warehouse pairs");
    std::vector<std::pair<long long, long long>> targets;
    for (const auto &pair : memberOf(body, "targets"))
        targets.emplace_back(body::integer(body::object(pair), "lotId"),
                             body::integer(pair, "warehouseId"));
    state.database.transaction([&] { settleStock(state, targets, target, context.userId()); });
    return true;
}

namespace {

// The measure of the product's buy unit ("Box", "Unit", "Weight", "Volume").
std::string buyMeasure(ServerState &state, const json &product)
{
    const json unit = item(state, "Unit", memberOf(product, "defaultBuyUnitId"));
    const std::string base = unit.is_object() ? textOr(memberOf(unit, "baseUnit"), "U") : "U";
    return base == "B" ? "Box" : base == "W" ? "Weight" : base == "V" ? "Volume" : "Unit";
}

// The product with its stock figures taken from its stock rows; `real` is
// its stock in the buy unit's measure.
json withStockFigures(ServerState &state, json product, const std::vector<json> &stockRows, double &real)
{
    const std::string measure = buyMeasure(state, product);
    real = 0;
    double available = 0;
    std::set<long long> openLots;
    for (const auto &row : stockRows) {
        const double total = number(memberOf(row, "total" + measure));
        real += total;
        if (textOr(memberOf(row, "state"), "1") == "1") {
            available += total;
            if (total != 0 && integerValue(memberOf(row, "lotId")))
                openLots.insert(integerOr(memberOf(row, "lotId")));
        }
    }
    product["stockReal"] = round2(real * 1000) / 1000;
    product["stockAvailable"] = round2(available * 1000) / 1000;
    product["lotOpened"] = static_cast<long long>(openLots.size());
    return product;
}

// The product's stock figures from its stock rows and its three weighted
// average prices from its moves.
json recalculated(ServerState &state,
                  const PriceHistory &history,
                  const json &before,
                  const std::vector<json> &stockRows)
{
    double real = 0;
    json product = withStockFigures(state, before, stockRows, real);
    // A product never received keeps the prices it was given.
    if (const auto prices = history.pricesOf(integerOr(memberOf(before, "id")),
                                             buyMeasure(state, before),
                                             real)) {
        product["weightedAveragePurchasePrice"] = prices->purchase;
        product["weightedAverageStockPrice"] = prices->stock;
        product["weightedAverageCostPrice"] = prices->cost;
    }
    product["weightedAveragePricesCorrect"] = true;
    return product;
}

// Written only when it changed.
void storeProduct(ServerState &state,
                  const json &before,
                  const json &product,
                  std::optional<long long> userId)
{
    if (product == before)
        return;
    state.store.put("Product", product);
    audit::recordChange(state, state.schema("Product"), before, product, userId);
}

std::vector<json> rowsOfProduct(ServerState &state, long long productId)
{
    return state.schemas.count(kStocks) ? state.store.findBy(kStocks, "productId", productId)
                                        : std::vector<json>{};
}

// One product recalculated from its own rows and moves alone.
void recalculateOne(ServerState &state, const json &before, std::optional<long long> userId)
{
    const long long productId = integerOr(memberOf(before, "id"));
    storeProduct(state,
                 before,
                 recalculated(state,
                              PriceHistory(state, productId),
                              before,
                              rowsOfProduct(state, productId)),
                 userId);
}

// Every product as stored and as recalculated, from one history of the folder.
std::vector<std::pair<json, json>> everyProductRecalculated(ServerState &state)
{
    const PriceHistory history(state);
    std::map<long long, std::vector<json>> rowsByProduct;
    for (auto &row : allRecords(state, kStocks))
        if (const auto productId = integerValue(row["productId"]))
            rowsByProduct[*productId].push_back(std::move(row));
    static const std::vector<json> none;
    std::vector<std::pair<json, json>> products;
    for (json &product : allRecords(state, "Product")) {
        const auto found = rowsByProduct.find(integerOr(memberOf(product, "id")));
        json after = recalculated(state, history, product,
                                  found == rowsByProduct.end() ? none : found->second);
        products.emplace_back(std::move(product), std::move(after));
    }
    return products;
}

// Inside the writers' turn, a product recalculated from a state of the
// folder read before it: stored with its stock figures as its rows are now,
// or recalculated again within the turn when the product changed since that
// state (a receipt marked it). Its prices move only with its receipts, so
// a sale made since leaves them as they were read. False when the product
// no longer exists.
bool storeRecalculated(ServerState &state,
                       const json &read,
                       const json &after,
                       std::optional<long long> userId)
{
    const json now = item(state, "Product", memberOf(read, "id"));
    if (!now.is_object())
        return false;
    if (now != read) {
        recalculateOne(state, now, userId);
        return true;
    }
    double real = 0;
    storeProduct(state,
                 now,
                 withStockFigures(state, after,
                                  rowsOfProduct(state, integerOr(memberOf(now, "id"))),
                                  real),
                 userId);
    return true;
}

ApiError noSuchProduct(long long productId)
{
    return ApiError(404,
                    "NOT_FOUND",
                    "The product does not exist.",
                    "Le produit n'existe pas.",
                    "Product " + std::to_string(productId));
}

} // namespace

// Recomputes one product's stock figures and weighted average prices from
// its own stock rows, lines and adjustments, each read through its index.
// Its history is read from one state of the folder outside the writers'
// turn, so that no other save waits for the reading of a product sold in
// every document; the turn only writes what changed.
json recalculate(RequestContext &context)
{
    ServerState &state = context.state;
    const long long productId = context.queryInteger("product_id");
    json read, after;
    state.database.snapshot([&] {
        read = item(state, "Product", productId);
        if (read.is_object())
            after = recalculated(state,
                                 PriceHistory(state, productId),
                                 read,
                                 rowsOfProduct(state, productId));
    });
    if (!read.is_object())
        throw noSuchProduct(productId);
    state.database.transaction([&] {
        if (!storeRecalculated(state, read, after, context.userId()))
            throw noSuchProduct(productId);
    });
    return true;
}

// Every product recomputed as the per-product run does, read and written as
// one product's recalculation is: the folder from one state of it outside
// the writers' turn, then what changed in one transaction, so the folder
// never shows half of the run and no other save waits for the reading.
json recalculateAll(RequestContext &context)
{
    ServerState &state = context.state;
    std::vector<std::pair<json, json>> products;
    state.database.snapshot([&] { products = everyProductRecalculated(state); });
    state.database.transaction([&] {
        for (auto &[read, after] : products)
            storeRecalculated(state, read, after, context.userId());
    });
    return true;
}

void recalculateEveryProduct(ServerState &state, std::optional<long long> userId)
{
    for (const auto &[before, after] : everyProductRecalculated(state))
        storeProduct(state, before, after, userId);
}
} // namespace zavo::server::stock
