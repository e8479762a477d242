// The stock resource: lots with their stock per warehouse and their history
// of documents, settling and reactivating, lot labels and attributes, and the
// recalculation of a product's stock and prices. The warehouse and stock-row
// collections belong to the products domain; this domain adds lots.
// Warehouses and stock movements are answered by stock_warehouses.cpp and
// stock_movements.cpp.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace zavo::server::stock {

const std::vector<std::string> &lotKeys()
{
    static const std::vector<std::string> keys{"id",
                                               "createDate",
                                               "createUser",
                                               "lotOrigin",
                                               "lotChrono",
                                               "lotCode",
                                               "productId",
                                               "productCode",
                                               "supplierId",
                                               "supplierCode",
                                               "supplierCompanyName",
                                               "supplierLot",
                                               "label1",
                                               "label2",
                                               "state",
                                               "durationDate",
                                               "deliveryDate",
                                               "priceExcludingVat",
                                               "priceExcludingVatAndTax",
                                               "priceExcludingVatIncludingTax",
                                               "vatApplianceId",
                                               "taxProfileId",
                                               "productDefinitionCode",
                                               "lotHistory",
                                               "lotAttributes",
                                               "stocks",
                                               "lotExtension"};
    return keys;
}

const std::vector<std::string> &lotExtensionKeys()
{
    static const std::vector<std::string> keys{"id",
                                               "createDate",
                                               "createUser",
                                               "lotId",
                                               "originId",
                                               "originCode",
                                               "originName",
                                               "brandId",
                                               "brandCode",
                                               "brandName",
                                               "categoryId",
                                               "categoryCode",
                                               "categoryName",
                                               "familyId",
                                               "familyCode",
                                               "familyName",
                                               "subFamilyId",
                                               "subFamilyCode",
                                               "subFamilyName",
                                               "workshopId",
                                               "workshopCode",
                                               "workshopName",
                                               "tariffSegmentId",
                                               "tariffSegmentCode",
                                               "tariffSegmentName",
                                               "durationType",
                                               "durationManagement",
                                               "durationApplication",
                                               "durationComputation",
                                               "splitable",
                                               "tarePerBox",
                                               "unitPerBox",
                                               "weightPerUnit",
                                               "weightPerBox",
                                               "defaultBuyUnitId",
                                               "defaultBuyUnitCode",
                                               "defaultBuyUnitName",
                                               "defaultBuyUnitBase",
                                               "defaultOrderUnitId",
                                               "defaultOrderUnitCode",
                                               "defaultOrderUnitName",
                                               "defaultOrderUnitBase",
                                               "defaultSellUnitId",
                                               "defaultSellUnitCode",
                                               "defaultSellUnitName",
                                               "defaultSellUnitBase"};
    return keys;
}

const std::vector<std::string> &lotAttributeKeys()
{
    static const std::vector<std::string>
        keys{"id",        "createDate",   "createUser",          "lotId",      "modelCode",
             "modelName", "internal",     "isProductDefinition", "code",       "title",
             "type",      "required",     "copyOnProduction",    "parameters", "openText",
             "valueText", "valueDecimal", "valueDate",           "valueBool",  "valueInt"};
    return keys;
}

