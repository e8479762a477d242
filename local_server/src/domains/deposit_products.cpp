// The deposit items (crates, kegs, pallets): items of the value list
// "DEPOSIT_PRODUCT" with their price row and the references under which the
// suppliers know them. Read by the product sheet's deposit links and by the
// sales' deposit lines; maintained here.
#include "domains/deposit_products.h"

#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "domains/picker_reads.h"
#include "domains/sales_records.h"
#include "envelope.h"
#include "json_values.h"
#include "server_state.h"

#include <zavo_shared/audit_vocabulary.h>

#include <algorithm>
#include <regex>

namespace zavo::server {

namespace {

// Serves reading, searching, creating, changing and deleting deposit items whose data is spread
// over three collections: the value item with code and name, a price row, and supplier references.
// The parts are joined into one record at each read, and the handlers that write answer with that
// joined record, except deletion, which answers true. A write checks its body first, then opens a
// transaction in which it reads the record as it was, changes the rows, reads the record again and
// hands both to the audit trail. Reading before and after the change in that order is what gives
// the history its two sides.
const char *const kDepositList = "DEPOSIT_PRODUCT";

// Shapes the joined record and is also handed to sortKeys by the search, so a key added here
// reaches both uses. From unitPrice on, the values are filled in by depositProductRecord, not
// stored by newDepositProduct on the value item.
const std::vector<std::string> kDepositProductKeys{"id",
                                                   "createDate",
                                                   "createUser",
                                                   "code",
                                                   "name",
                                                   "complements",
                                                   "actif",
                                                   "unitPrice",
                                                   "unitId",
                                                   "vatApplianceId",
                                                   "unit",
                                                   "vatAppliance",
                                                   "supplierReferences"};
// The last two keys are not stored: depositReferencesOf reads them from the supplier each time, so
// a renamed supplier shows its new name without any change to its references.
const std::vector<std::string> kDepositReferenceKeys{"id",
                                                     "createDate",
                                                     "createUser",
                                                     "depositProductId",
                                                     "supplierId",
                                                     "supplierReference",
                                                     "supplierCode",
                                                     "supplierName"};

// The history of the items is written as whole item records.
CollectionSchema depositProductAudit()
{
    // Leaves out unit and vatAppliance, which are copies looked up from other records; their ids
    // are enough for the history. supplierReferences is listed because setting or deleting a
    // reference is recorded as a change of the whole item.
    CollectionSchema schema;
    schema.name = "DepositProduct";
    schema.fields = {"id",
                     "createDate",
                     "createUser",
                     "code",
                     "name",
                     "complements",
                     "actif",
                     "unitPrice",
                     "unitId",
                     "vatApplianceId",
                     "supplierReferences"};
    schema.auditRegion = std::string(deposits::kAuditRegion);
    schema.auditTable = std::string(zavo::shared::audit::table::depositProduct);
    return schema;
}

// Finds the price row by scanning for the item's id. The comparison is between json values, so a
// number matches a number, while 7 and "7" differ; callers pass json(id) for that reason.
std::optional<json> depositPriceRow(ServerState &state, const json &id)
{
    // The collection is read only if the state has a schema for it. Without one the result is the
    // same as for an item without a price row, and the joined record shows price 0 and ids 0.
    if (state.schemas.count(sales::kDepositPrices))
        for (const auto &row : state.store.all(sales::kDepositPrices))
            if (memberOf(row, "depositProductId") == id)
                return row;
    return std::nullopt;
}

json depositReferencesOf(ServerState &state, const json &id)
{
    std::vector<json> rows;
    for (const auto &row : state.store.all(deposits::kSupplierReferences))
        if (memberOf(row, "depositProductId") == id)
            rows.push_back(row);
    // Sorting by id makes the order of the references independent of the order in which the store
    // returns them, so two records read before and after a change list them alike.
    std::sort(rows.begin(), rows.end(), [](const json &a, const json &b) {
        return integerOr(memberOf(a, "id")) < integerOr(memberOf(b, "id"));
    });
    json out = json::array();
    for (const auto &row : rows) {
        json reference = withKeys(kDepositReferenceKeys, row);
        // A reference whose supplier is not found stays in the list; only the code and name are
        // not filled in.
        const json supplier = item(state, "Supplier", memberOf(row, "supplierId"));
        if (supplier.is_object()) {
            reference["supplierCode"] = memberOf(supplier, "code");
            reference["supplierName"] = memberOf(supplier, "companyName");
        }
        out.push_back(reference);
    }
    return out;
}

// Value items of every list share one id sequence, so an existing id is not enough: the id of a
// VAT regime, for example, gives null here just as an unknown id does. The other functions rely on
// this check to keep from touching items of another list.
json depositValueItem(ServerState &state, const json &id)
{
    const json valueItem = item(state, "ValueItem", id);
    if (!valueItem.is_object() || textOr(memberOf(valueItem, "listIdentifier")) != kDepositList)
        return json();
    return valueItem;
}

// Joins the value item with its price row, unit, VAT regime and references. The caller must
// already have checked that the value item belongs to the deposit list, since nothing here looks
// at listIdentifier.
json depositProductRecord(ServerState &state, const json &valueItem)
{
    json deposit = withKeys(kDepositProductKeys, valueItem);
    const json id = memberOf(valueItem, "id");
    // An item without a boolean actif counts as active.
    deposit["actif"] = memberOf(valueItem, "actif").is_boolean() ? memberOf(valueItem, "actif")
                                                                 : json(true);
    // These defaults stand when there is no price row, so the three keys hold numbers in either
    // case. Id 0 then means that no unit or regime is set, and unit and vatAppliance are not
    // looked up.
    deposit["unitPrice"] = 0.0;
    deposit["unitId"] = 0;
    deposit["vatApplianceId"] = 0;
    if (const auto row = depositPriceRow(state, id)) {
        deposit["unitPrice"] = number(memberOf(*row, "unitPrice"));
        deposit["unitId"] = integerOr(memberOf(*row, "unitId"));
        deposit["vatApplianceId"] = integerOr(memberOf(*row, "vatApplianceId"));
        deposit["unit"] = item(state, "Unit", deposit["unitId"]);
        const json vat = item(state, "ValueItem", deposit["vatApplianceId"]);
        // The regime is cut down to five keys, whereas the unit above is passed on as item returns
        // it.
        if (vat.is_object())
            deposit["vatAppliance"] = withKeys({"id", "createDate", "createUser", "code", "name"},
                                               vat);
    }
    deposit["supplierReferences"] = depositReferencesOf(state, id);
    return deposit;
}

// The variant for handlers: a missing item, or one of another list, ends the request with a 404.
// Inside a transaction it is called before the first write, so such a request changes nothing.
json depositProductOr404(ServerState &state, long long id)
{
    const json valueItem = depositValueItem(state, json(id));
    if (valueItem.is_null())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The deposit product does not exist.",
                       "Le produit de consigne n'existe pas.",
                       "DepositProduct " + std::to_string(id));
    return depositProductRecord(state, valueItem);
}

json depositProductById(RequestContext &context)
{
    return depositProductOr404(context.state, context.queryInteger("id"));
}

json searchDepositProducts(RequestContext &context)
{
    ServerState &state = context.state;
    // A request without a body is treated as an empty object, which means no search text and so no
    // filter; a body that is present goes through body::object.
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto search = body::optionalText(body, "search");
    std::vector<json> rows;
    for (const auto &valueItem : state.store.all("ValueItem")) {
        if (textOr(memberOf(valueItem, "listIdentifier")) != kDepositList)
            continue;
        // An item is dropped only when neither its code nor its name contains the text: searching
        // "KEG" keeps code "KEG-30" with any name. An empty search text filters nothing.
        if (search && !search->empty() && !containsText(memberOf(valueItem, "code"), *search)
            && !containsText(memberOf(valueItem, "name"), *search))
            continue;
        rows.push_back(valueItem);
    }
    const auto order = sortKeys(body, kDepositProductKeys, {}, SortKey{"code", false});
    // Filtering works on the bare value items; the lookups of price, unit and suppliers are left
    // to this callback, which turns a value item into its joined record.
    return pagedList(std::move(rows), body, order, [&](const json &valueItem) {
        return depositProductRecord(state, valueItem);
    });
}

// What an item's form sends: a price, a unit and a product VAT regime that exist.
struct DepositFields
{
    // Holds a text or null; both writers store null as an empty text.
    json name;
    double unitPrice = 0;
    long long unitId = 0;
    long long vatApplianceId = 0;
};

// Shared by creation and update, and called before their transaction starts, so a refused body has
// not touched the store. The code is not among these fields because only creation reads it.
DepositFields depositFields(ServerState &state, const json &body)
{
    DepositFields fields;
    fields.name = memberOf(body, "name");
    if (!fields.name.is_null() && !fields.name.is_string())
        throw invalidRequest("name needs a text or null");
    // Whole numbers pass as well as decimals and are held as double: 4 becomes 4.0, while the text
    // "4" is refused.
    const json &price = memberOf(body, "unitPrice");
    if (!price.is_number())
        throw invalidRequest("unitPrice needs a number");
    fields.unitPrice = price.get<double>();
    fields.unitId = body::integer(body, "unitId");
    fields.vatApplianceId = body::integer(body, "vatApplianceId");
    if (!item(state, "Unit", json(fields.unitId)).is_object())
        throw recordNotFound("Unit " + std::to_string(fields.unitId));
    // The regime is itself a value item, so its list is checked too. An id from another list, such
    // as that of a deposit item, is answered as not found.
    const json vat = item(state, "ValueItem", json(fields.vatApplianceId));
    if (!vat.is_object() || textOr(memberOf(vat, "listIdentifier")) != "VAT_PRODUCT_APPLIANCE")
        throw recordNotFound("VatProductAppliance " + std::to_string(fields.vatApplianceId));
    return fields;
}

// Creates the price row or updates the one that exists, which keeps each item at a single row. On
// an update the row's id, createDate and createUser survive: a row with id 12 and price 4.5 set to
// 5.0 is still row 12. Must run inside the caller's transaction, together with the write of the
// value item.
void writeDepositPrice(ServerState &state,
                       long long depositId,
                       const DepositFields &fields,
                       std::optional<long long> userId)
{
    json row = depositPriceRow(state, json(depositId))
                   .value_or(json{{"id", state.store.nextId(sales::kDepositPrices)},
                                  {"createDate", state.clock.isoNow()},
                                  {"createUser", userId ? json(*userId) : json()},
                                  {"depositProductId", depositId}});
    row["unitPrice"] = fields.unitPrice;
    row["unitId"] = fields.unitId;
    row["vatApplianceId"] = fields.vatApplianceId;
    state.store.put(sales::kDepositPrices, row);
}

// The code must be unique within the deposit list only; another value list may use the same one.
// The comparison is exact, so "keg" and "KEG" are two codes. Call it before the new item is put,
// otherwise the item would find its own code and be refused.
void requireFreeDepositCode(ServerState &state, const std::string &code)
{
    // "KEG/30" passes; "KEG 30", an empty text and a code of 16 characters do not.
    static const std::regex pattern("^[A-Za-z0-9_/-]{1,15}$");
    if (!std::regex_match(code, pattern))
        throw invalidRequest("code needs 1 to 15 letters, digits, '-', '_' or '/'");
    for (const auto &valueItem : state.store.all("ValueItem"))
        if (textOr(memberOf(valueItem, "listIdentifier")) == kDepositList
            && textOr(memberOf(valueItem, "code")) == code)
            throw ApiError(409,
                           "DEPOSIT_PRODUCT_CODE_TAKEN",
                           "A deposit product already has this code.",
                           "Un produit de consigne porte déjà ce code.",
                           code);
}

json newDepositProduct(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const std::string code = body::text(body, "code");
    const DepositFields fields = depositFields(state, body);
    const auto userId = context.userId();
    // Declared outside the transaction because the id is drawn inside it and needed afterwards for
    // the answer.
    long long id = 0;
    state.database.transaction([&] {
        // Checked inside the transaction that writes the item, so that check and write belong
        // together.
        requireFreeDepositCode(state, code);
        id = state.store.nextId("ValueItem");
        state.store.put("ValueItem",
                        json{{"id", id},
                             {"createDate", state.clock.isoNow()},
                             {"createUser", userId ? json(*userId) : json()},
                             {"listIdentifier", kDepositList},
                             {"code", code},
                             {"name", fields.name.is_null() ? json("") : fields.name},
                             {"complements", ""},
                             {"actif", true},
                             {"valueItemTrads", json::array()},
                             {"dependanceId", nullptr}});
        writeDepositPrice(state, id, fields, userId);
        // A null before marks a creation. The after side is read back from the store, so the value
        // item and its price row must both be written by now.
        audit::recordChange(state, depositProductAudit(), nullptr,
                            depositProductOr404(state, id), userId);
    });
    return depositProductOr404(state, id);
}

// Changes name, price, unit and regime. A code in the body is not read, so the code given at
// creation stays. A null name empties the stored one rather than leaving it as it was.
json updateDepositProduct(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "depositProductId");
    const DepositFields fields = depositFields(state, body);
    const auto userId = context.userId();
    state.database.transaction([&] {
        const json before = depositProductOr404(state, id);
        // Fetches the stored value item again instead of reusing before: the joined record carries
        // price and references that do not belong in the ValueItem collection, and it lacks stored
        // members such as listIdentifier, without which the item would leave the list.
        json valueItem = depositValueItem(state, json(id));
        valueItem["name"] = fields.name.is_null() ? json("") : fields.name;
        state.store.put("ValueItem", valueItem);
        writeDepositPrice(state, id, fields, userId);
        audit::recordChange(state, depositProductAudit(), before, depositProductOr404(state, id),
                            userId);
    });
    return depositProductOr404(state, id);
}

