// The conditional prices of the tariffs resource: prices for a customer (or
// its group, family, sub-family or tariff segment) and a product (or its
// category, family, sub-family or tariff segment), their creation, change and
// removal, and their search by the customer and product they concern.
#include "body_fields.h"
#include "domains/partner_records.h"
#include "domains/tariff_records.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server::tariff_records {

namespace {

// Checked at creation only; conditionFields() does not read the type, so an update body's type has
// no effect.
const std::set<std::string> kConditionTypes{"BASE", "ADDITIONAL"};

// Each application type with the field holding its target.
const std::vector<std::pair<std::string, std::string>> kCustomerTargets{
    {"CUSTOMER", "customerId"},
    {"CUSTOMER_GROUP", "customerGroupId"},
    {"CUSTOMER_FAMILY", "customerFamilyId"},
    {"CUSTOMER_SUB_FAMILY", "customerSubFamilyId"},
    {"CUSTOMER_TARIFF_SEGMENT", "customerTariffSegmentId"},
};
// These field names do double duty: conditionFields() writes the target under them, and concerns()
// reads the same names in both the search body and the stored condition. ALL is not listed, as it
// has no target; the checks let it through separately.
const std::vector<std::pair<std::string, std::string>> kProductTargets{
    {"PRODUCT", "productId"},
    {"PRODUCT_CATEGORY", "productCategoryId"},
    {"PRODUCT_FAMILY", "productFamilyId"},
    {"PRODUCT_SUB_FAMILY", "productSubFamilyId"},
    {"PRODUCT_TARIFF_SEGMENT", "productTariffSegmentId"},
};
// Each price type with the field holding its value.
const std::vector<std::pair<std::string, std::string>> kPriceValues{
    {"FIX", "fixedPrice"},
    {"COEFFICIENT", "coefficient"},
    {"DISCOUNT_PERCENT", "discountPercent"},
    {"DISCOUNT_AMOUNT", "discountAmount"},
};

// Adds to the public view the record behind each possible target. A display is null when the
// condition has no such target, and also when the record it names is no longer found, so a
// condition outlives its target in lists.
json readableCondition(ServerState &state, const json &stored)
{
    json condition = records::publicView(conditions(state), stored);
    const auto displayOf = [&](const char *idField, const std::string &collection) -> json {
        const auto id = integerValue(memberOf(stored, idField));
        if (!id)
            return nullptr;
        auto row = state.store.find(collection, *id);
        return row ? *row : json();
    };
    condition["customer"] = displayOf("customerId", "Customer");
    condition["customerGroup"] = displayOf("customerGroupId", "ValueItem");
    condition["customerFamily"] = displayOf("customerFamilyId", "ValueItem");
    condition["customerSubFamily"] = displayOf("customerSubFamilyId", "ValueItem");
    condition["customerTariffSegment"] = displayOf("customerTariffSegmentId", "ValueItem");
    json product = displayOf("productId", "Product");
    // A product is shown with its price data, which can only be added when the record was found;
    // otherwise the null goes out as it is.
    condition["product"] = product.is_object() ? pricedProduct(state, std::move(product)) : product;
    condition["productCategory"] = displayOf("productCategoryId", "ValueItem");
    condition["productFamily"] = displayOf("productFamilyId", "ValueItem");
    condition["productSubFamily"] = displayOf("productSubFamilyId", "ValueItem");
    condition["productTariffSegment"] = displayOf("productTariffSegmentId", "ValueItem");
    return condition;
}

// The stored fields of a create or update body: the one target of each side
// and the one value of the price type in their own fields, the others null.
json conditionFields(const json &body)
{
    // Everything is checked before the output is started, and creation and update share these
    // checks. It touches neither the store nor the code and type, which createCondition() adds
    // itself.
    const std::string customerType = textOf(memberOf(body, "customerApplicationType"));
    const std::string productType = textOf(memberOf(body, "productApplicationType"));
    const std::string priceType = textOf(memberOf(body, "priceType"));
    const auto known = [](const auto &table, const std::string &code) {
        return std::any_of(table.begin(), table.end(), [&](const auto &entry) {
            return entry.first == code;
        });
    };
    // ALL is accepted for either side but there is no such choice for the price type, which always
    // needs one of the listed kinds.
    if (customerType != "ALL" && !known(kCustomerTargets, customerType))
        throw invalidRequest("customerApplicationType has no known code");
    if (productType != "ALL" && !known(kProductTargets, productType))
        throw invalidRequest("productApplicationType has no known code");
    if (!known(kPriceValues, priceType))
        throw invalidRequest("priceType has no known code");
    // Both flags have to be sent: a missing one reads as null, which is not a boolean, and is
    // refused.
    for (const char *flag : {"customerApplicationExcluding", "productApplicationExcluding"})
        if (!memberOf(body, flag).is_boolean())
            throw invalidRequest(std::string(flag) + " must be true or false");
    if (!memberOf(body, "priceValue").is_number())
        throw invalidRequest("priceValue must be a number");
    // No condition makes a price negative: a percentage of discount over 100
    // would, and so would any value below zero.
    if (priceType == "DISCOUNT_PERCENT")
        body::refuseDiscountOutOfRange(body, "priceValue");
    else if (memberOf(body, "priceValue").get<double>() < 0)
        throw ApiError(400,
                       "PRICE_VALUE_NEGATIVE",
                       "A conditional price's value cannot be below zero.",
                       "La valeur d'un prix conditionnel ne peut pas être négative.",
                       "priceValue");
    requireNumbers(body, {"minQuantity", "maxQuantity"});
    const json &priority = memberOf(body, "priority");
    // Null or missing passes and means no priority was given; 1.5 or a text is refused.
    if (!priority.is_null() && !integerValue(priority))
        throw invalidRequest("priority must be a whole number");
    // Only the kind of value is checked here: null or a text passes, and the text is not parsed as
    // a date.
    for (const char *date : {"validFrom", "validTo"})
        if (!memberOf(body, date).is_null() && !memberOf(body, date).is_string())
            throw invalidRequest(std::string(date) + " must be a date-time text");

    json out = json::object();
    for (const char *key : {"name",
                            "priority",
                            "customerApplicationType",
                            "customerApplicationExcluding",
                            "productApplicationType",
                            "productApplicationExcluding",
                            "priceType",
                            "validFrom",
                            "validTo",
                            "minQuantity",
                            "maxQuantity"})
        out[key] = memberOf(body, key);
    // A missing name, or one that is not a text, is stored as an empty text.
    if (!out["name"].is_string())
        out["name"] = "";
    // Writes every field of the table, null included, so that a condition moved from one kind of
    // target to another does not keep the old one. CUSTOMER_FAMILY with id 12 gives
    // customerFamilyId 12 and null in the other four; with ALL the five are null and the id sent
    // is ignored.
    const auto target = [&](const auto &table, const std::string &type, const char *idKey) {
        const json &id = memberOf(body, idKey);
        for (const auto &[code, targetField] : table) {
            out[targetField] = nullptr;
            if (code == type) {
                if (!integerValue(id))
                    throw invalidRequest(std::string(idKey) + " must name the " + code);
                out[targetField] = id;
            }
        }
    };
    target(kCustomerTargets, customerType, "customerApplicationId");
    target(kProductTargets, productType, "productApplicationId");
    // The same rule for the value: DISCOUNT_PERCENT with 10 sets discountPercent to 10 and the
    // three other value fields to null.
    for (const auto &[code, valueField] : kPriceValues)
        out[valueField] = code == priceType ? memberOf(body, "priceValue") : json();
    return out;
}

// Whether a condition concerns the filter's customer (or product): a side
// for all, or a target among the filter's values of that kind. An excluding
// condition may concern anyone; the price engine decides.
bool concerns(const json &condition,
              const json &filter,
              const std::vector<std::pair<std::string, std::string>> &targets,
              const char *typeKey,
              const char *excludingKey)
{
    // A side is asked about as soon as one of its fields in the filter is not null. When none is,
    // this side rules out no condition.
    bool asked = false;
    for (const auto &[code, targetField] : targets)
        asked = asked || !memberOf(filter, targetField.c_str()).is_null();
    if (!asked)
        return true;
    const std::string type = textOf(memberOf(condition, typeKey));
    if (type == "ALL" || memberOf(condition, excludingKey) == true)
        return true;
    // The filter has to carry each kind it wants matched, since a customer's family is not looked
    // up here. A condition for family 12 is found by a filter with customerId 40 and
    // customerFamilyId 12, but not by one with customerId 40 alone. A filter value that is not a
    // whole number matches nothing.
    for (const auto &[code, targetField] : targets) {
        const auto wanted = integerValue(memberOf(filter, targetField.c_str()));
        if (code == type && wanted
            && integerValue(memberOf(condition, targetField.c_str())) == wanted)
            return true;
    }
    return false;
}

} // namespace