namespace {

std::vector<json> all(ServerState &state, const std::string &collection)
{
    return state.schemas.count(collection) ? state.store.all(collection) : std::vector<json>{};
}

// "L" + year and month of reception + "-" + product code; a second lot of
// the same product in the same month gets "-2", and so on.
std::string lotCodeFor(ServerState &state, const json &product, const json &deliveryDate)
{
    std::string day = deliveryDate.is_string() && deliveryDate.get<std::string>().size() >= 7
                          ? deliveryDate.get<std::string>()
                          : localDay(state.clock.now());
    const std::string base = "L" + day.substr(2, 2) + day.substr(5, 2) + "-"
                             + textOr(product["code"], "LOT");
    std::set<std::string> used;
    for (const auto &lot : all(state, kLots))
        used.insert(textOr(lot["lotCode"]));
    for (const auto &row : all(state, kStocks))
        used.insert(textOr(row["lotCode"]));
    std::string code = base;
    for (int n = 2; used.count(code); ++n)
        code = base + "-" + std::to_string(n);
    return code;
}

json extensionFor(ServerState &state, const json &product, long long lotId)
{
    json extension = withKeys(lotExtensionKeys(), json::object());
    extension["id"] = lotId;
    extension["createDate"] = state.clock.isoNow();
    extension["lotId"] = lotId;
    for (const char *prefix :
         {"origin", "brand", "category", "family", "subFamily", "workshop", "tariffSegment"})
        takeItem(state, extension, prefix, product.value(std::string(prefix) + "Id", json()));
    for (const char *key : {"durationType",
                            "durationManagement",
                            "durationApplication",
                            "durationComputation",
                            "tarePerBox",
                            "unitPerBox",
                            "weightPerUnit",
                            "weightPerBox"})
        extension[key] = product.value(key, json());
    extension["splitable"] = product.value("splitable", json(false)).is_boolean()
                                 ? product["splitable"]
                                 : json(false);
    takeUnit(state, extension, "defaultBuyUnit", product.value("defaultBuyUnitId", json()));
    takeUnit(state, extension, "defaultOrderUnit", product.value("defaultOrderUnitId", json()));
    takeUnit(state, extension, "defaultSellUnit", product.value("defaultSellUnitId", json()));
    return extension;
}

// Lot attribute values as the line sent them, stored with their lot and a
// number of their own.
json storedAttributes(ServerState &state, const json &attributes, long long lotId)
{
    if (!attributes.is_array())
        return json::array();
    long long next = 1;
    for (const auto &lot : all(state, kLots))
        if (lot["lotAttributes"].is_array())
            for (const auto &attribute : lot["lotAttributes"])
                next = std::max(next, integerOr(attribute["id"]) + 1);
    json out = json::array();
    for (const auto &attribute : attributes) {
        if (!attribute.is_object())
            throw invalidRequest("attributes hold objects");
        for (const char *key : {"modelCode", "code", "type"})
            body::text(attribute, key);
        json stored = withKeys(lotAttributeKeys(), attribute);
        if (integerOr(stored["id"]) == 0)
            stored["id"] = next++;
        stored["lotId"] = lotId;
        for (const char *flag :
             {"internal", "isProductDefinition", "required", "copyOnProduction", "openText"})
            if (!stored[flag].is_boolean())
                stored[flag] = false;
        if (!stored["title"].is_string())
            stored["title"] = "";
        out.push_back(stored);
    }
    return out;
}

} // namespace

std::vector<json> stockRowsOf(ServerState &state, const json &lotId)
{
    // Asked once per lot of every listed line: the store picks the rows
    // instead of every stock row being copied and compared here.
    const auto id = integerValue(lotId);
    if (!id || !state.schemas.count(kStocks))
        return {};
    return state.store.findBy(kStocks, "lotId", *id, "id");
}

