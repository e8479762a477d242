// The tariffs resource: tariffs with their product lines (changed one by one
// or added in bulk), the base tariffs of products, and the domain with its
// routes. The conditional prices are answered by tariff_conditions.cpp; what
// the two share is in tariff_records.h.
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "domains/partner_records.h"
#include "domains/picker_reads.h"
#include "domains/record_creation.h"
#include "domains/tariff_records.h"
#include "json_values.h"
#include "nested_records.h"
#include "paging.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace zavo::server {

namespace tariff_records {

namespace {

const CollectionSchema &tariffs(ServerState &state)
{
    return state.schema("Tariff");
}
const CollectionSchema &lines(ServerState &state)
{
    return state.schema("TariffProduct");
}
const CollectionSchema &bases(ServerState &state)
{
    return state.schema("TariffBase");
}

const std::set<std::string> kTariffTypes{"FIX", "COEF"};
const std::set<std::string> kReferences{"DYNAMIC", "BASE"};
const std::set<std::string> kOffCatalogModes{"ALLOWED", "PERMISSIVE", "STRICT"};
const std::set<std::string> kLineTypes{"FIX", "COEF", "AMOUNT"};

bool isNumberOrNull(const json &value)
{
    return value.is_null() || value.is_number();
}

std::vector<json> rowsWhere(ServerState &state,
                            const std::string &collection,
                            const std::string &key,
                            const json &value)
{
    std::vector<json> rows;
    for (auto &row : state.store.all(collection))
        if (row.contains(key) && row[key] == value)
            rows.push_back(std::move(row));
    return rows;
}

} // namespace

const CollectionSchema &conditions(ServerState &state)
{
    return state.schema("TariffConditionalPrice");
}

std::string textOf(const json &value)
{
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return char(std::tolower(c));
    });
    return text;
}

void requireObject(const json &body)
{
    if (!body.is_object())
        throw invalidRequest("the body must be a JSON object");
}

void requireCode(const json &value,
                 const std::set<std::string> &codes,
                 const std::string &key,
                 bool nullable)
{
    if (nullable && value.is_null())
        return;
    if (!value.is_string() || !codes.count(value.get<std::string>()))
        throw invalidRequest(key + " has no known code");
}

void requireNumbers(const json &body, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        if (!isNumberOrNull(memberOf(body, key)))
            throw invalidRequest(std::string(key) + " must be a number");
}


json pageOf(const CollectionSchema &schema, std::vector<json> rows, const json &body)
{
    const json &sortBy = memberOf(body, "_SortBy");
    if (sortBy.is_object() && !sortBy.empty()) {
        std::vector<std::pair<std::string, bool>> levels;
        for (const auto &[column, direction] : sortBy.items()) {
            if (!schema.hasField(column) || schema.isHidden(column))
                throw invalidRequest("cannot sort on " + column);
            levels.emplace_back(column, textOf(direction) == "DESC");
        }
        std::stable_sort(rows.begin(), rows.end(), [&](const json &a, const json &b) {
            for (const auto &[column, descending] : levels) {
                const json &x = memberOf(a, column.c_str());
                const json &y = memberOf(b, column.c_str());
                if (x == y)
                    continue;
                return descending ? y < x : x < y;
            }
            return false;
        });
    }
    const long long total = static_cast<long long>(rows.size());
    const auto [first, end] = pagingOf(body).window(rows.size());
    std::vector<json> shown(std::make_move_iterator(rows.begin() + std::ptrdiff_t(first)),
                            std::make_move_iterator(rows.begin() + std::ptrdiff_t(end)));
    return records::page(schema, total, shown);
}

json pricedProduct(ServerState &state, json product)
{
    const auto base = rowsWhere(state, "TariffBase", "productId", product["id"]);
    product["tariffBase"] = base.empty() ? json() : base.front();
    fillNested(state, product, {{"defaultSellUnitId", "defaultSellUnit", "Unit"}});
    return product;
}

