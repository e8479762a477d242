/*
 * Serves the product routes: products, their supplier prices, attribute models and translations. A
 * stored product becomes a reply in steps: withDisplayRecords fills records from identifiers,
 * filled adds stock rows and nomenclature, and withStockFigures adds the figures. Updates,
 * supplier prices and translations are written by saveMerged, which merges the changes into the
 * stored record inside a transaction and notes them in the audit trail. New products and clones go
 * through records::create, whose callback runs the same two steps as saveMerged,
 * numberAttributeValues and setProductOfItems. Product handlers then read the product again for
 * their reply, and productsDomain ties handlers, rights and schema together.
 */
#include "audit_trail.h"
#include "auto_code.h"
#include "domains/deposit_products.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "domains/picker_reads.h"
#include "domains/product_collections.h"
#include "domains/product_fields.h"
#include "domains/product_languages.h"
#include "domains/product_nomenclature.h"
#include "domains/product_reply.h"
#include "domains/product_search.h"
#include "domains/product_stock_figures.h"
#include "domains/record_creation.h"
#include "json_values.h"
#include "nested_records.h"
#include "records.h"
#include "server_state.h"
#include "sub_list_merge.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace zavo::server {

namespace {

// Identifiers such as brandId stand here beside the display records filled from them, such as
// brand, and beside members filled for replies, such as stocks and tariffBase. productsDomain
// hands this list to the schema, so a new reply member belongs here as well as in the code that
// fills it.
const std::vector<std::string> kProductFields = {"id",
                                                 "createDate",
                                                 "createUser",
                                                 "code",
                                                 "label1",
                                                 "label2",
                                                 "preparationInstructions1",
                                                 "preparationInstructions2",
                                                 "description",
                                                 "internalNotes",
                                                 "categoryId",
                                                 "familyId",
                                                 "subFamilyId",
                                                 "originId",
                                                 "brandId",
                                                 "accountingChargeId",
                                                 "vatApplianceId",
                                                 "taxProfileId",
                                                 "tariffSegmentId",
                                                 "euNomenclatureId",
                                                 "appAvailability",
                                                 "crmAvailability",
                                                 "b2bAvailability",
                                                 "state",
                                                 "sellable",
                                                 "buyable",
                                                 "batchManagement",
                                                 "shortcut",
                                                 "priceDecimal",
                                                 "tareDecimal",
                                                 "boxDecimal",
                                                 "unitDecimal",
                                                 "weightDecimal",
                                                 "volumeDecimal",
                                                 "workshopId",
                                                 "durationType",
                                                 "durationManagement",
                                                 "durationApplication",
                                                 "durationComputation",
                                                 "splitable",
                                                 "cuttable",
                                                 "unitPerBox",
                                                 "tarePerBox",
                                                 "weightPerBox",
                                                 "weightPerUnit",
                                                 "defaultWarehouseId",
                                                 "defaultAisleId",
                                                 "defaultLocationId",
                                                 "defaultSellUnitId",
                                                 "defaultOrderUnitId",
                                                 "defaultBuyUnitId",
                                                 "defaultSupplierId",
                                                 "printBuyLabel",
                                                 "printSellLabel",
                                                 "printTraceabilityLabel",
                                                 "productDefinitionCode",
                                                 "euNomenclatureCode",
                                                 "euNomenclatureLabel",
                                                 "weightedAveragePurchasePrice",
                                                 "weightedAverageStockPrice",
                                                 "weightedAverageCostPrice",
                                                 "weightedAveragePricesCorrect",
                                                 "stockReal",
                                                 "stockAvailable",
                                                 "stockInOrder",
                                                 "stockForward",
                                                 "lotOpened",
                                                 "brand",
                                                 "origin",
                                                 "category",
                                                 "family",
                                                 "subFamily",
                                                 "tariffSegment",
                                                 "defaultBuyUnit",
                                                 "defaultOrderUnit",
                                                 "defaultSellUnit",
                                                 "defaultSupplier",
                                                 "defaultWarehouse",
                                                 "customerPrices",
                                                 "productSupplierReferences",
                                                 "productTags",
                                                 "productTrads",
                                                 "productAttributeModels",
                                                 "tariffBase",
                                                 "depositProductLinks",
                                                 "productBarcodes",
                                                 "stocks"};

// What a new product holds where its creation body says nothing.
const json kNewProduct = json::parse(
    R"({"label2": "", "preparationInstructions1": "", "preparationInstructions2": "",
    "description": "", "internalNotes": "", "appAvailability": true, "state": "1", "buyable": true, "shortcut": "",
    "durationManagement": "DISABLED", "splitable": false, "cuttable": true, "defaultWarehouseId": 1,
    "printBuyLabel": false, "printSellLabel": false, "printTraceabilityLabel": "NO",
    "weightedAveragePurchasePrice": 0.0, "weightedAverageStockPrice": 0.0, "weightedAverageCostPrice": 0.0,
    "weightedAveragePricesCorrect": true, "productSupplierReferences": [], "productBarcodes": [],
    "productTrads": [], "productTags": [], "depositProductLinks": []})");