namespace {

json stockReply(ServerState &state, json row)
{
    const json warehouse = item(state, kWarehouses, row["warehouseId"]);
    row["warehouse"] = warehouse.is_object()
                           ? records::publicView(state.schema(kWarehouses), warehouse)
                           : json();
    if (!row["state"].is_string())
        row["state"] = "1";
    return row;
}

// ---- history: the documents that brought the lot in and took it out ----

double quantityIn(const json &values, const std::string &base)
{
    if (base == "B")
        return number(values["box"]);
    if (base == "W")
        return number(values["weight"]);
    if (base == "V")
        return number(values["volume"]);
    return number(values["unit"]);
}

json unitRecord(ServerState &state, const json &unitId)
{
    json unit = item(state, "Unit", unitId);
    if (!unit.is_object())
        return json{{"id", integerOr(unitId)},
                    {"createDate", nullptr},
                    {"createUser", nullptr},
                    {"code", "U"},
                    {"name", ""},
                    {"complements", ""},
                    {"actif", true},
                    {"baseUnit", "U"},
                    {"valueItemTrads", json::array()}};
    return unit;
}

json historyEntry(ServerState &state,
                  const json &header,
                  const json &line,
                  const std::string &party,
                  const json &unitId,
                  const std::string &base)
{
    const json &values = activeLayer(line);
    const json partyRecord = item(state,
                                  party == "supplier" ? "Supplier" : "Customer",
                                  header[party + "Id"]);
    json entry{{"thirdPartyCode", textOr(header[party + "Code"], textOr(partyRecord["code"]))},
               {"thirdPartyName",
                textOr(header[party + "CompanyName"], textOr(partyRecord["companyName"]))},
               {"status", textOr(line["status"])},
               {"headerId", integerOr(header["id"])},
               {"header", textOr(header["header"])},
               {"date", header["deliveryDate"]}};
    for (const char *key : {"box", "unit", "weight", "volume"})
        entry[key] = number(values[key]);
    entry["quantity"] = quantityIn(values, base);
    entry["quantityUnit"] = unitRecord(state, unitId);
    entry["documentType"] = textOr(header["type"], "ORDER");
    entry["creditNoteType"] = header["creditNoteType"];
    entry["creditNoteReasonName"] = header["creditNoteReasonName"];
    // A received line moved stock unless it is a price credit note.
    entry["impactsStock"] = header["creditNoteType"] != "PRICE"
                            && (line.contains("receipt") ? line["receipt"].is_object()
                                                         : line["status"] == "C");
    return entry;
}

json historyOf(ServerState &state, const json &lot)
{
    json arrivals = json::array();
    json sales = json::array();
    const json &lotId = lot["id"];
    for (const auto &[collection, headers, party, target] :
         {std::tuple{"ArrivalDetail", "Arrival", "supplier", &arrivals},
          std::tuple{"SaleDetail", "Sale", "customer", &sales}}) {
        std::vector<json> lines;
        for (auto &line : all(state, collection))
            if (line["lotId"] == lotId
                || (line["orderDetail"].is_object() && line["orderDetail"]["lotId"] == lotId))
                lines.push_back(std::move(line));
        std::sort(lines.begin(), lines.end(), [](const json &a, const json &b) {
            return a["id"] < b["id"];
        });
        for (const auto &line : lines) {
            const json header = item(state, headers, line["headerId"]);
            if (!header.is_object())
                continue;
            const json &extension = line["detailExtension"];
            const bool buying = std::string(party) == "supplier";
            const std::string unitKey = buying ? "defaultBuyUnit" : "defaultSellUnit";
            const json unitId = extension.is_object() ? extension[unitKey + "Id"] : json();
            const std::string base = extension.is_object()
                                         ? textOr(extension[unitKey + "Base"], "U")
                                         : "U";
            target->push_back(historyEntry(state, header, line, party, unitId, base));
        }
    }
    return json{{"arrivalsEntries", arrivals}, {"salesEntries", sales}};
}

// ---- handlers ----

} // namespace