namespace {

// ---- tariffs and their lines ------------------------------------------------

// The line as a client reads it; with the product when asked.
json readableLine(ServerState &state, const json &stored, bool withProduct)
{
    json line = records::publicView(lines(state), stored);
    line["product"] = nullptr;
    if (withProduct)
        if (auto product = state.store.find("Product",
                                            integerValue(memberOf(stored, "productId")).value_or(0)))
            line["product"] = pricedProduct(state, std::move(*product));
    return line;
}

// The tariff with its unit's code, name and base code, and its lines when asked.
json readableTariff(ServerState &state, const json &stored, bool withLines)
{
    json tariff = records::publicView(tariffs(state), stored);
    json unitCode, unitName, unitBase;
    if (const auto unitId = integerValue(memberOf(stored, "unitId")))
        if (const auto unit = state.store.find("Unit", *unitId)) {
            unitCode = memberOf(*unit, "code");
            unitName = memberOf(*unit, "name");
            unitBase = memberOf(*unit, "baseUnit");
        }
    json ordered = json::object();
    for (const auto &[key, value] : tariff.items()) {
        ordered[key] = value;
        if (key == "unitId") {
            ordered["unitCode"] = unitCode;
            ordered["unitName"] = unitName;
            ordered["unitBase"] = unitBase;
        }
    }
    json productTariffs;
    if (withLines) {
        productTariffs = json::array();
        for (const auto &line :
             rowsWhere(state, "TariffProduct", "tariffId", memberOf(stored, "id")))
            productTariffs.push_back(readableLine(state, line, false));
    }
    ordered["productTariffs"] = productTariffs;
    return ordered;
}

json storedTariff(RequestContext &context, long long id)
{
    auto stored = context.state.store.find("Tariff", id);
    if (!stored)
        throw recordNotFound("Tariff " + std::to_string(id));
    return *stored;
}

void checkTariffCodeFree(ServerState &state, const std::string &code)
{
    if (code.empty())
        throw invalidRequest("a tariff needs a code");
    if (partners::findByCode(state, "Tariff", code))
        throw ApiError(409,
                       "ALREADY_EXISTS",
                       "This code is already used.",
                       "Ce code est déjà utilisé.",
                       code);
}

void checkUnit(ServerState &state, const json &unitId)
{
    if (unitId.is_null())
        return;
    const auto id = integerValue(unitId);
    if (!id || !state.store.find("Unit", *id))
        throw invalidRequest("unitId names no unit");
}

json getAll(RequestContext &context)
{
    return pagedList(context.state.store.all("Tariff"), json::object(), {}, [&](const json &stored) {
        return readableTariff(context.state, stored, false);
    });
}

json getById(RequestContext &context)
{
    return readableTariff(context.state, storedTariff(context, context.queryInteger("id")), true);
}

json createTariff(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    requireObject(body);
    checkTariffCodeFree(state, textOf(memberOf(body, "code")));
    requireCode(memberOf(body, "type"), kTariffTypes, "type", false);
    requireCode(memberOf(body, "reference"), kReferences, "reference", true);
    requireCode(memberOf(body, "offCatalogMode"), kOffCatalogModes, "offCatalogMode", true);
    requireNumbers(body, {"coefficient", "transportValue", "brokerageValue"});
    checkUnit(state, memberOf(body, "unitId"));
    json document = body;
    document["actif"] = true;
    if (!memberOf(body, "name").is_string())
        document["name"] = "";
    if (memberOf(body, "offCatalogMode").is_null())
        document["offCatalogMode"] = "ALLOWED";
    json created;
    state.database.transaction(
        [&] { created = records::create(state, tariffs(state), document, context.userId()); });
    return readableTariff(state, created, true);
}

// The line values of a change or of a bulk addition, checked.
json lineValues(const json &values)
{
    if (!values.is_object())
        throw invalidRequest("line values must be an object");
    requireCode(memberOf(values, "specificType"), kLineTypes, "specificType", true);
    requireNumbers(values, {"fixedTariff", "specificCoefficient", "addedAmount"});
    json out = json::object();
    for (const char *key : {"specificType", "fixedTariff", "specificCoefficient", "addedAmount"})
        out[key] = memberOf(values, key);
    return out;
}

std::optional<json> lineOf(ServerState &state, long long tariffId, long long productId)
{
    for (auto &line : rowsWhere(state, "TariffProduct", "tariffId", tariffId))
        if (integerValue(line["productId"]) == productId)
            return line;
    return std::nullopt;
}

void putLine(RequestContext &context, long long tariffId, long long productId, const json &values)
{
    ServerState &state = context.state;
    if (!state.store.find("Product", productId))
        throw invalidRequest("productId " + std::to_string(productId) + " names no product");
    if (auto existing = lineOf(state, tariffId, productId)) {
        json body = values;
        body["id"] = (*existing)["id"];
        records::update(state, lines(state), body, "id", context.userId());
    } else {
        json body = values;
        body["tariffId"] = tariffId;
        body["productId"] = productId;
        records::create(state, lines(state), body, context.userId());
    }
}

// Lines for every product chosen by `keep` that has none yet.
template<class Keep>
void addInBulk(RequestContext &context, long long tariffId, const json &values, Keep keep)
{
    ServerState &state = context.state;
    std::set<long long> lined;
    for (const auto &line : rowsWhere(state, "TariffProduct", "tariffId", tariffId))
        lined.insert(integerValue(memberOf(line, "productId")).value_or(0));
    for (const auto &product : state.store.all("Product")) {
        const long long productId = integerValue(memberOf(product, "id")).value_or(0);
        if (!lined.count(productId) && keep(product)) {
            json body = values;
            body["tariffId"] = tariffId;
            body["productId"] = productId;
            records::create(state, lines(state), body, context.userId());
        }
    }
}

void addByGroup(RequestContext &context,
                long long tariffId,
                const json &additions,
                const char *idKey,
                const char *productField)
{
    if (additions.is_null())
        return;
    if (!additions.is_array())
        throw invalidRequest(std::string("bulk additions by ") + idKey + " must be a list");
    for (const auto &addition : additions) {
        if (!addition.is_object())
            throw invalidRequest("a bulk addition must be an object");
        const auto groupId = integerValue(memberOf(addition, idKey));
        if (!groupId)
            throw invalidRequest(std::string(idKey) + " must be a whole number");
        const json values = lineValues(memberOf(addition, "tariffProduct"));
        addInBulk(context, tariffId, values, [&](const json &product) {
            return integerValue(memberOf(product, productField)) == groupId;
        });
    }
}

json updateTariff(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    requireObject(body);
    const auto tariffId = integerValue(memberOf(body, "tariffId"));
    if (!tariffId)
        throw invalidRequest("the body needs the whole number tariffId");
    requireCode(memberOf(body, "reference"), kReferences, "reference", true);
    requireCode(memberOf(body, "offCatalogMode"), kOffCatalogModes, "offCatalogMode", true);
    requireNumbers(body, {"coefficient", "transportValue", "brokerageValue"});
    checkUnit(state, memberOf(body, "unitId"));
    const json &changes = memberOf(body, "productTariffs");
    if (!changes.is_null() && !changes.is_array())
        throw invalidRequest("productTariffs must be a list");

    state.database.transaction([&] {
        storedTariff(context, *tariffId);
        // The settings the pages always send; the reference and the
        // off-catalogue mode only change when given.
        json settings{{"id", *tariffId}};
        if (memberOf(body, "name").is_string())
            settings["name"] = memberOf(body, "name");
        for (const char *key : {"coefficient", "unitId", "transportValue", "brokerageValue"})
            settings[key] = memberOf(body, key);
        for (const char *key : {"reference", "offCatalogMode"})
            if (!memberOf(body, key).is_null())
                settings[key] = memberOf(body, key);
        records::update(state, tariffs(state), settings, "id", context.userId());

        if (changes.is_array())
            for (const auto &change : changes) {
                if (!change.is_object())
                    throw invalidRequest("a line change must be an object");
                const auto productId = integerValue(memberOf(change, "productId"));
                if (!productId)
                    throw invalidRequest("a line change needs the whole number productId");
                const std::string action = textOf(memberOf(change, "action"));
                if (action == "CREATE" || action == "UPDATE") {
                    putLine(context, *tariffId, *productId, lineValues(change));
                } else if (action == "DELETE") {
                    if (auto existing = lineOf(state, *tariffId, *productId))
                        records::remove(state,
                                        lines(state),
                                        integerValue((*existing)["id"]).value_or(0),
                                        context.userId());
                } else if (!action.empty()) {
                    throw invalidRequest("unknown line action " + action);
                }
            }
        const json &all = memberOf(body, "addAllProducts");
        if (!all.is_null())
            addInBulk(context, *tariffId, lineValues(all), [](const json &) { return true; });
        addByGroup(context, *tariffId, memberOf(body, "addByCategory"), "categoryId", "categoryId");
        addByGroup(context, *tariffId, memberOf(body, "addByFamily"), "familyId", "familyId");
    });
    return readableTariff(state, storedTariff(context, *tariffId), true);
}

json deleteTariff(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        storedTariff(context, id);
        // Customers would be left priced by a tariff that no longer exists.
        const auto users = rowsWhere(state, "Customer", "tariffId", id);
        if (!users.empty())
            throw ApiError(409,
                           "TARIFF_IN_USE",
                           "Customers are priced by this tariff.",
                           "Des clients sont tarifés par ce tarif.",
                           std::to_string(users.size()) + " customers");
        for (const auto &line : rowsWhere(state, "TariffProduct", "tariffId", id))
            records::remove(state,
                            lines(state),
                            integerValue(memberOf(line, "id")).value_or(0),
                            context.userId());
        records::remove(state, tariffs(state), id, context.userId());
    });
    return true;
}