// createProductRecord and cloneProduct both number from this one, and productCodeNumbering hands
// the same object to other code, so the numbering cannot drift apart between them.
const CodeNumbering kProductCodes{"code", "P", 5, "product"};

// A row names the identifier field, the reply field it fills and the collection the record is read
// from: {"brandId", "brand", "ValueItem"} puts the ValueItem that brandId names under brand. Six
// of the fields share the ValueItem collection.
const std::vector<NestedRecord> kProductDisplay = {
    {"brandId", "brand", "ValueItem"},
    {"originId", "origin", "ValueItem"},
    {"categoryId", "category", "ValueItem"},
    {"familyId", "family", "ValueItem"},
    {"subFamilyId", "subFamily", "ValueItem"},
    {"tariffSegmentId", "tariffSegment", "ValueItem"},
    {"defaultBuyUnitId", "defaultBuyUnit", "Unit"},
    {"defaultOrderUnitId", "defaultOrderUnit", "Unit"},
    {"defaultSellUnitId", "defaultSellUnit", "Unit"},
    {"defaultSupplierId", "defaultSupplier", "Supplier"},
    {"defaultWarehouseId", "defaultWarehouse", "Warehouse"},
};

// The schema is looked up by name at each call. That name has to stay equal to products.name in
// productsDomain, and to the "Product" written out in the store calls below.
const CollectionSchema &productSchema(ServerState &state)
{
    return state.schema("Product");
}

// Gives the rows of a collection whose key equals value, in one of two ways: whole numbers and
// texts go through the store's lookup, other kinds through a scan with a JSON comparison. No match
// gives an empty list, so callers test empty() before they take front().
std::vector<json> rowsOf(ServerState &state,
                         const std::string &collection,
                         const std::string &key,
                         const json &value)
{
    std::vector<json> rows;
    // A collection with no registered schema counts as one without rows, so a reply can still be
    // built when, for example, no Stock collection is registered.
    if (!state.schemas.count(collection))
        return rows;
    // A product's rows are looked up in the collection, not read whole with
    // every product reply: a folder's stock has a row for every lot.
    if (value.is_number_integer() || value.is_string())
        return state.store.findBy(collection, key, sqlValueOf(value));
    // Reached for null, fractions, booleans, lists and objects. A null value matches rows that
    // hold the key with null, but not rows that lack the key, because contains is tested first.
    for (auto &row : state.store.all(collection))
        if (row.contains(key) && row[key] == value)
            rows.push_back(std::move(row));
    return rows;
}

// The product's stock in hand, a row with its warehouse for every lot still
// held: a settled lot's row is no part of it.
json stockRows(ServerState &state, const json &productId)
{
    json stocks = json::array();
    for (auto &row : rowsOf(state, "Stock", "productId", productId)) {
        // A row without a state counts as "1" and is kept; a row whose state is "0" is left out.
        if (textOr(row.value("state", json()), "1") == "0")
            continue;
        fillNested(state, row, {{"warehouseId", "warehouse", "Warehouse"}});
        stocks.push_back(records::publicView(state.schema("Stock"), row));
    }
    return stocks;
}

// The nested display records of a stored product filled from their
// identifiers: all of a reply but its stock rows and its nomenclature.
json withDisplayRecords(ServerState &state, json product)
{
    fillNested(state, product, kProductDisplay);
    // Each supplier reference gets its supplier and its buying unit in the same identifier, field,
    // collection form as kProductDisplay. setSupplierReference returns one of these rows, so its
    // reply carries both records too.
    fillNestedInList(state,
                     product,
                     "productSupplierReferences",
                     {{"supplierId", "supplier", "Supplier"}, {"buyUnitId", "buyUnit", "Unit"}});
    // The brackets on a non-const JSON object add a missing member as null. A product stored
    // without one of these lists therefore leaves this function with that list present and null,
    // and the is_array tests skip it.
    if (product["productTrads"].is_array()) {
        for (auto &trad : product["productTrads"]) {
            // Translations name their language by its identifier field, not by the id of the
            // Language row. An identifier with no Language row gives a null language rather than
            // an error.
            const auto languages = rowsOf(state, "Language", "identifier", trad["langIdentifier"]);
            trad["language"] = languages.empty() ? json() : languages.front();
        }
    }
    // The type is checked item by item, since a bracket access by name on an item that is neither
    // an object nor null would throw and lose the whole reply.
    if (product["depositProductLinks"].is_array())
        for (auto &link : product["depositProductLinks"])
            if (link.is_object())
                link["depositProduct"] = depositProduct(state, link["depositProductId"]);
    // The reply has room for one tariff base: the first row found for the product is taken, and a
    // product without one gets null.
    const auto tariffs = rowsOf(state, "TariffBase", "productId", product["id"]);
    product["tariffBase"] = tariffs.empty() ? json() : tariffs.front();
    return product;
}