// An item still linked on a product or standing on a return cannot go.
void requireUnusedDeposit(ServerState &state, long long id)
{
    // The error carries the code of the first product found, so the user knows where to remove the
    // link. Further products may hold one too.
    for (const auto &product : state.store.all("Product"))
        for (const auto &link : memberOf(product, "depositProductLinks"))
            if (integerValue(memberOf(link, "depositProductId")) == id)
                throw ApiError(409,
                               "DEPOSIT_PRODUCT_LINKED",
                               "The deposit product is linked to a product.",
                               "Le produit de consigne est lié à un article.",
                               textOr(memberOf(product, "code")));
    // Sale returns and arrival returns are searched the same way, and the code of the return found
    // goes into the error.
    for (const char *returns : {deposits::kSaleReturns, deposits::kArrivalReturns})
        for (const auto &stored : state.store.all(returns))
            for (const auto &line : memberOf(stored, "lines"))
                if (integerValue(memberOf(line, "depositProductId")) == id)
                    throw ApiError(409,
                                   "DEPOSIT_PRODUCT_USED",
                                   "The deposit product is used by a return.",
                                   "Le produit de consigne est utilisé par un retour.",
                                   textOr(memberOf(stored, "code")));
}

json deleteDepositProduct(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        // Read before anything is removed: it gives the 404, the history's last state and the list
        // of references to remove.
        const json before = depositProductOr404(state, id);
        requireUnusedDeposit(state, id);
        // The price row and references have no meaning without the item and go with it. Supplier
        // references therefore do not block a deletion, unlike product links and returns.
        if (const auto row = depositPriceRow(state, json(id)))
            state.store.remove(sales::kDepositPrices, integerOr(memberOf(*row, "id")));
        for (const auto &reference : memberOf(before, "supplierReferences"))
            state.store.remove(deposits::kSupplierReferences, integerOr(memberOf(reference, "id")));
        state.store.remove("ValueItem", id);
        // A null after marks the deletion; the record could no longer be read here, as its value
        // item is gone.
        audit::recordChange(state, depositProductAudit(), before, nullptr, context.userId());
    });
    return true;
}