json searchLines(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    requireObject(body);
    const auto tariffId = integerValue(memberOf(body, "tariffId"));
    if (!tariffId)
        throw invalidRequest("the search needs the whole number tariffId");
    const std::string search = lower(textOf(memberOf(body, "search")));
    std::vector<json> found;
    for (const auto &line : rowsWhere(state, "TariffProduct", "tariffId", *tariffId)) {
        json readable = readableLine(state, line, true);
        if (!search.empty()) {
            const json &product = readable["product"];
            const std::string text = lower(textOf(memberOf(product, "code")) + " "
                                           + textOf(memberOf(product, "label1")));
            if (text.find(search) == std::string::npos)
                continue;
        }
        found.push_back(std::move(readable));
    }
    return pageOf(lines(state), std::move(found), body);
}

json lineByProduct(RequestContext &context)
{
    ServerState &state = context.state;
    const long long tariffId = context.queryInteger("tariff_id");
    const long long productId = context.queryInteger("product_id");
    if (auto line = lineOf(state, tariffId, productId))
        return readableLine(state, *line, true);
    return nullptr; // no line: no payload, no error
}

// ---- base tariffs -------------------------------------------------------------

json setBase(RequestContext &context, const json &set)
{
    ServerState &state = context.state;
    requireObject(set);
    const auto productId = integerValue(memberOf(set, "productId"));
    if (!productId || !state.store.find("Product", *productId))
        throw invalidRequest("productId names no product");
    if (!memberOf(set, "tariff").is_number() || !memberOf(set, "tariffForecast").is_number())
        throw invalidRequest("tariff and tariffForecast must be numbers");
    const json values{{"productId", *productId},
                      {"tariff", memberOf(set, "tariff")},
                      {"tariffForecast", memberOf(set, "tariffForecast")}};
    const auto existing = rowsWhere(state, "TariffBase", "productId", *productId);
    if (existing.empty())
        return records::create(state, bases(state), values, context.userId());
    json body = values;
    body["id"] = memberOf(existing.front(), "id");
    return records::update(state, bases(state), body, "id", context.userId());
}