// The reply form of a stored product: every nested display record filled
// from its identifier, with its stock rows.
json filled(ServerState &state, json product)
{
    product = withDisplayRecords(state, std::move(product));
    // The rows are found by the product's own id, so the record passed in must already have been
    // stored under it.
    product["stocks"] = stockRows(state, product["id"]);
    // This lookup serves a single product and is dropped afterwards. search calls
    // withDisplayRecords instead of this function so that it can share one lookup between its
    // rows.
    NomenclatureLookup(state).fill(product);
    return product;
}

// The product with its stock figures as they stand now.
json withStockFigures(ServerState &state, json product)
{
    // The figures are built anew for one product here. Calling this in a loop would build them
    // once per product, which is why search holds its own ProductStockFigures.
    ProductStockFigures(state).fill(product);
    return product;
}

// The common ending of the reads by id and of the handlers that write products: they call it once
// their transaction is over, so the reply shows what was stored, not what was sent.
json productById(ServerState &state, long long id)
{
    return withStockFigures(state, filled(state, records::getById(state, productSchema(state), id)));
}

// Attribute values carry their product and get an id when new; their edit
// mark is carried, never interpreted.
void numberAttributeValues(ServerState &state, json &product)
{
    if (!product["productAttributeModels"].is_array())
        return;
    long long next = 0;
    for (auto &model : product["productAttributeModels"]) {
        if (!model.is_object() || !model["productAttributes"].is_array())
            continue;
        for (auto &attribute : model["productAttributes"]) {
            if (!attribute.is_object() || !attribute["productAttributeValue"].is_object())
                continue;
            json &value = attribute["productAttributeValue"];
            // Set even on a value that keeps its id. This is what turns a clone's attribute
            // values, copied with the source's productId, into values of the clone.
            value["productId"] = product["id"];
            // A missing id, or one integerValue cannot read, counts as 0 and so as new; any other
            // number is kept as it came.
            if (integerValue(value.value("id", json(0))).value_or(0) != 0)
                continue;
            // Zero means that no scan has been made yet, so products without new values never pay
            // for reading the whole collection. The scan takes the highest value id over all
            // stored products and adds one: with 41 as the highest, the first new value gets 42
            // and the next 43. After the scan next is at least 1, so it does not run a second time
            // in this call.
            if (next == 0) {
                for (const auto &other : state.store.all("Product"))
                    if (memberOf(other, "productAttributeModels").is_array())
                        for (const auto &m : memberOf(other, "productAttributeModels"))
                            if (m.is_object() && memberOf(m, "productAttributes").is_array())
                                for (const auto &a : memberOf(m, "productAttributes"))
                                    if (a.is_object()
                                        && memberOf(a, "productAttributeValue").is_object())
                                        next = std::max(
                                            next,
                                            integerValue(
                                                memberOf(memberOf(a, "productAttributeValue"), "id"))
                                                .value_or(0));
                ++next;
            }
            value["id"] = next++;
        }
    }
}

// Copies the product's id into the lines of three of its lists, over whatever the request sent
// there, so a line cannot name another product. The product needs its id by then. Lines of
// depositProductLinks are not given a productId here.
void setProductOfItems(json &product)
{
    for (const char *list : {"productSupplierReferences", "productBarcodes", "productTrads"})
        if (product[list].is_array())
            for (auto &item : product[list])
                if (item.is_object())
                    item["productId"] = product["id"];
}

// Refuses a label that is missing, not a text, empty, or made of spaces and tabs alone. A body
// that is not an object fails as well, since contains is false for it. The key goes into the error
// so the caller learns which field to fill: label1 for a product, newLabel1 for a clone.
void requireLabel(const json &body, const std::string &key)
{
    if (!body.contains(key) || !memberOf(body, key).is_string()
        || memberOf(body, key).get<std::string>().find_first_not_of(" \t") == std::string::npos)
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The product needs a label.",
                       "L'article doit avoir un libellé.",
                       key);
}

json getByCode(RequestContext &context)
{
    ServerState &state = context.state;
    // The lookup compares whole codes; a search on part of a code is the "code" filter in
    // productsDomain. If several rows came back, the first would be the reply.
    const auto found = rowsOf(state, "Product", "code", context.queryText("code"));
    if (found.empty())
        throw recordNotFound("Product " + context.queryText("code"));
    // Rows from rowsOf are raw stored records, so they pass through records::publicView before
    // they are filled.
    return withStockFigures(state,
                            filled(state, records::publicView(productSchema(state), found.front())));
}

json getById(RequestContext &context)
{
    return productById(context.state, context.queryInteger("id"));
}

// A row of the list: the product with its display records and stock figures,
// without its stock rows (the list shows the figures; a product read by id
// or code carries the rows). The figures are read once for the page, on its
// first row, and each nomenclature root its rows name once.
json search(RequestContext &context)
{
    ServerState &state = context.state;
    const std::optional<long long> language = requestedLanguage(context);
    // Left empty until a row arrives, so a page without rows builds no figures at all.
    std::optional<ProductStockFigures> figures;
    NomenclatureLookup nomenclature(state);
    return searchProducts(state, context.body, [&](const json &product) {
        json row = withDisplayRecords(state, product);
        // Null rather than an empty list: the member stays in the row, and a reader can tell "not
        // given here" from "no stock".
        row["stocks"] = nullptr;
        nomenclature.fill(row);
        if (!figures)
            figures.emplace(state);
        figures->fill(row);
        // Without a requested language the labels stay as stored. The translation is laid over the
        // reply row, a copy, and never reaches the store.
        if (language)
            translateLabels(row, *language);
        return row;
    });
}