// One reference per supplier and item: setting it again replaces its text.
json setDepositReference(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long depositId = body::integer(body, "depositProductId");
    const long long supplierId = body::integer(body, "supplierId");
    const std::string reference = body::filledText(body, "supplierReference");
    // The limit is set on characterCount rather than on size(), which counts bytes: in UTF-8 an
    // accented letter takes two.
    if (body::characterCount(reference) > 15)
        throw invalidRequest("supplierReference holds at most 15 characters");
    const auto userId = context.userId();
    state.database.transaction([&] {
        // Taken before the reference is written, so the history can show the old text next to the
        // new one.
        const json before = depositProductOr404(state, depositId);
        if (!item(state, "Supplier", json(supplierId)).is_object())
            throw recordNotFound("Supplier " + std::to_string(supplierId));
        // Looks for the row of this pair. With item 40 and supplier 7, the first call creates a
        // row; a second call with another text finds it and keeps its id, createDate and
        // createUser, so no second row appears for the pair.
        std::optional<json> row;
        for (const auto &stored : state.store.all(deposits::kSupplierReferences))
            if (integerValue(memberOf(stored, "depositProductId")) == depositId
                && integerValue(memberOf(stored, "supplierId")) == supplierId)
                row = stored;
        if (!row)
            row = json{{"id", state.store.nextId(deposits::kSupplierReferences)},
                       {"createDate", state.clock.isoNow()},
                       {"createUser", userId ? json(*userId) : json()},
                       {"depositProductId", depositId},
                       {"supplierId", supplierId}};
        (*row)["supplierReference"] = reference;
        state.store.put(deposits::kSupplierReferences, *row);
        audit::recordChange(state, depositProductAudit(), before,
                            depositProductOr404(state, depositId), userId);
    });
    return depositProductOr404(state, depositId);
}