json lotOr404(ServerState &state, long long id)
{
    json lot = item(state, kLots, id);
    if (!lot.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The lot does not exist.",
                       "Le lot n'existe pas.",
                       "Lot " + std::to_string(id));
    return lot;
}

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
    for (const auto &lot : all(state, kLots)) {
        if (lot["lotCode"] != code)
            continue;
        json reply = lotReply(state, lot, historyFlag(context));
        if (warehouseId) {
            json rows = json::array();
            for (const auto &row : reply["stocks"])
                if (integerValue(row["warehouseId"]) == warehouseId)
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
            found = found || lower(textOr(lot[key])).find(wanted) != std::string::npos;
        if (!found)
            return false;
    }
    for (const auto &[key, field] :
         {std::pair{"supplier_id", "supplierId"}, std::pair{"product_id", "productId"}})
        if (const auto wanted = criterion(body, key); wanted && integerValue(lot[field]) != wanted)
            return false;
    const json &extension = lot["lotExtension"];
    for (const auto &[key, field] : {std::pair{"category_id", "categoryId"},
                                     std::pair{"family_id", "familyId"},
                                     std::pair{"subfamily_id", "subFamilyId"}})
        if (const auto wanted = criterion(body, key);
            wanted && (!extension.is_object() || integerValue(extension[field]) != wanted))
            return false;
    // One row per warehouse: each row's own state decides (searchLots), since
    // a lot stays active while any of its warehouses holds it active.
    const bool perWarehouse = body::optionalBoolean(body, "distinct_warehouse").value_or(false);
    if (const auto state_ = body::optionalText(body, "state");
        state_ && !perWarehouse && lot["state"] != *state_)
        return false;
    const json from = body.value("_create_date_from", json());
    const json to = body.value("_create_date_to", json());
    if (!from.is_null() && compareDates(lot["createDate"], from).value_or(-1) < 0)
        return false;
    if (!to.is_null() && compareDates(lot["createDate"], to).value_or(1) > 0)
        return false;
    (void) state;
    return true;
}

json searchLots(RequestContext &context)
{
    ServerState &state = context.state;
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const bool distinct = body::optionalBoolean(body, "distinct_warehouse").value_or(false);
    const auto warehouseId = criterion(body, "warehouse_id");
    for (const char *date : {"_create_date_from", "_create_date_to"})
        if (!body.value(date, json()).is_null())
            requireDate(body[date], date);
    std::vector<json> rows;
    for (const auto &lot : all(state, kLots)) {
        if (!matchesLot(state, lot, body))
            continue;
        json reply = lotReply(state, lot, false);
        if (!distinct) {
            if (warehouseId) {
                bool held = false;
                for (const auto &row : reply["stocks"])
                    held = held || integerValue(row["warehouseId"]) == warehouseId;
                if (!held)
                    continue;
            }
            rows.push_back(std::move(reply));
            continue;
        }
        // One row per lot and warehouse, the warehouse's stock row alone.
        for (const auto &row : reply["stocks"]) {
            if (warehouseId && integerValue(row["warehouseId"]) != warehouseId)
                continue;
            if (const auto wantedState = body::optionalText(body, "state");
                wantedState && row["state"] != *wantedState)
                continue;
            json one = reply;
            one["stocks"] = json::array({row});
            rows.push_back(std::move(one));
        }
    }
    const auto order = sortKeys(body, lotKeys(), {{"code", "lotCode"}}, SortKey{"id", true});
    return pagedList(std::move(rows), body, order, [](const json &lot) { return lot; });
}

// Lots received on a validated ("V") purchase document keep the values that
// document was closed with: their labels, classification and attributes.
void requireEditable(ServerState &state, long long lotId)
{
    for (const auto &line : all(state, "ArrivalDetail")) {
        if (integerValue(line["lotId"]) != lotId)
            continue;
        const json header = item(state, "Arrival", line["headerId"]);
        if (header.is_object() && header["status"] == "V")
            throw ApiError(409,
                           "LOT_DOCUMENT_VALIDATED",
                           "The purchase document of this lot is validated: the lot can no "
                           "longer be changed.",
                           "Le document d'achat de ce lot est validé : le lot ne peut plus "
                           "être modifié.",
                           "lot " + std::to_string(lotId));
    }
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
        json extension = lot["lotExtension"].is_object() ? lot["lotExtension"]
                                                         : extensionFor(state, json::object(), id);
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
        lot["lotAttributes"] = storedAttributes(state, context.body, id);
        state.store.put(kLots, lot);
        audit::recordChange(state, state.schema(kLots), before, lot, context.userId());
        saved = lot["lotAttributes"];
    });
    return saved;
}

