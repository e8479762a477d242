// The stock resource: lots with their stock per warehouse, their creation on
// a receipt and the moves of their stock, the demo lots, and the domain. The
// warehouse and stock-row collections belong to the products domain; this
// domain adds lots. The lot handlers (reading, search, labels and
// attributes, settling, the recalculation of a product's stock and prices)
// are in stock_lots.cpp, the lot's reply and its history of documents in
// stock_lot_replies.cpp; warehouses and stock movements are answered by
// stock_warehouses.cpp and stock_movements.cpp.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/domains.h"
#include "domains/picker_reads.h"
#include "domains/sales_records.h"
#include "domains/stock_lot_handlers.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace zavo::server::stock {

// The one list serves both as the schema's fields in stockDomain and as the skeleton from which
// seedLots and createLot start a lot, so a key added here reaches all three. Neither of those two
// functions gives lotHistory or stocks a value.
const std::vector<std::string> &lotKeys()
{
    // Built on the first call and kept for the whole run, which is why a reference can be returned
    // and held.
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

// Keys of the copy of product data that each lot carries. They go in groups sharing a prefix
// (originId, originCode, originName), and lotExtensionFor hands those prefixes to takeItem and
// takeUnit, so a new group needs its keys here and its prefix there.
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

// Keys of one entry in a lot's lotAttributes list; storedAttributes shapes each entry it is sent
// with them.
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

// A collection without a schema reads as empty instead of being asked of the store, so seeding can
// run where no domain declares the stock rows.
std::vector<json> all(ServerState &state, const std::string &collection)
{
    return state.schemas.count(collection) ? state.store.all(collection) : std::vector<json>{};
}

// "L" + year and month of reception, on the local calendar, + "-" + product
// code; a second lot of the same product in the same month gets "-2", and
// so on.
std::string lotCodeFor(ServerState &state, const json &product, const json &deliveryDate)
{
    // A date that is missing, is not text or yields no local day falls back to today by the
    // server's clock, so that the code still gets a year and month.
    std::string day = deliveryDate.is_string() ? localDayOf(deliveryDate.get<std::string>())
                                               : std::string();
    if (day.empty())
        day = localDay(state.clock.now());
    // With the day "2024-03-15" and the product code "APPLE" the base is "L2403-APPLE"; a product
    // without a code gives "L2403-LOT".
    const std::string base = "L" + day.substr(2, 2) + day.substr(5, 2) + "-"
                             + textOr(memberOf(product, "code"), "LOT");
    // Only the codes sharing the base can collide: asked of the store, not read from every lot.
    std::set<std::string> used;
    // Stock rows carry a lotCode of their own, so a code found only on a row counts as used too.
    // The prefix search may also bring longer codes such as "L2403-APPLES"; they do no harm, since
    // whole codes are compared below.
    for (const char *collection : {kLots, kStocks})
        if (state.schemas.count(collection))
            for (auto &code : state.store.textsStartingWith(collection, "lotCode", base))
                used.insert(std::move(code));
    std::string code = base;
    // Takes the first free suffix: with "L2403-APPLE" and "L2403-APPLE-2" in use, n goes through 2
    // and 3 and the code ends as "L2403-APPLE-3". If only the base is used, the result is "-2",
    // even when a "-3" exists.
    for (int n = 2; used.count(code); ++n)
        code = base + "-" + std::to_string(n);
    return code;
}

// Lot attribute values as the line sent them, stored with their lot and a
// number of their own.
json storedAttributes(ServerState &state, const json &attributes, long long lotId)
{
    // Anything but a filled array means no attributes and is not refused; no entry number is asked
    // for then.
    if (!attributes.is_array() || attributes.empty())
        return json::array();
    // Asked once and then counted on in memory: nothing is stored inside the loop, so the store
    // can't know the numbers already handed out here.
    long long next = state.store.nextEntryId(kLots, "lotAttributes");
    json out = json::array();
    for (const auto &attribute : attributes) {
        if (!attribute.is_object())
            throw invalidRequest("attributes hold objects");
        for (const char *key : {"modelCode", "code", "type"})
            body::text(attribute, key);
        json stored = withKeys(lotAttributeKeys(), attribute);
        // An id that was sent is kept; only an entry without one draws the next number. With next
        // at 41, entries with the ids 0, 7 and 0 are stored as 41, 7 and 42.
        if (integerOr(stored["id"]) == 0)
            stored["id"] = next++;
        // Set whatever the entry said, so that attributes copied from another lot belong to this
        // one.
        stored["lotId"] = lotId;
        // A flag that is null, text or a number becomes false, so readers find a boolean in each
        // of these five. valueBool is left out on purpose of the list's rule: it is an attribute's
        // value, where "not given" differs from false.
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

// Demo lots for the stock rows of the fixtures that name a lot.
void seedLots(ServerState &state)
{
    for (const auto &row : all(state, kStocks)) {
        const auto lotId = integerValue(memberOf(row, "lotId"));
        // Rows of one lot in several warehouses make a single lot: the first row creates it and
        // gives its dates, code and state, and the next rows find it stored. For the same reason a
        // second run adds nothing for lots already there.
        if (!lotId || state.store.find(kLots, *lotId))
            continue;
        // The lot is described almost wholly from its product, so a row whose product can't be
        // found gets none.
        const json product = item(state, "Product", memberOf(row, "productId"));
        if (!product.is_object())
            continue;
        // The supplier is the product's default one. When it can't be found the lot is still made,
        // with its supplier id, code and company name null.
        const json supplier = item(state, "Supplier", memberOf(product, "defaultSupplierId"));
        // One figure fills all three prices below, so a demo lot shows no difference between its
        // prices with and without tax.
        const double price = round2(number(memberOf(product, "weightedAveragePurchasePrice")));
        json lot = withKeys(lotKeys(), json::object());
        // The id comes from the row, not from the store's numbering, because the stock rows
        // already point at it. It also serves as lotChrono, and createLot carries on from the
        // highest of those.
        lot.update(json{{"id", *lotId},
                        {"createDate", memberOf(row, "createDate")},
                        {"createUser", memberOf(row, "createUser")},
                        {"lotOrigin", "ARRIVAL"},
                        {"lotChrono", *lotId},
                        {"lotCode", memberOf(row, "lotCode")},
                        {"productId", memberOf(product, "id")},
                        {"productCode", memberOf(product, "code")},
                        {"supplierId", supplier.is_object() ? memberOf(supplier, "id") : json()},
                        {"supplierCode", supplier.is_object() ? memberOf(supplier, "code") : json()},
                        {"supplierCompanyName",
                         supplier.is_object() ? memberOf(supplier, "companyName") : json()},
                        {"supplierLot", "FL-" + textOr(memberOf(row, "lotCode"))},
                        {"label1", textOr(memberOf(product, "label1"))},
                        {"label2", memberOf(product, "label2")},
                        {"state", textOr(memberOf(row, "state"), "1")},
                        {"deliveryDate", memberOf(row, "createDate")},
                        {"priceExcludingVat", price},
                        {"priceExcludingVatAndTax", price},
                        {"priceExcludingVatIncludingTax", price},
                        {"vatApplianceId", integerOr(memberOf(product, "vatApplianceId"))},
                        {"taxProfileId", memberOf(product, "taxProfileId")},
                        {"productDefinitionCode", memberOf(product, "productDefinitionCode")},
                        {"lotAttributes", json::array()}});
        lot["lotExtension"] = lotExtensionFor(state, product, *lotId);
        // lotExtensionFor stamps the present time; the row's date replaces it so that the
        // extension and its lot bear the same date.
        lot["lotExtension"]["createDate"] = memberOf(row, "createDate");
        // Stored without an audit entry, unlike a lot made by createLot.
        state.store.put(kLots, lot);
    }
}

} // namespace

// Opens the seeding to callers outside this source, where seedLots itself can't be named. Lots
// already stored are left as they are.
void seedOpeningLots(ServerState &state)
{
    seedLots(state);
}

// Copies the product's classification, packaging, duration settings and units into the lot, which
// then holds its own values beside the product's. The product must be an object, since value()
// throws on any other JSON type. Nothing is stored here: the caller puts the result in its lot.
json lotExtensionFor(ServerState &state, const json &product, long long lotId)
{
    json extension = withKeys(lotExtensionKeys(), json::object());
    // The extension has no numbering of its own: there is one per lot, under the lot's id.
    extension["id"] = lotId;
    extension["createDate"] = state.clock.isoNow();
    extension["lotId"] = lotId;
    // Each prefix gives the product's key by adding "Id", so "brand" reads brandId; a product
    // without that key passes null.
    for (const char *prefix :
         {"origin", "brand", "category", "family", "subFamily", "workshop", "tariffSegment"})
        takeItem(state, extension, prefix, product.value(std::string(prefix) + "Id", json()));
    // Taken over as the product holds them, null when absent. filledFromPackaging later reads the
    // packaging figures among these.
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
                                 ? memberOf(product, "splitable")
                                 : json(false);
    // Units go through takeUnit instead of takeItem, as their keys include a Base besides the id,
    // code and name.
    takeUnit(state, extension, "defaultBuyUnit", product.value("defaultBuyUnitId", json()));
    takeUnit(state, extension, "defaultOrderUnit", product.value("defaultOrderUnitId", json()));
    takeUnit(state, extension, "defaultSellUnit", product.value("defaultSellUnitId", json()));
    return extension;
}

std::vector<json> stockRowsOf(ServerState &state, const json &lotId)
{
    // Asked once per lot of every listed line: the store picks the rows
    // instead of every stock row being copied and compared here.
    const auto id = integerValue(lotId);
    // An id that is no integer names no lot and gives an empty list, not an error; heldIn then
    // answers with empty quantities.
    if (!id || !state.schemas.count(kStocks))
        return {};
    return state.store.findBy(kStocks, "lotId", *id, "id");
}

// For callers that can't go on without the lot: they get a copy or the request ends with a 404.
// lotById is the variant that leaves the check to its caller.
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

// Reads the plain names of a move or a line ("box"), where heldIn reads the totals of a stock row
// ("totalBox"). The values are matched by position, so their order must stay that of the members
// of Quantities.
Quantities quantitiesOf(const json &values)
{
    return {number(memberOf(values, "box")),
            number(memberOf(values, "unit")),
            number(memberOf(values, "weight")),
            number(memberOf(values, "volume"))};
}

Quantities heldIn(ServerState &state, const json &lotId, long long warehouseId)
{
    // The first row of the warehouse answers; rows are not added up. A row without a readable
    // warehouse id never matches, because an empty optional equals no number.
    for (const json &row : stockRowsOf(state, lotId))
        if (integerValue(memberOf(row, "warehouseId")) == warehouseId)
            return {number(memberOf(row, "totalBox")),
                    number(memberOf(row, "totalUnit")),
                    number(memberOf(row, "totalWeight")),
                    number(memberOf(row, "totalVolume"))};
    return {};
}

// Gives boxes taken without a weight their proportional part of the weight held. With 3 boxes
// weighing 10 held, taking 1 gives 10 / 3, rounded to 3.333, and taking all 3 gives exactly 10, so
// no remainder of weight is left behind. Units and volume are returned as they came.
Quantities withBoxesShare(const Quantities &held, Quantities taken)
{
    constexpr double kEpsilon = 1e-9;
    // No proportion can be drawn when no boxes are taken or held, or when more are taken than
    // held; the quantities then go back unchanged. The second test also keeps the division below
    // from a zero divisor.
    if (taken.box <= kEpsilon || held.box <= kEpsilon || taken.box > held.box + kEpsilon)
        return taken;
    // A weight the caller gave stands. The cap at 1 matters when the boxes taken exceed those held
    // by less than the tolerance: the weight must not pass the weight held.
    if (taken.weight == 0 && held.weight > 0)
        taken.weight = std::round(held.weight * std::min(1.0, taken.box / held.box) * 1000) / 1000;
    return taken;
}

// Fills in only the figures that are 0, so what was entered is kept, and never touches the volume.
// The tests are for "not 0" rather than "above 0", so negative quantities are completed too: -2
// boxes of 6 give -12 units.
Quantities filledFromPackaging(Quantities quantities, const json &lot, const json &product)
{
    const json &extension = lot.is_object() ? memberOf(lot, "lotExtension") : json();
    // The lot's own packaging goes first, as it may differ from the product's present one. A
    // factor of 0 or less on the lot, or a lot that is no object, falls back to the product.
    const auto factor = [&](const char *key) {
        const double packed = extension.is_object() ? number(memberOf(extension, key)) : 0.0;
        return packed > 0 ? packed : number(memberOf(product, key));
    };
    // Must come before the weight, which may be worked out from the units set here.
    if (quantities.unit == 0 && quantities.box != 0)
        quantities.unit = quantities.box * factor("unitPerBox");
    // The weight per unit wins over the weight per box: 2 boxes of 6 units at 0.25 give 12 units
    // and a weight of 3, whatever weightPerBox says. Without a positive weight per unit, 2 boxes
    // at 5 per box give 10.
    if (quantities.weight == 0 && quantities.unit != 0 && factor("weightPerUnit") > 0)
        quantities.weight = roundTo(quantities.unit * factor("weightPerUnit"), 3);
    else if (quantities.weight == 0 && quantities.box != 0)
        quantities.weight = roundTo(quantities.box * factor("weightPerBox"), 3);
    return quantities;
}

std::vector<json> allRecords(ServerState &state, const std::string &collection)
{
    return all(state, collection);
}

json storedLotAttributes(ServerState &state, const json &attributes, long long lotId)
{
    return storedAttributes(state, attributes, lotId);
}

// The result must be tested with is_object() before use, as lotOr404 does: a lot that isn't found
// gives no object and raises no error here.
json lotById(ServerState &state, const json &lotId)
{
    return item(state, kLots, lotId);
}

// Creates and stores a lot but no stock row. Each call makes a new lot, even for the same product
// and day, with the next free code. The product and fields must be objects, since value() is
// called on both; the supplier may be anything, and a non-object leaves the supplier's fields
// null.
json createLot(ServerState &state,
               const json &product,
               const json &supplier,
               const json &fields,
               const json &attributes,
               std::optional<long long> userId)
{
    const long long id = state.store.nextId(kLots);
    // The chrono and the code are both worked out from what is already stored, so one lot must be
    // put before the next is numbered. A highest chrono of 57 gives this lot 58.
    const long long chrono = state.store.highest(kLots, "lotChrono");
    json lot = withKeys(lotKeys(), json::object());
    const bool hasSupplier = supplier.is_object();
    // The two labels fall back differently: label1 takes the product's text whenever the fields
    // hold no text, while label2 does so only when its key is absent, so a null sent for label2 is
    // kept.
    lot.update(
        json{{"id", id},
             {"createDate", state.clock.isoNow()},
             {"createUser", userId ? json(*userId) : json()},
             {"lotOrigin", "ARRIVAL"},
             {"lotChrono", chrono + 1},
             {"lotCode", lotCodeFor(state, product, fields.value("deliveryDate", json()))},
             {"productId", integerOr(memberOf(product, "id"))},
             {"productCode", textOr(memberOf(product, "code"))},
             {"supplierId", hasSupplier ? memberOf(supplier, "id") : json()},
             {"supplierCode", hasSupplier ? memberOf(supplier, "code") : json()},
             {"supplierCompanyName", hasSupplier ? memberOf(supplier, "companyName") : json()},
             {"supplierLot", fields.value("supplierLot", json())},
             {"label1", textOr(fields.value("label1", json()), textOr(memberOf(product, "label1")))},
             {"label2", fields.value("label2", product.value("label2", json()))},
             {"state", "1"},
             {"durationDate", fields.value("durationDate", json())},
             {"deliveryDate", fields.value("deliveryDate", json())}});
    for (const char *price :
         {"priceExcludingVat", "priceExcludingVatAndTax", "priceExcludingVatIncludingTax"})
        lot[price] = number(fields.value(price, json()));
    lot["vatApplianceId"] = integerOr(memberOf(product, "vatApplianceId"));
    lot["taxProfileId"] = product.value("taxProfileId", json());
    lot["productDefinitionCode"] = product.value("productDefinitionCode", json());
    // Refuses a malformed attribute by throwing, which is why it runs before the put: no half-made
    // lot is stored.
    lot["lotAttributes"] = storedAttributes(state, attributes, id);
    lot["lotExtension"] = lotExtensionFor(state, product, id);
    state.store.put(kLots, lot);
    // The null pointer stands for the state before the change: there was none, as the lot is new.
    audit::recordChange(state, state.schema(kLots), nullptr, lot, userId);
    return lot;
}

} // namespace zavo::server::stock

namespace zavo::server {

// Declares only the lots collection, which is why the code above checks for the stock rows' schema
// before reading them.
Domain stockDomain()
{
    using namespace stock;
    CollectionSchema lots;
    lots.name = kLots;
    lots.fields = lotKeys();
    lots.textFields = {"lotCode", "productCode", "label1"};
    // Numbering a new lot asks for the codes of its month and the last chrono.
    lots.indexedFields = {"lotCode", "lotChrono"};
    lots.indexes = {{"lotCode"}, {"lotChrono"}};
    // The list whose entries are numbered by nextEntryId in storedAttributes.
    lots.entryLists = {"lotAttributes"};

    // Search is a POST for the sake of its body yet changes nothing, hence readOnly. Changing a
    // lot takes the update right and recalculating one product the execute right, while
    // recalculating all of them is kept for administrators.
    std::vector<Route> routes{
        pickerRead(customRoute(Verb::Get, "/Stock/Lot/GetByCode", getLotByCode), "stock"),
        pickerRead(customRoute(Verb::Get, "/Stock/Lot/GetById", getLotById), "stock"),
        pickerRead(readOnly(customRoute(Verb::Post, "/Stock/Lot/Search", searchLots)), "stock"),
        requiringRight(customRoute(Verb::Put, "/Stock/Lot/Update", updateLot), "stock", "canUpdate"),
        requiringRight(customRoute(Verb::Put, "/Stock/Lot/Attributes/Update", updateAttributes),
                       "stock",
                       "canUpdate"),
        requiringRight(customRoute(Verb::Put, "/Stock/Lot/Settle", settleLots),
                       "stock",
                       "canUpdate"),
        requiringRight(customRoute(Verb::Post, "/Stock/RecalculProductStockAndPrices", recalculate),
                       "stock",
                       "canExecute"),
        adminOnly(customRoute(Verb::Post, "/Stock/RecalculAllStockAndPrices", recalculateAll)),
    };
    Domain domain{"stock", {lots}, readsNeed("stock", std::move(routes))};
    // seedLots reads stock rows, products and suppliers, so it has to run once the demo records
    // are in; before that it would find nothing to make lots from.
    domain.afterDemoSeed = seedLots;
    return domain;
}

} // namespace zavo::server