// Code and type are checked and set here because only creation takes them; the remaining fields
// come from conditionFields(), shared with updateCondition().
json createCondition(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    requireObject(body);
    const std::string code = textOf(memberOf(body, "code"));
    if (code.empty())
        throw invalidRequest("a conditional price needs a code");
    if (partners::findByCode(state, "TariffConditionalPrice", code))
        throw ApiError(409,
                       "ALREADY_EXISTS",
                       "This code is already used.",
                       "Ce code est déjà utilisé.",
                       code);
    requireCode(memberOf(body, "type"), kConditionTypes, "type", false);
    json document = conditionFields(body);
    document["code"] = code;
    document["type"] = memberOf(body, "type");
    json created;
    state.database.transaction(
        [&] { created = records::create(state, conditions(state), document, context.userId()); });
    return readableCondition(state, created);
}

// The body must describe the condition in full, as at creation, because conditionFields() sets all
// its fields afresh: an optional one left out, such as priority, becomes null.
json updateCondition(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    requireObject(body);
    const auto id = integerValue(memberOf(body, "conditionalPriceId"));
    if (!id)
        throw invalidRequest("the body needs the whole number conditionalPriceId");
    json document = conditionFields(body);
    // The request names the record conditionalPriceId, while the shared update is told to find it
    // under id.
    document["id"] = *id;
    json saved;
    state.database.transaction([&] {
        saved = records::update(state, conditions(state), document, "id", context.userId());
    });
    return readableCondition(state, saved);
}

