#include "printing/customer_prices.h"
#include "printing/reports.h"

#include <algorithm>
#include <cmath>

namespace zavo::server::printing {

namespace {

double numberAt(const json &record, const char *key, double fallback = 0)
{
    const json value = record.value(key, json());
    return value.is_number() ? value.get<double>() : fallback;
}

std::string textAt(const json &record, const char *key)
{
    const json value = record.value(key, json());
    return value.is_string() ? value.get<std::string>() : std::string();
}

bool sameId(const json &a, const json &b)
{
    return a.is_number_integer() && b.is_number_integer()
           && a.get<long long>() == b.get<long long>();
}

bool flag(const json &record, const char *key)
{
    const json value = record.value(key, json());
    return value.is_boolean() && value.get<bool>();
}

bool customerMatches(const json &condition, const json &customer)
{
    const std::string type = textAt(condition, "customerApplicationType");
    bool hit = true;
    if (type == "CUSTOMER")
        hit = sameId(condition.value("customerId", json()), customer.value("id", json()));
    else if (type == "CUSTOMER_GROUP")
        hit = sameId(condition.value("customerGroupId", json()), customer.value("groupId", json()));
    else if (type == "CUSTOMER_FAMILY")
        hit = sameId(condition.value("customerFamilyId", json()),
                     customer.value("familyId", json()));
    else if (type == "CUSTOMER_SUB_FAMILY")
        hit = sameId(condition.value("customerSubFamilyId", json()),
                     customer.value("subFamilyId", json()));
    else if (type == "CUSTOMER_TARIFF_SEGMENT")
        hit = sameId(condition.value("customerTariffSegmentId", json()),
                     customer.value("tariffSegmentId", json()));
    else if (type != "ALL")
        return false;
    return type == "ALL" ? true : hit != flag(condition, "customerApplicationExcluding");
}

bool productMatches(const json &condition, const json &product)
{
    const std::string type = textAt(condition, "productApplicationType");
    bool hit = true;
    if (type == "PRODUCT")
        hit = sameId(condition.value("productId", json()), product.value("id", json()));
    else if (type == "PRODUCT_FAMILY")
        hit = sameId(condition.value("productFamilyId", json()), product.value("familyId", json()));
    else if (type == "PRODUCT_SUB_FAMILY")
        hit = sameId(condition.value("productSubFamilyId", json()),
                     product.value("subFamilyId", json()));
    else if (type == "PRODUCT_CATEGORY")
        hit = sameId(condition.value("productCategoryId", json()),
                     product.value("categoryId", json()));
    else if (type == "PRODUCT_TARIFF_SEGMENT")
        hit = sameId(condition.value("productTariffSegmentId", json()),
                     product.value("tariffSegmentId", json()));
    else if (type != "ALL")
        return false;
    return type == "ALL" ? true : hit != flag(condition, "productApplicationExcluding");
}

bool validOn(const json &condition, const std::string &day)
{
    const std::string from = report_values::dayOf(condition.value("validFrom", json()));
    const std::string to = report_values::dayOf(condition.value("validTo", json()));
    return (from.empty() || from <= day) && (to.empty() || day <= to);
}

bool dependsOnQuantity(const json &condition)
{
    return numberAt(condition, "minQuantity", 0) > 1
           || condition.value("maxQuantity", json()).is_number();
}

double rounded(double price)
{
    return std::round(price * 10000.0) / 10000.0;
}

} // namespace

double tariffLinePrice(const json &tariff, const json &line, double basePrice)
{
    const std::string type = textAt(line, "specificType");
    if (type == "FIX")
        return numberAt(line, "fixedTariff");
    if (type == "COEF")
        return basePrice * numberAt(line, "specificCoefficient", 1);
    if (line.value("addedAmount", json()).is_number())
        return basePrice + numberAt(line, "addedAmount");
    return basePrice * numberAt(tariff, "coefficient", 1);
}

bool conditionApplies(const json &condition,
                      const json &customer,
                      const json &product,
                      const std::string &day)
{
    return validOn(condition, day) && !dependsOnQuantity(condition)
           && customerMatches(condition, customer) && productMatches(condition, product);
}

double customerPrice(const PriceContext &context,
                     const json &product,
                     double tariffPrice,
                     double basePrice)
{
    std::vector<const json *> additional;
    double price = tariffPrice;
    for (const json &condition : context.conditions) {
        if (!conditionApplies(condition, context.customer, product, context.day))
            continue;
        if (textAt(condition, "type") == "BASE") {
            const std::string priceType = textAt(condition, "priceType");
            if (priceType == "FIX")
                price = numberAt(condition, "fixedPrice");
            else if (priceType == "COEFFICIENT")
                price = basePrice * numberAt(condition, "coefficient", 1);
        } else {
            additional.push_back(&condition);
        }
    }
    std::stable_sort(additional.begin(), additional.end(), [](const json *a, const json *b) {
        return numberAt(*a, "priority", 1e9) < numberAt(*b, "priority", 1e9);
    });
    for (const json *condition : additional) {
        const std::string priceType = textAt(*condition, "priceType");
        if (priceType == "DISCOUNT_PERCENT")
            price *= 1 - numberAt(*condition, "discountPercent") / 100;
        else if (priceType == "DISCOUNT_AMOUNT")
            price -= numberAt(*condition, "discountAmount");
        else if (priceType == "FIX")
            price = numberAt(*condition, "fixedPrice");
        else if (priceType == "COEFFICIENT")
            price *= numberAt(*condition, "coefficient", 1);
    }
    return rounded(std::max(price, 0.0));
}

} // namespace zavo::server::printing