json create(RequestContext &context)
{
    const json created = createProductRecord(context.state, context.body, context.userId());
    // What records::create returns has no display records or stock figures, so only its id is used
    // and the product is read again.
    return productById(context.state, memberAs<long long>(created, "id"));
}

// Merges changes into the stored product and returns the full reply. Callers may pass a few
// members: setSupplierReference and translationSave send one list with one line, marked by its id
// and action. They rely on records::merge to leave the other lines and fields as they were.
json saveMerged(RequestContext &context, long long id, const json &changes)
{
    ServerState &state = context.state;
    const CollectionSchema &schema = productSchema(state);
    state.database.transaction([&] {
        // Read inside the transaction, so the record that is merged and the "before" side of the
        // audit entry are the same one. An unknown id throws here, before anything is written.
        const auto stored = state.store.find("Product", id);
        if (!stored)
            throw recordNotFound("Product " + std::to_string(id));
        json merged = records::merge(schema, *stored, changes, &state);
        // The merge comes first because it brings in the new attribute values and lines that these
        // two steps complete. Both have to be done before put, or the values would be stored
        // without ids and the lines without their product.
        numberAttributeValues(state, merged);
        setProductOfItems(merged);
        state.store.put("Product", merged);
        audit::recordChange(state, schema, *stored, merged, context.userId());
    });
    return productById(state, id);
}

// Checks the body and then hands it whole to saveMerged. label1 is required at each update, even
// one that changes something else, while code is checked only when it is sent.
json update(RequestContext &context)
{
    const json &body = context.body;
    const auto id = body.is_object() && body.contains("productId")
                        ? integerValue(memberOf(body, "productId"))
                        : std::nullopt;
    if (!id)
        throw invalidRequest("the body needs the whole number productId");
    requireLabel(body, "label1");
    if (body.contains("code") && !memberOf(body, "code").is_string())
        throw invalidRequest("code needs a text");
    // The product's own code may be sent back unchanged. If product 7 holds "A1", an update of 7
    // with "A1" passes because the ids are equal, while an update of product 8 with "A1" ends in a
    // 409.
    if (body.contains("code"))
        for (const auto &other : rowsOf(context.state, "Product", "code", memberOf(body, "code")))
            if (memberOf(other, "id") != *id)
                throw ApiError(409,
                               "ALREADY_EXISTS",
                               "This code is already used.",
                               "Ce code est déjà utilisé.");
    return saveMerged(context, *id, body);
}

// Copies the stored source, replaces its code and label, gives its lines fresh ids, and creates
// the result as a new product. Members not replaced here are handed to records::create with the
// source's values. The source itself is only read.
json cloneProduct(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    const auto sourceId = body.is_object() && body.contains("sourceProductId")
                              ? integerValue(memberOf(body, "sourceProductId"))
                              : std::nullopt;
    if (!sourceId)
        throw invalidRequest("the body needs the whole number sourceProductId");
    requireLabel(body, "newLabel1");
    const auto source = state.store.find("Product", *sourceId);
    if (!source)
        throw recordNotFound("Product " + std::to_string(*sourceId));
    json copy = *source;
    // Without newCode the code is set to null, so the source's code is not carried over and
    // assignCode is left to deal with the empty one.
    copy["code"] = body.contains("newCode") ? memberOf(body, "newCode") : json();
    copy["label1"] = memberOf(body, "newLabel1");
    for (const char *list :
         {"productSupplierReferences", "productBarcodes", "productTrads", "depositProductLinks"})
        if (copy[list].is_array())
            for (auto &item : copy[list])
                item["id"] = 0; // the copy's lines are its own
    // The values still name the source product at this point. Id 0 marks them as new for
    // numberAttributeValues, which later gives them an id and the clone's productId; without the
    // reset they would keep the source's ids.
    if (copy["productAttributeModels"].is_array())
        for (auto &model : copy["productAttributeModels"])
            if (model["productAttributes"].is_array())
                for (auto &attribute : model["productAttributes"])
                    if (attribute["productAttributeValue"].is_object())
                        attribute["productAttributeValue"]["id"] = 0;
    // Merging against a null stored list treats each copied line as an addition, with ids drawn
    // from the source that subItemIds gives for that list. This needs the zeros set above. A list
    // that is not an array becomes null.
    for (const char *list :
         {"productSupplierReferences", "productBarcodes", "productTrads", "depositProductLinks"}) {
        const SubList sub{list};
        copy[list] = copy[list].is_array()
                         ? records::mergeSubList(sub,
                                                 json(),
                                                 copy[list],
                                                 records::subItemIds(state, "Product", list))
                         : json();
    }
    json created;
    state.database.transaction([&] {
        // The code is assigned in the same transaction as the creation, so a creation that fails
        // does not leave the code taken by a half-made product.
        assignCode(state, "Product", copy, kProductCodes);
        created = records::create(state,
                                  productSchema(state),
                                  copy,
                                  context.userId(),
                                  [&](json &document) {
                                      // Both steps read the document's id, so they run on the
                                      // document that records::create hands to the callback and
                                      // not on copy, which still carries the source's id.
                                      numberAttributeValues(state, document);
                                      setProductOfItems(document);
                                  });
    });
    return productById(state, created["id"].get<long long>());
}