// The id comes from the query string, unlike the update, which takes it from the body.
json deleteCondition(RequestContext &context)
{
    return records::remove(context.state,
                           conditions(context.state),
                           context.queryInteger("id"),
                           context.userId());
}

// A condition is kept when it concerns both the customer side and the product side of the body and
// holds the searched text. The filters run first, so the display records are fetched only for the
// conditions that are kept.
json searchConditions(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    requireObject(body);
    const std::string search = lower(textOf(memberOf(body, "search")));
    std::vector<json> found;
    for (const auto &stored : state.store.all("TariffConditionalPrice")) {
        if (!concerns(stored,
                      body,
                      kCustomerTargets,
                      "customerApplicationType",
                      "customerApplicationExcluding")
            || !concerns(stored,
                         body,
                         kProductTargets,
                         "productApplicationType",
                         "productApplicationExcluding"))
            continue;
        // Code and name are searched as one lower-case text joined by a space, so "o1 sum" finds
        // code PROMO1 named Summer. An empty search skips the test.
        if (!search.empty()
            && lower(textOf(memberOf(stored, "code")) + " " + textOf(memberOf(stored, "name")))
                       .find(search)
                   == std::string::npos)
            continue;
        found.push_back(readableCondition(state, stored));
    }
    // The page is cut from the complete list of matches, following what the body asks for.
    return pageOf(conditions(state), std::move(found), body);
}

} // namespace zavo::server::tariff_records