json setBaseOne(RequestContext &context)
{
    json saved;
    context.state.database.transaction([&] { saved = setBase(context, context.body); });
    return saved;
}

json setBaseBatch(RequestContext &context)
{
    if (!context.body.is_array())
        throw invalidRequest("the body must be a list of base tariffs");
    std::vector<json> saved;
    context.state.database.transaction([&] {
        for (const auto &set : context.body)
            saved.push_back(setBase(context, set));
    });
    return records::page(bases(context.state), static_cast<long long>(saved.size()), saved);
}

// Tariffs with their product lines, the base tariffs of products and the
// conditional prices.
Domain resourceDomain()
{
    CollectionSchema tariff;
    tariff.name = "Tariff";
    tariff.fields = {"id",
                     "createDate",
                     "createUser",
                     "code",
                     "name",
                     "actif",
                     "type",
                     "coefficient",
                     "reference",
                     "transportValue",
                     "brokerageValue",
                     "unitId",
                     "offCatalogMode"};
    tariff.textFields = {"code", "name"};

    CollectionSchema line;
    line.name = "TariffProduct";
    line.fields = {"id",
                   "createDate",
                   "createUser",
                   "tariffId",
                   "productId",
                   "specificType",
                   "fixedTariff",
                   "specificCoefficient",
                   "addedAmount"};

    CollectionSchema condition;
    condition.name = "TariffConditionalPrice";
    condition.fields = {"id",
                        "createDate",
                        "createUser",
                        "code",
                        "name",
                        "type",
                        "priority",
                        "customerApplicationType",
                        "customerApplicationExcluding",
                        "customerId",
                        "customerGroupId",
                        "customerFamilyId",
                        "customerSubFamilyId",
                        "customerTariffSegmentId",
                        "productApplicationType",
                        "productApplicationExcluding",
                        "productId",
                        "productCategoryId",
                        "productFamilyId",
                        "productSubFamilyId",
                        "productTariffSegmentId",
                        "priceType",
                        "fixedPrice",
                        "coefficient",
                        "discountPercent",
                        "discountAmount",
                        "validFrom",
                        "validTo",
                        "minQuantity",
                        "maxQuantity"};
    condition.textFields = {"code", "name"};

    std::vector<Route> routes{
        // A sale's lines are priced from its customer's rate.
        pickerRead(customRoute(Verb::Get, "/Tariff/GetAll", getAll), "tariff"),
        pickerRead(customRoute(Verb::Get, "/Tariff/GetById", getById), "tariff"),
        requiringRight(customRoute(Verb::Post, "/Tariff/New", createTariff), "tariff", "canCreate"),
        requiringRight(customRoute(Verb::Put, "/Tariff/Update", updateTariff),
                       "tariff",
                       "canUpdate"),
        requiringRight(customRoute(Verb::Delete, "/Tariff/Delete", deleteTariff),
                       "tariff",
                       "canDelete"),
        pickerRead(readOnly(customRoute(Verb::Post, "/Tariff/TariffProduct/Search", searchLines)),
                   "tariff"),
        pickerRead(customRoute(Verb::Get, "/Tariff/TariffProduct/GetByProductId", lineByProduct),
                   "tariff"),
        requiringRight(customRoute(Verb::Post, "/Tariff/Base/Set", setBaseOne),
                       "tariff",
                       "canUpdate"),
        requiringRight(customRoute(Verb::Post, "/Tariff/Base/Set/Batch", setBaseBatch),
                       "tariff",
                       "canUpdate"),
        pickerRead(readOnly(
                       customRoute(Verb::Post, "/Tariff/ConditionalPrice/Search", searchConditions)),
                   "tariff"),
        requiringRight(customRoute(Verb::Post, "/Tariff/ConditionalPrice/New", createCondition),
                       "tariff",
                       "canCreate"),
        requiringRight(customRoute(Verb::Put, "/Tariff/ConditionalPrice/Update", updateCondition),
                       "tariff",
                       "canUpdate"),
        requiringRight(customRoute(Verb::Delete, "/Tariff/ConditionalPrice/Delete", deleteCondition),
                       "tariff",
                       "canDelete"),
    };
    return Domain{"tariffs", {tariff, line, condition}, readsNeed("tariff", std::move(routes))};
}

} // namespace

} // namespace tariff_records

json tariffLineValues(const json &values)
{
    return tariff_records::lineValues(values);
}

void putTariffLine(RequestContext &context,
                   long long tariffId,
                   long long productId,
                   const json &values)
{
    tariff_records::putLine(context, tariffId, productId, values);
}

Domain tariffsDomain()
{
    return tariff_records::resourceDomain();
}

} // namespace zavo::server