// Sets one supplier's price and reference text for a product. It updates the line that supplier
// already has or adds one, and sends that single line through saveMerged, so the audit entry and
// the numbering are the same as for a normal update.
json setSupplierReference(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    const auto productId = body.is_object() && body.contains("productId")
                               ? integerValue(memberOf(body, "productId"))
                               : std::nullopt;
    const auto supplierId = body.is_object() && body.contains("supplierId")
                                ? integerValue(memberOf(body, "supplierId"))
                                : std::nullopt;
    // The order of the tests matters: both ids can be present only if the body is an object, so
    // the buyTariff tests that follow never look into another kind of value.
    if (!productId || !supplierId || !body.contains("buyTariff")
        || !memberOf(body, "buyTariff").is_number())
        throw invalidRequest("the body needs productId, supplierId and buyTariff");
    const auto product = state.store.find("Product", *productId);
    if (!product)
        throw recordNotFound("Product " + std::to_string(*productId));
    json references = memberOf(*product, "productSupplierReferences").is_array()
                          ? memberOf(*product, "productSupplierReferences")
                          : json::array();
    json changed;
    // The supplier decides which line is meant, not a line id. Should a supplier have several
    // lines, the last one is changed, as the loop does not stop at the first.
    for (auto &reference : references)
        if (reference["supplierId"] == *supplierId) {
            reference["action"] = "UPDATE";
            changed = reference;
        }
    // A first price for this supplier starts from the product: its label1 and its default buying
    // unit. Id 0 with the action CREATE marks the line as new for the merge.
    if (changed.is_null())
        changed = json{{"id", 0},
                       {"action", "CREATE"},
                       {"productId", *productId},
                       {"supplierId", *supplierId},
                       {"label1", memberOf(*product, "label1")},
                       {"label2", ""},
                       {"buyUnitId", memberOf(*product, "defaultBuyUnitId")}};
    // This also applies to an existing line: a request that leaves supplierReference out, or sends
    // something other than a text, sets it to an empty text. A caller that changes the price alone
    // has to send the reference again to keep it.
    changed["supplierReference"] = body.contains("supplierReference")
                                           && memberOf(body, "supplierReference").is_string()
                                       ? memberOf(body, "supplierReference")
                                       : json("");
    changed["buyTariff"] = memberOf(body, "buyTariff");
    const json saved = saveMerged(context,
                                  *productId,
                                  json{{"productSupplierReferences", json::array({changed})}});
    // The line is taken from the full reply rather than from changed, so it has its final id and
    // its supplier and buyUnit records.
    for (const auto &reference : memberOf(saved, "productSupplierReferences"))
        if (memberOf(reference, "supplierId") == *supplierId)
            return reference;
    // Not an error of the caller: it is reached when the save went through without an exception
    // and yet the supplier has no line in the result.
    throw std::logic_error("the reference was not saved");
}

// ---- attribute models ----

json attributeModelCreate(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    if (!body.is_object() || !body.contains("code") || !memberOf(body, "code").is_string()
        || memberAs<std::string>(body, "code").find_first_not_of(" ") == std::string::npos)
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The model needs a code.",
                       "Le modèle doit avoir un code.",
                       "code");
    // A model starts without attributes, and any the body sends are not read; they are added
    // through attributeModelUpdate. The name falls back to an empty text.
    json model{{"code", memberOf(body, "code")},
               {"name", body.contains("name") ? memberOf(body, "name") : json("")},
               {"internal", false},
               {"isProductDefinition", false},
               {"productAttributes", json::array()}};
    json created;
    state.database.transaction([&] {
        // Models have their own numbering, separate from kProductCodes, and it runs in the
        // transaction that creates the record.
        assignCode(state, "ProductAttributeModel", model, CodeNumbering{"code", "M", 3});
        created = records::create(state,
                                  state.schema("ProductAttributeModel"),
                                  model,
                                  context.userId());
    });
    return created;
}

// An attribute of a model's update: an object whose members it changes are
// of their kinds (a title sent as a list would be kept and shown as one).
void requireAttributeChange(const json &change)
{
    if (!change.is_object())
        throw invalidRequest("attributes: every attribute must be an object");
    // Null passes these tests because it means "leave as it is": the loop in attributeModelUpdate
    // that copies the members skips nulls.
    for (const char *key : {"title", "type", "parameters"})
        if (change.contains(key) && !memberOf(change, key).is_null()
            && !memberOf(change, key).is_string())
            throw invalidRequest(std::string("attributes: ") + key + " needs a text");
    if (change.contains("required") && !memberOf(change, "required").is_null()
        && !memberOf(change, "required").is_boolean())
        throw invalidRequest("attributes: required needs true or false");
}