// Settles ("0") or reactivates ("1") the stock of lots in warehouses; a lot
// is active while one of its warehouses holds it active.
json settleLots(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const std::string target = body::text(body, "state");
    if (target != "0" && target != "1")
        throw invalidRequest("state needs 0 (settled) or 1 (active)");
    if (!body.contains("targets") || !body["targets"].is_array())
        throw invalidRequest("targets needs a list of lot and warehouse pairs");
    state.database.transaction([&] {
        std::set<long long> lots;
        for (const auto &pair : body["targets"]) {
            const long long lotId = body::integer(body::object(pair), "lotId");
            const long long warehouseId = body::integer(pair, "warehouseId");
            lotOr404(state, lotId);
            bool found = false;
            for (json row : stockRowsOf(state, lotId)) {
                if (integerValue(row["warehouseId"]) != warehouseId)
                    continue;
                found = true;
                const json before = row;
                row["state"] = target;
                state.store.put(kStocks, row);
                audit::recordChange(state, state.schema(kStocks), before, row, context.userId());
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
                active = active || textOr(row["state"], "1") == "1";
            lot["state"] = active ? "1" : "0";
            if (lot != before) {
                state.store.put(kLots, lot);
                audit::recordChange(state, state.schema(kLots), before, lot, context.userId());
            }
        }
    });
    return true;
}

// Recomputes the product's stock figures from its stock rows and its
// weighted average purchase price from the lots received.
json recalculate(RequestContext &context)
{
    ServerState &state = context.state;
    const long long productId = context.queryInteger("product_id");
    state.database.transaction([&] {
        const json before = item(state, "Product", productId);
        if (!before.is_object())
            throw ApiError(404,
                           "NOT_FOUND",
                           "The product does not exist.",
                           "Le produit n'existe pas.",
                           "Product " + std::to_string(productId));
        const json unit = item(state, "Unit", before["defaultBuyUnitId"]);
        const std::string base = unit.is_object() ? textOr(unit["baseUnit"], "U") : "U";
        const std::string measure = base == "B"   ? "Box"
                                    : base == "W" ? "Weight"
                                    : base == "V" ? "Volume"
                                                  : "Unit";
        double real = 0;
        double available = 0;
        long long opened = 0;
        std::set<long long> openLots;
        double received = 0;
        double paid = 0;
        for (const auto &row : all(state, kStocks)) {
            if (integerValue(row["productId"]) != productId)
                continue;
            const double total = number(row["total" + measure]);
            real += total;
            if (textOr(row["state"], "1") == "1") {
                available += total;
                if (total != 0 && integerValue(row["lotId"]))
                    openLots.insert(integerOr(row["lotId"]));
            }
            const json lot = item(state, kLots, row["lotId"]);
            if (lot.is_object()) {
                const double in = number(row["arrival" + measure]);
                received += in;
                paid += in * number(lot["priceExcludingVat"]);
            }
        }
        opened = static_cast<long long>(openLots.size());
        json product = before;
        product["stockReal"] = round2(real * 1000) / 1000;
        product["stockAvailable"] = round2(available * 1000) / 1000;
        product["lotOpened"] = opened;
        if (received > 0) {
            const double average = std::round(paid / received * 1000) / 1000;
            product["weightedAveragePurchasePrice"] = average;
            product["weightedAveragePricesCorrect"] = true;
        }
        if (product != before) {
            state.store.put("Product", product);
            audit::recordChange(state, state.schema("Product"), before, product, context.userId());
        }
    });
    return true;
}

// Demo lots for the stock rows of the fixtures that name a lot.
void seedLots(ServerState &state)
{
    for (const auto &row : all(state, kStocks)) {
        const auto lotId = integerValue(row["lotId"]);
        if (!lotId || state.store.find(kLots, *lotId))
            continue;
        const json product = item(state, "Product", row["productId"]);
        if (!product.is_object())
            continue;
        const json supplier = item(state, "Supplier", product["defaultSupplierId"]);
        const double price = std::round(number(product["weightedAveragePurchasePrice"]) * 100)
                             / 100;
        json lot = withKeys(lotKeys(), json::object());
        lot.update(
            json{{"id", *lotId},
                 {"createDate", row["createDate"]},
                 {"createUser", row["createUser"]},
                 {"lotOrigin", "ARRIVAL"},
                 {"lotChrono", *lotId},
                 {"lotCode", row["lotCode"]},
                 {"productId", product["id"]},
                 {"productCode", product["code"]},
                 {"supplierId", supplier.is_object() ? supplier["id"] : json()},
                 {"supplierCode", supplier.is_object() ? supplier["code"] : json()},
                 {"supplierCompanyName", supplier.is_object() ? supplier["companyName"] : json()},
                 {"supplierLot", "FL-" + textOr(row["lotCode"])},
                 {"label1", textOr(product["label1"])},
                 {"label2", product["label2"]},
                 {"state", textOr(row["state"], "1")},
                 {"deliveryDate", row["createDate"]},
                 {"priceExcludingVat", price},
                 {"priceExcludingVatAndTax", price},
                 {"priceExcludingVatIncludingTax", price},
                 {"vatApplianceId", integerOr(product["vatApplianceId"])},
                 {"taxProfileId", product["taxProfileId"]},
                 {"productDefinitionCode", product["productDefinitionCode"]},
                 {"lotAttributes", json::array()}});
        lot["lotExtension"] = extensionFor(state, product, *lotId);
        lot["lotExtension"]["createDate"] = row["createDate"];
        state.store.put(kLots, lot);
    }
}

} // namespace