// The id is that of the reference, not of the item. The item's id is taken from the row, since
// both the history and the answer concern the whole item.
json deleteDepositReference(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    long long depositId = 0;
    state.database.transaction([&] {
        const auto row = state.store.find(deposits::kSupplierReferences, id);
        if (!row)
            throw recordNotFound("DepositSupplierReference " + std::to_string(id));
        // Both the item's id and the before record have to be read ahead of the removal;
        // afterwards the row that links them is gone and the history would show no difference.
        depositId = integerOr(memberOf(*row, "depositProductId"));
        const json before = depositProductOr404(state, depositId);
        state.store.remove(deposits::kSupplierReferences, id);
        audit::recordChange(state, depositProductAudit(), before,
                            depositProductOr404(state, depositId), context.userId());
    });
    return depositProductOr404(state, depositId);
}

} // namespace

// The entry point for code outside this unit. It answers null instead of raising a 404, so the
// caller decides what an unknown item means.
json depositProduct(ServerState &state, const json &id)
{
    const json valueItem = depositValueItem(state, id);
    return valueItem.is_null() ? json() : depositProductRecord(state, valueItem);
}

Domain depositProductsDomain()
{
    CollectionSchema references;
    references.name = deposits::kSupplierReferences;
    // Only the stored fields are declared; supplierCode and supplierName are added when a
    // reference is read.
    references.fields = {"id",
                         "createDate",
                         "createUser",
                         "depositProductId",
                         "supplierId",
                         "supplierReference"};
    // The two reads are wrapped in pickerRead, and the search is marked readOnly because it is a
    // POST that writes nothing. The writes each require a right on "product". Setting and deleting
    // a reference both ask for canUpdate, not canCreate or canDelete, since either one changes an
    // existing item.
    return Domain{
        "depositProducts",
        {references},
        // Documents pick the packagings they bill.
        {pickerRead(customRoute(Verb::Get, "/Deposit/Product/GetById", depositProductById),
                    "product"),
         pickerRead(readOnly(
                        customRoute(Verb::Post, "/Deposit/Product/Search", searchDepositProducts)),
                    "product"),
         requiringRight(customRoute(Verb::Post, "/Deposit/Product/New", newDepositProduct),
                        "product",
                        "canCreate"),
         requiringRight(customRoute(Verb::Put, "/Deposit/Product/Update", updateDepositProduct),
                        "product",
                        "canUpdate"),
         requiringRight(customRoute(Verb::Delete, "/Deposit/Product/Delete", deleteDepositProduct),
                        "product",
                        "canDelete"),
         requiringRight(customRoute(Verb::Post,
                                    "/Deposit/Product/Reference/Set",
                                    setDepositReference),
                        "product",
                        "canUpdate"),
         requiringRight(customRoute(Verb::Delete,
                                    "/Deposit/Product/Reference/Delete",
                                    deleteDepositReference),
                        "product",
                        "canUpdate")}};
}

} // namespace zavo::server