// Changes a model's name, its attribute list, or both. A missing or null attributes member leaves
// the list alone, while an empty list removes every attribute. The work is one transaction, so a
// bad attribute in the middle of the list leaves the stored model untouched.
json attributeModelUpdate(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    const auto id = body.is_object() && body.contains("productAttributeModelId")
                        ? integerValue(memberOf(body, "productAttributeModelId"))
                        : std::nullopt;
    if (!id)
        throw invalidRequest("the body needs the whole number productAttributeModelId");
    const CollectionSchema &schema = state.schema("ProductAttributeModel");
    json saved;
    state.database.transaction([&] {
        const auto stored = state.store.find(schema.name, *id);
        if (!stored)
            throw recordNotFound("ProductAttributeModel " + std::to_string(*id));
        json model = *stored;
        if (body.contains("name") && memberOf(body, "name").is_string())
            model["name"] = memberOf(body, "name");
        if (body.contains("attributes") && !memberOf(body, "attributes").is_null()) {
            if (!memberOf(body, "attributes").is_array())
                throw invalidRequest("attributes needs a list");
            // The list is complete: new attributes (id 0) are created, absent ones removed.
            const json before = model["productAttributes"].is_array() ? model["productAttributes"]
                                                                      : json::array();
            // Attribute ids are unique over all models, not just within this one. If one model
            // holds ids 3 and 7 and another 12, the first new attribute gets 13; with no
            // attributes anywhere it gets 1.
            long long next = 1;
            for (const auto &m : state.store.all(schema.name))
                if (memberOf(m, "productAttributes").is_array())
                    for (const auto &a : memberOf(m, "productAttributes"))
                        next = std::max(next, integerValue(memberOf(a, "id")).value_or(0) + 1);
            json attributes = json::array();
            for (const auto &change : memberOf(body, "attributes")) {
                requireAttributeChange(change);
                // A missing id is the same as 0 and asks for a new attribute. Any other id must
                // belong to this model, so an attribute cannot be taken over from another model.
                const long long attributeId
                    = integerValue(change.value("productAttributeId", json(0))).value_or(0);
                json attribute;
                for (const auto &old : before)
                    if (memberOf(old, "id") == attributeId)
                        attribute = old;
                if (attributeId != 0 && attribute.is_null())
                    throw invalidRequest("no attribute " + std::to_string(attributeId)
                                         + " in this model");
                // A new attribute is complete before the request's members are laid over it, so a
                // change that names only a title still gives a text attribute that is not
                // required. With id 13 its code is ATTR13.
                if (attribute.is_null()) {
                    const long long newId = next++;
                    attribute = json{{"id", newId},
                                     {"createDate", state.clock.isoNow()},
                                     {"createUser",
                                      context.userId() ? json(*context.userId()) : json()},
                                     {"code", "ATTR" + std::to_string(newId)},
                                     {"title", ""},
                                     {"type", "text"},
                                     {"required", false},
                                     {"copyOnProduction", false},
                                     {"parameters", ""},
                                     {"productAttributeModelId", *id},
                                     {"productAttributeValue", nullptr}};
                }
                // These four members are the ones a request can change. For a known attribute the
                // others, such as code and createDate, stay as stored.
                for (const char *key : {"title", "type", "required", "parameters"})
                    if (change.contains(key) && !memberOf(change, key).is_null())
                        attribute[key] = memberOf(change, key);
                // Attributes are stored in the order of the request, so sending the same ids in
                // another order is how a list is rearranged.
                attributes.push_back(attribute);
            }
            model["productAttributes"] = attributes;
        }
        state.store.put(schema.name, model);
        audit::recordChange(state, schema, *stored, model, context.userId());
        saved = model;
    });
    return records::publicView(schema, saved);
}

// ---- translations ----

