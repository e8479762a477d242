/*
 * Turns the product list's filter body into a generic record search. searchProducts sends each set
 * key to one of three places: field criteria, a set of allowed product ids, or a sort order.
 * Value-list codes become ids in the criteria, while the supplier, tariff and earlier-order keys
 * go into the id set. When no sort key names a nested record, the generic search does the sorting
 * and paging. Otherwise pageSortedByNames searches without paging, looks up the names and pages
 * the sorted rows. Both paths write products through the caller's reply.
 */
#include "domains/product_search.h"

#include "document_store.h"
#include "domains/arrivals_records.h"
#include "domains/list_criteria.h"
#include "domains/paged_list.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <map>

namespace zavo::server {

namespace {

using criteria::IdSet;

// Chip keys naming value-list codes, with the list and the product's field.
struct ProductCodeChip
{
    const char *key;
    const char *listIdentifier;
    const char *idField;
};
// The chip "brand" with some codes, for example, looks them up in the list "PRODUCT_BRAND" and
// filters on "brandId" with the ids found.
constexpr ProductCodeChip kProductCodeChips[] = {
    {"brand", "PRODUCT_BRAND", "brandId"},
    {"origin", "PRODUCT_ORIGIN", "originId"},
    {"category", "PRODUCT_CATEGORY", "categoryId"},
    {"family", "PRODUCT_FAMILY", "familyId"},
};

// Sort keys on the name of a nested record, with the field holding its id
// and the collection it names.
struct ProductNamedSort
{
    const char *key;
    const char *idField;
    const char *collection;
    // The field of the named record that is compared: a supplier sorts by its code, a value item
    // by its name.
    const char *shownField;
};
// A single key from this table in "_SortBy" moves the whole request to the in-memory sort, so each
// entry added here makes its sort read all matching products.
constexpr ProductNamedSort kProductNamedSorts[] = {
    {"category_name", "categoryId", "ValueItem", "name"},
    {"family_name", "familyId", "ValueItem", "name"},
    {"sub_family_name", "subFamilyId", "ValueItem", "name"},
    {"brand_name", "brandId", "ValueItem", "name"},
    {"origin_name", "originId", "ValueItem", "name"},
    {"default_supplier_code", "defaultSupplierId", "Supplier", "code"},
};

// Null means the key is a plain product field. The pointer leads into the static table, so it
// stays valid and nobody frees it.
const ProductNamedSort *namedSort(const std::string &key)
{
    for (const auto &sort : kProductNamedSorts)
        if (key == sort.key)
            return &sort;
    return nullptr;
}

const ProductCodeChip *codeChip(const std::string &key)
{
    for (const auto &chip : kProductCodeChips)
        if (key == chip.key)
            return &chip;
    return nullptr;
}

json idList(const IdSet &ids)
{
    json list = json::array();
    for (const long long id : ids)
        list.push_back(id);
    if (list.empty())
        list.push_back(-1); // codes that name nothing find nothing
    return list;
}

// Suppliers typed in the "supplier" chip: the code, or part of the company name.
IdSet suppliersTyped(ServerState &state, const std::vector<std::string> &typed)
{
    // A supplier matches when any one of the typed texts fits, either as its code or inside its
    // company name. Empty texts are skipped, so a blank entry selects no supplier.
    return criteria::idsWhere(state, "Supplier", [&](const json &supplier) {
        for (const auto &text : typed)
            if (!text.empty()
                && (criteria::sameText(supplier.value("code", json()), text)
                    || criteria::holds(supplier.value("companyName", json()), lowerAscii(text))))
                return true;
        return false;
    });
}

IdSet tariffProducts(ServerState &state, long long tariffId)
{
    // A product on several lines of the tariff is kept once, and lines without a whole-number
    // product id are passed over. With no "TariffProduct" schema the set is empty.
    IdSet products;
    if (!state.schemas.count("TariffProduct"))
        return products;
    for (const auto &line : state.store.findBy("TariffProduct", "tariffId", tariffId))
        if (const auto product = integerValue(line.value("productId", json())))
            products.insert(*product);
    return products;
}

// The sortable form of one sort key's value: texts compare without case.
json sortValue(const json &value)
{
    // Values other than strings keep their JSON type, so numbers are not turned into text before
    // they are compared.
    return value.is_string() ? json(lowerAscii(value.get<std::string>())) : value;
}

struct ProductOrder
{
    json direct = json::object();                   // "_SortBy" of the generic search
    std::vector<std::pair<std::string, bool>> keys; // every key, for sorting in memory
    bool named = false;                             // one key names a nested record
};

// Splits "_SortBy" in two: `direct` holds what the generic search can sort by itself, `keys` holds
// every key for the in-memory sort. A null value gives an empty order, and any other non-object is
// refused.
ProductOrder productOrder(const CollectionSchema &schema, const json &sortBy)
{
    ProductOrder order;
    if (sortBy.is_null())
        return order;
    if (!sortBy.is_object())
        throw invalidRequest("_SortBy needs an object of field to ASC or DESC");
    for (const auto &[key, direction] : sortBy.items()) {
        // The match is exact: "asc" in lower case is refused too.
        if (direction != "ASC" && direction != "DESC")
            throw invalidRequest("_SortBy " + key + " needs ASC or DESC");
        if (namedSort(key)) {
            // Named keys stay out of `direct`, because they are not fields of the product but
            // names from the table above.
            order.named = true;
            order.keys.emplace_back(key, direction == "DESC");
            continue;
        }
        // A key that is already a field of the schema is used as written; only others are
        // converted from snake case.
        const std::string field = schema.hasField(key) ? key : snakeToCamel(key);
        // An unknown field is refused by the generic search.
        order.direct[field] = direction;
        // Plain fields are recorded here as well, since one named key beside them means that all
        // of them are sorted in memory.
        order.keys.emplace_back(field, direction == "DESC");
    }
    return order;
}

// The whole result sorted in memory, for sorts on the names of nested records.
json pageSortedByNames(ServerState &state,
                       const CollectionSchema &schema,
                       json criteria,
                       const std::optional<IdSet> &onlyIds,
                       const ProductOrder &order,
                       const json &body,
                       const std::function<json(const json &)> &reply)
{
    // Paging is set aside and taken out of the search, because a page cut before the sort would
    // hold the wrong products. `criteria` is a copy, so the caller's object is untouched.
    const json paging{{"_Page", body.value("_Page", json())},
                      {"_Take", body.value("_Take", json())}};
    criteria.erase("_Page");
    criteria.erase("_Take");
    criteria.erase("_SortBy");
    const json all = records::search(state, schema, criteria, onlyIds);
    std::map<std::string, std::map<long long, json>> shown; // collection -> id -> shown text
    const auto shownOf = [&](const ProductNamedSort &sort, const json &id) -> json {
        const auto number = integerValue(id);
        if (!number)
            return nullptr;
        // The map's key joins collection and field, so "category_name" and "brand_name" share the
        // single map "ValueItem.name", while supplier codes go under "Supplier.code". An empty map
        // is taken as not loaded yet.
        auto &byId = shown[std::string(sort.collection) + "." + sort.shownField];
        if (byId.empty())
            for (const auto &document : state.store.all(sort.collection))
                if (const auto own = integerValue(document.value("id", json())))
                    byId[*own] = document.value(sort.shownField, json());
        const auto found = byId.find(*number);
        // An id that names no document sorts as null, like a product whose id field is unset.
        return found == byId.end() ? json() : found->second;
    };
    std::vector<json> rows;
    std::vector<SortKey> keys;
    // Sort columns are numbered "__sort0", "__sort1" and so on, in the order of the keys. The rows
    // below must use the same names and positions.
    for (std::size_t i = 0; i < order.keys.size(); ++i)
        keys.push_back({"__sort" + std::to_string(i), order.keys[i].second});
    for (const auto &product : memberOf(all, "dataList")) {
        // The product sits under its own member, which keeps the sort columns from mixing with its
        // fields.
        json row{{"product", product}};
        for (std::size_t i = 0; i < order.keys.size(); ++i) {
            const std::string &key = order.keys[i].first;
            const ProductNamedSort *sort = namedSort(key);
            const json value = sort ? shownOf(*sort, product.value(sort->idField, json()))
                                    : product.value(key, json());
            row[keys[i].field] = sortValue(value);
        }
        rows.push_back(std::move(row));
    }
    // Only the "product" member is handed to `reply`, so the "__sort" columns do not reach the
    // client.
    return pagedList(std::move(rows), paging, keys, [&](const json &row) {
        return reply(memberOf(row, "product"));
    });
}

} // namespace

json searchProducts(ServerState &state,
                    const json &body,
                    const std::function<json(const json &stored)> &reply)
{
    const CollectionSchema &schema = state.schema("Product");
    // A body that is not an object counts as a search without filters.
    const json request = body.is_object() ? body : json::object();
    json criteria = json::object();
    // Unset means no restriction by id at all, which differs from a set that is present but empty.
    std::optional<IdSet> onlyIds;
    ProductOrder order;
    for (const auto &[key, value] : request.items()) {
        if (value.is_null())
            continue; // the filter model sends every key; unset ones are null
        if (key == "_SortBy") {
            order = productOrder(schema, value);
        } else if (const ProductCodeChip *chip = codeChip(key)) {
            const auto codes = criteria::texts(value, key);
            // A chip without codes adds no filter. Codes that match no value item do add one, the
            // list holding -1 from idList.
            if (!codes.empty())
                criteria[chip->idField] = idList(
                    criteria::valueItemsWithCodes(state, chip->listIdentifier, codes));
        } else if (key == "supplier") {
            const auto typed = criteria::texts(value, key);
            // Typed text that fits no supplier still restricts the search, with an empty supplier
            // set; only a chip with no text is ignored.
            if (!typed.empty())
                criteria::restrict(onlyIds,
                                   criteria::productsOfSuppliers(state,
                                                                 suppliersTyped(state, typed)));
        } else if (key == "supplier_id") {
            criteria::restrict(onlyIds,
                               criteria::productsOfSuppliers(state,
                                                             {criteria::wholeNumber(value, key)}));
        } else if (key == "tariff_id") {
            criteria::restrict(onlyIds, tariffProducts(state, criteria::wholeNumber(value, key)));
        } else if (key == "ordered_by_supplier_id") {
            criteria::restrict(onlyIds,
                               criteria::orderedProducts(state,
                                                         arrivals::kHeaders,
                                                         arrivals::kLines,
                                                         "supplierId",
                                                         criteria::wholeNumber(value, key)));
        } else if (key == "ordered_by_customer_id") {
            criteria::restrict(onlyIds,
                               criteria::orderedProducts(state,
                                                         sales::kHeaders,
                                                         sales::kLines,
                                                         "customerId",
                                                         criteria::wholeNumber(value, key)));
        } else {
            criteria[key] = value; // paging, search, code, sellable, dates; others refused
        }
    }
    // This branch comes before "_SortBy" is put in the criteria, as `direct` lacks the named keys.
    // `request` goes along for its paging values.
    if (order.named)
        return pageSortedByNames(state, schema, criteria, onlyIds, order, request, reply);
    if (!order.direct.empty())
        criteria["_SortBy"] = order.direct;
    json page = records::search(state, schema, criteria, onlyIds);
    // Each stored product is replaced in place by its reply, leaving the page's other members as
    // the search returned them.
    for (auto &product : page["dataList"])
        product = reply(product);
    return page;
}

} // namespace zavo::server