Quantities quantitiesOf(const json &values)
{
    return {number(values["box"]),
            number(values["unit"]),
            number(values["weight"]),
            number(values["volume"])};
}

std::vector<json> allRecords(ServerState &state, const std::string &collection)
{
    return all(state, collection);
}

json storedLotAttributes(ServerState &state, const json &attributes, long long lotId)
{
    return storedAttributes(state, attributes, lotId);
}

json lotById(ServerState &state, const json &lotId)
{
    return item(state, kLots, lotId);
}

json createLot(ServerState &state,
               const json &product,
               const json &supplier,
               const json &fields,
               const json &attributes,
               std::optional<long long> userId)
{
    const long long id = state.store.nextId(kLots);
    long long chrono = 0;
    for (const auto &lot : all(state, kLots))
        chrono = std::max(chrono, integerOr(lot["lotChrono"]));
    json lot = withKeys(lotKeys(), json::object());
    const bool hasSupplier = supplier.is_object();
    lot.update(json{{"id", id},
                    {"createDate", state.clock.isoNow()},
                    {"createUser", userId ? json(*userId) : json()},
                    {"lotOrigin", "ARRIVAL"},
                    {"lotChrono", chrono + 1},
                    {"lotCode", lotCodeFor(state, product, fields.value("deliveryDate", json()))},
                    {"productId", integerOr(product["id"])},
                    {"productCode", textOr(product["code"])},
                    {"supplierId", hasSupplier ? supplier["id"] : json()},
                    {"supplierCode", hasSupplier ? supplier["code"] : json()},
                    {"supplierCompanyName", hasSupplier ? supplier["companyName"] : json()},
                    {"supplierLot", fields.value("supplierLot", json())},
                    {"label1", textOr(fields.value("label1", json()), textOr(product["label1"]))},
                    {"label2", fields.value("label2", product.value("label2", json()))},
                    {"state", "1"},
                    {"durationDate", fields.value("durationDate", json())},
                    {"deliveryDate", fields.value("deliveryDate", json())}});
    for (const char *price :
         {"priceExcludingVat", "priceExcludingVatAndTax", "priceExcludingVatIncludingTax"})
        lot[price] = number(fields.value(price, json()));
    lot["vatApplianceId"] = integerOr(product["vatApplianceId"]);
    lot["taxProfileId"] = product.value("taxProfileId", json());
    lot["productDefinitionCode"] = product.value("productDefinitionCode", json());
    lot["lotAttributes"] = storedAttributes(state, attributes, id);
    lot["lotExtension"] = extensionFor(state, product, id);
    state.store.put(kLots, lot);
    audit::recordChange(state, state.schema(kLots), nullptr, lot, userId);
    return lot;
}