json translationSearch(RequestContext &context)
{
    ServerState &state = context.state;
    // A body that is not an object is read as an empty one, so it ends in the lang_identifier
    // error below instead of failing inside value().
    const json &body = context.body.is_object() ? context.body : json::object();
    const auto lang = body.contains("lang_identifier")
                          ? integerValue(memberOf(body, "lang_identifier"))
                          : std::nullopt;
    if (!lang)
        throw invalidRequest("lang_identifier needs a whole number");
    json criteria{{"_Page", body.value("_Page", json(1))},
                  {"_Take", -1},
                  {"_SortBy", {{"code", "ASC"}}}};
    if (body.contains("search") && memberOf(body, "search").is_string())
        criteria["search"] = memberOf(body, "search");
    if (body.contains("category_ids") && memberOf(body, "category_ids").is_array())
        criteria["categoryId"] = memberOf(body, "category_ids");
    if (body.contains("family_ids") && memberOf(body, "family_ids").is_array())
        criteria["familyId"] = memberOf(body, "family_ids");
    criteria["_Page"] = 1;
    // Only the JSON value true switches this on; the text "true" or the number 1 does not.
    const bool untranslated = body.value("only_untranslated", json(false)) == json(true);
    std::vector<json> rows;
    // The paging is left to pagedList at the end, because the untranslated filter drops rows after
    // this search. With 30 products of which 20 are translated, the filter leaves 10 rows, which
    // fit one page of twelve; paging first would give pages with holes.
    const json found = records::search(state, productSchema(state), criteria);
    for (const auto &product : memberOf(found, "dataList")) {
        // Stays null when the product has no translation in this language. Such a product is still
        // listed, with null in its three translated texts, unless only untranslated ones are
        // wanted.
        json trad;
        if (memberOf(product, "productTrads").is_array())
            for (const auto &t : memberOf(product, "productTrads"))
                if (memberOf(t, "langIdentifier") == *lang)
                    trad = t;
        // What counts is that a translation line exists, not what it says: a line saved with empty
        // labels is translated as far as this filter goes.
        if (untranslated && !trad.is_null())
            continue;
        rows.push_back(json{{"productId", memberOf(product, "id")},
                            {"code", memberOf(product, "code")},
                            {"label1", memberOf(product, "label1")},
                            {"label2", memberOf(product, "label2")},
                            {"description", memberOf(product, "description")},
                            {"tradLabel1", trad.is_null() ? json() : trad["label1"]},
                            {"tradLabel2", trad.is_null() ? json() : trad["label2"]},
                            {"tradDescription", trad.is_null() ? json() : trad["description"]}});
    }
    // Twelve rows a page unless the body asks otherwise.
    const json take = body.value("_Take", json());
    json paging{{"_Page", body.value("_Page", json())}, {"_Take", take.is_null() ? json(12) : take}};
    // The rows already have their final form, so the function that would shape them returns them
    // unchanged.
    return pagedList(std::move(rows), paging, {}, [](const json &row) { return row; });
}

// Saves many translations in one language and returns how many entries were saved. The entries
// share one transaction around the saveMerged calls, so an unknown product further down the list
// stops the request with an error instead of a partial count.
json translationSave(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    const auto lang = body.is_object() && body.contains("langIdentifier")
                          ? integerValue(memberOf(body, "langIdentifier"))
                          : std::nullopt;
    // The language is checked once, before the transaction. It must match the identifier of a
    // Language row, the same field withDisplayRecords uses to find the language for a reply.
    if (!lang || rowsOf(state, "Language", "identifier", *lang).empty())
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "This language does not exist.",
                       "Cette langue n'existe pas.");
    if (!body.contains("entries") || !memberOf(body, "entries").is_array())
        throw invalidRequest("entries needs a list");
    long long saved = 0;
    state.database.transaction([&] {
        for (const auto &entry : memberOf(body, "entries")) {
            const auto productId = entry.is_object() && entry.contains("productId")
                                       ? integerValue(memberOf(entry, "productId"))
                                       : std::nullopt;
            // Read anew for each entry, so when a product comes twice in the list, the second
            // entry sees the translation the first one stored and updates it instead of adding
            // another.
            const auto stored = productId ? state.store.find("Product", *productId) : std::nullopt;
            if (!stored)
                throw recordNotFound("Product");
            json trads = memberOf(*stored, "productTrads").is_array()
                             ? memberOf(*stored, "productTrads")
                             : json::array();
            json change{{"id", 0},
                        {"action", "CREATE"},
                        {"productId", *productId},
                        {"langIdentifier", *lang}};
            // An existing line is named by its id alone. Its language is not sent, so the merge
            // has nothing to change there, and setProductOfItems writes the productId again in any
            // case.
            for (const auto &trad : trads)
                if (memberOf(trad, "langIdentifier") == *lang)
                    change = json{{"id", memberOf(trad, "id")}, {"action", "UPDATE"}};
            const auto text = [&](const char *key) {
                return entry.contains(key) && memberOf(entry, key).is_string()
                           ? memberOf(entry, key)
                           : json();
            };
            // An entry replaces the three texts as a set. A label left out, or not a text, becomes
            // empty and a description left out becomes null, also where the stored line had one,
            // so callers must send the texts they want to keep.
            change["label1"] = text("label1").is_null() ? json("") : text("label1");
            change["label2"] = text("label2").is_null() ? json("") : text("label2");
            change["description"] = text("description");
            saveMerged(context, *productId, json{{"productTrads", json::array({change})}});
            // Counts entries, not products: a product listed twice adds 2.
            ++saved;
        }
    });
    return saved;
}

} // namespace

const CodeNumbering &productCodeNumbering()
{
    return kProductCodes;
}