namespace {

// Adds quantities to the lot's stock row in the warehouse (created on first
// use); a receipt counts them as arrived too, a transfer only moves totals.
void adjustStock(ServerState &state,
                 const json &lot,
                 long long warehouseId,
                 const Quantities &quantities,
                 bool received,
                 std::optional<long long> userId)
{
    json row;
    for (auto &candidate : stockRowsOf(state, lot["id"]))
        if (integerValue(candidate["warehouseId"]) == warehouseId)
            row = std::move(candidate);
    json before;
    if (row.is_object()) {
        before = row;
    } else {
        row = withKeys(state.schema(kStocks).fields, json::object());
        row.update(json{{"id", state.store.nextId(kStocks)},
                        {"createDate", state.clock.isoNow()},
                        {"createUser", userId ? json(*userId) : json()},
                        {"productId", lot["productId"]},
                        {"productCode", lot["productCode"]},
                        {"lotId", lot["id"]},
                        {"lotCode", lot["lotCode"]},
                        {"warehouseId", warehouseId},
                        {"state", "1"}});
        for (const char *group : {"arrival", "sales", "invCorrection", "total"})
            for (const char *measure : {"Box", "Unit", "Weight", "Volume"})
                row[std::string(group) + measure] = 0.0;
    }
    const std::pair<const char *, double> measures[] = {{"Box", quantities.box},
                                                        {"Unit", quantities.unit},
                                                        {"Weight", quantities.weight},
                                                        {"Volume", quantities.volume}};
    for (const auto &[measure, value] : measures) {
        if (received)
            row[std::string("arrival") + measure] = number(row[std::string("arrival") + measure])
                                                    + value;
        row[std::string("total") + measure] = number(row[std::string("total") + measure]) + value;
    }
    state.store.put(kStocks, row);
    audit::recordChange(state, state.schema(kStocks), before, row, userId);
}

} // namespace

void receive(ServerState &state,
             const json &lot,
             long long warehouseId,
             const Quantities &quantities,
             std::optional<long long> userId)
{
    adjustStock(state, lot, warehouseId, quantities, true, userId);
}

void transfer(ServerState &state,
              const json &lot,
              long long warehouseId,
              const Quantities &quantities,
              std::optional<long long> userId)
{
    adjustStock(state, lot, warehouseId, quantities, false, userId);
}

json lotReply(ServerState &state, const json &stored, bool withHistory)
{
    json lot = withKeys(lotKeys(), stored);
    json stocks = json::array();
    for (auto &row : stockRowsOf(state, stored["id"]))
        stocks.push_back(stockReply(state, std::move(row)));
    lot["stocks"] = stocks;
    if (!lot["lotAttributes"].is_array())
        lot["lotAttributes"] = json::array();
    lot["lotHistory"] = withHistory ? historyOf(state, stored) : json();
    return lot;
}

} // namespace zavo::server::stock

namespace zavo::server {

Domain stockDomain()
{
    using namespace stock;
    CollectionSchema lots;
    lots.name = kLots;
    lots.fields = lotKeys();
    lots.textFields = {"lotCode", "productCode", "label1"};

    std::vector<Route> routes{
        customRoute(Verb::Get, "/Stock/Lot/GetByCode", getLotByCode),
        customRoute(Verb::Get, "/Stock/Lot/GetById", getLotById),
        customRoute(Verb::Post, "/Stock/Lot/Search", searchLots),
        customRoute(Verb::Put, "/Stock/Lot/Update", updateLot),
        customRoute(Verb::Put, "/Stock/Lot/Attributes/Update", updateAttributes),
        customRoute(Verb::Put, "/Stock/Lot/Settle", settleLots),
        customRoute(Verb::Post, "/Stock/RecalculProductStockAndPrices", recalculate),
    };
    Domain domain{"stock", {lots}, routes};
    domain.afterDemoSeed = seedLots;
    return domain;
}

} // namespace zavo::server