// Creates a product from a body laid over kNewProduct and returns the created record without
// display records or stock figures. It takes the state and a user instead of a request, so code
// other than the route can use it. Only label1 is required here.
json createProductRecord(ServerState &state, const json &requested, std::optional<long long> userId)
{
    if (!requested.is_object())
        throw invalidRequest("the body must be a JSON object");
    requireLabel(requested, "label1");
    json body = kNewProduct;
    // A null does not erase a default, but it is kept where there is none: {"buyable": null,
    // "brandId": null} gives buyable true and brandId null. The member module is held back because
    // it is not a product field.
    for (const auto &[key, value] : requested.items())
        if (key != "module" && !(value.is_null() && body.contains(key)))
            body[key] = value;
    // The module becomes the product's one attribute model, replacing any productAttributeModels
    // the body sent, and its code becomes the product's definition code. A module that is not an
    // object is ignored.
    if (requested.contains("module") && memberOf(requested, "module").is_object()) {
        body["productAttributeModels"] = json::array({memberOf(requested, "module")});
        body["productDefinitionCode"] = memberOf(memberOf(requested, "module"), "code");
    }
    json created;
    state.database.transaction([&] {
        assignCode(state, "Product", body, kProductCodes);
        // As in cloneProduct, the lines and attribute values are completed in the callback, before
        // the creation ends, because they need the id of the document and not the body.
        created = records::create(state, productSchema(state), body, userId, [&](json &document) {
            numberAttributeValues(state, document);
            setProductOfItems(document);
        });
    });
    return created;
}

// For callers that already hold the stored record: nothing is read again for the product itself.
// Unlike productById it does not fill in the stock figures.
json productReply(ServerState &state, const json &stored)
{
    return filled(state, records::publicView(productSchema(state), stored));
}

// Describes the products domain to the server: the schemas of its collections, its routes and the
// right each one needs. The functions above find their schemas by the names given here.
Domain productsDomain()
{
    CollectionSchema products;
    products.name = "Product";
    products.fields = kProductFields;
    products.textFields = {"code", "label1", "label2", "shortcut"};
    products.typedFields = productTypedFields();
    // These are the lists whose lines are merged one by one. cloneProduct names the same four when
    // it renumbers the copied lines, so a list added here has to be added there too, or a clone
    // keeps the source's line ids.
    products.subLists = {SubList{"productSupplierReferences"},
                         SubList{"productBarcodes"},
                         SubList{"productTrads"},
                         SubList{"depositProductLinks"}};
    products.filters = {{"code", FilterRule::Kind::Contains, {"code"}, std::nullopt},
                        {"_create_date_from", FilterRule::Kind::MomentFrom, {"createDate"}, std::nullopt},
                        {"_create_date_to", FilterRule::Kind::MomentTo, {"createDate"}, std::nullopt}};
    // Codes are looked up at every creation (is it free?) and by code; the
    // searched texts are read from the side table rather than out of each
    // product's whole body.
    products.indexedFields = {"code", "label1", "label2", "shortcut"};
    products.indexes = {{"code"}};

    // The right follows what a route does to products, not its verb: setting a supplier price or
    // saving translations needs canUpdate because both change the product, and a clone needs
    // canCreate. The two searches sent as Post are marked readOnly, as their verb alone would not
    // show that they change nothing.
    std::vector<Route> routes{
        pickerRead(customRoute(Verb::Get, "/Product/GetByCode", getByCode), "product"),
        pickerRead(customRoute(Verb::Get, "/Product/GetById", getById), "product"),
        pickerRead(readOnly(customRoute(Verb::Post, "/Product/Search", search)), "product"),
        requiringRight(customRoute(Verb::Post, "/Product/New", create), "product", "canCreate"),
        requiringRight(customRoute(Verb::Put, "/Product/Update", update), "product", "canUpdate"),
        requiringRight(deleteRoute("/Product/Delete", "Product"), "product", "canDelete"),
        requiringRight(customRoute(Verb::Post, "/Product/Clone", cloneProduct),
                       "product",
                       "canCreate"),
        requiringRight(customRoute(Verb::Post,
                                   "/Product/SupplierReference/Set",
                                   setSupplierReference),
                       "product",
                       "canUpdate"),
        searchRoute("/Product/Attribute/Search", "ProductAttributeModel"),
        getByIdRoute("/Product/Attribute/GetById", "ProductAttributeModel"),
        requiringRight(customRoute(Verb::Post, "/Product/Attribute/New", attributeModelCreate),
                       "product",
                       "canCreate"),
        requiringRight(customRoute(Verb::Put, "/Product/Attribute/Update", attributeModelUpdate),
                       "product",
                       "canUpdate"),
        requiringRight(deleteRoute("/Product/Attribute/Delete", "ProductAttributeModel"),
                       "product",
                       "canDelete"),
        readOnly(customRoute(Verb::Post, "/ProductTranslation/Search", translationSearch)),
        requiringRight(customRoute(Verb::Put, "/ProductTranslation/Save", translationSave),
                       "product",
                       "canUpdate"),
        forEverySession(customRoute(Verb::Get, "/EuNomenclature/GetTree", nomenclatureTree)),
    };
    // The product schema comes first, followed by the side collections, which are moved since the
    // returned list is not used again.
    std::vector<CollectionSchema> collections{products};
    for (CollectionSchema &schema : productSideCollections())
        collections.push_back(std::move(schema));
    // readsNeed is wrapped around the whole route list, so a route added above comes under the
    // product domain's reading rule without further work.
    return Domain{"products", std::move(collections), readsNeed("product", std::move(routes))};
}

} // namespace zavo::server
