/*
 * Computes the price one customer pays for one product in two stages. pricingTariff and
 * pricingProduct first gather the records, unit bases and costs per sale unit, and tariffLinePrice
 * turns them into an unrounded price with fees. customerPrice then takes that price, keeps the
 * conditions that conditionApplies accepts, lets at most one base condition replace it and runs
 * the additional ones over the result in priority order. Rounding and the floor at zero come last,
 * so the steps before work on full precision. The small readers at the top treat a value of the
 * wrong JSON type like a missing one.
 */
#include "printing/customer_prices.h"

#include "domains/document_json.h"
#include "domains/product_units.h"
#include "printing/reports.h"
#include "setting_rows.h"

#include <algorithm>
#include <cmath>

namespace zavo::server::printing {

namespace {

// The most decimals a price keeps when its product states none.
constexpr int kMostPriceDecimals = 5;

// A number stored as text counts as missing: "12" gives the fallback, not 12.
double numberAt(const json &record, const char *key, double fallback = 0)
{
    const json value = record.value(key, json());
    return value.is_number() ? value.get<double>() : fallback;
}

// Keeps a stored 0 apart from no value at all, which numberAt cannot do; effectiveCoefficient and
// appliedBefore depend on that difference.
std::optional<double> optionalAt(const json &record, const char *key)
{
    const json value = record.value(key, json());
    return value.is_number() ? std::optional(value.get<double>()) : std::nullopt;
}

std::string textAt(const json &record, const char *key)
{
    const json value = record.value(key, json());
    return value.is_string() ? value.get<std::string>() : std::string();
}

// Two missing ids are not the same id. Without the integer checks a customer with no group would
// match a condition that names no group.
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

std::optional<std::string> unitBaseOf(ServerState &state, const json &unitId)
{
    const json unit = item(state, "Unit", unitId);
    const json base = unit.is_object() ? unit.value("baseUnit", json()) : json();
    return base.is_string() ? std::optional(base.get<std::string>()) : std::nullopt;
}

// The customer side; an excluding condition still concerns customers, so
// "every customer but none" matches nobody.
bool customerMatches(const json &condition, const json &customer)
{
    // An unknown or missing type returns false before the exclusion is applied, so excluding
    // cannot turn it into a match.
    const std::string type = textAt(condition, "customerApplicationType");
    const bool excluding = flag(condition, "customerApplicationExcluding");
    if (type == "ALL")
        return !excluding;
    bool hit = false;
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
    else
        return false;
    // Excluding inverts the result: a condition on group 4 with the flag set matches customers of
    // group 7, and those without a group, but not those of group 4.
    return hit != excluding;
}

bool productMatches(const json &condition, const json &product)
{
    const std::string type = textAt(condition, "productApplicationType");
    bool hit = false;
    if (type == "ALL")
        hit = true;
    else if (type == "PRODUCT")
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
    // The same inversion as for customers; "ALL" with the flag set therefore matches no product.
    return hit != flag(condition, "productApplicationExcluding");
}

// Compares days as text, which is chronological only while both sides are "YYYY-MM-DD". Both
// bounds are included and an empty one is open: from 2024-03-01 with no end accepts 2024-03-01 and
// every later day.
bool validOn(const json &condition, const std::string &day)
{
    const std::string from = report_values::dayOf(condition.value("validFrom", json()));
    const std::string to = report_values::dayOf(condition.value("validTo", json()));
    return (from.empty() || from <= day) && (to.empty() || day <= to);
}

// A minimum of 1 or less is met by a single unit and does not count as a dependency, but a numeric
// maximum does, whatever its size.
bool dependsOnQuantity(const json &condition)
{
    return numberAt(condition, "minQuantity", 0) > 1
           || condition.value("maxQuantity", json()).is_number();
}

// The product's cost that a dynamic tariff multiplies.
double dynamicCost(const PricingProduct &product, const std::string &code)
{
    if (code == "pmpa")
        return product.purchaseCost;
    if (code == "tarif_base")
        return product.basePrice;
    if (code == "prix_revient")
        return product.costPrice;
    // Reached for "pmps" and for any code not tested above.
    return product.stockCost;
}

// The line's coefficient, else the tariff's, else 1.
double effectiveCoefficient(const json &line, const json &tariff)
{
    // A specific coefficient of 0 is used as it stands; only a missing or non-numeric one falls
    // back to the tariff's.
    if (const auto own = optionalAt(line, "specificCoefficient"))
        return *own;
    return numberAt(tariff, "coefficient", 1);
}

// A condition's price from `price`; a value it lacks leaves the price as it was.
double applied(double price, const json &condition)
{
    // Only FIX ignores the incoming price. From 20, a 15 percent discount gives 17 and a discount
    // amount of 25 gives -5; negative results are left for customerPrice to clamp after the last
    // condition.
    const std::string type = textAt(condition, "priceType");
    if (type == "FIX")
        return optionalAt(condition, "fixedPrice").value_or(price);
    if (type == "COEFFICIENT")
        return price * optionalAt(condition, "coefficient").value_or(1);
    if (type == "DISCOUNT_PERCENT")
        return price - price * numberAt(condition, "discountPercent") / 100;
    if (type == "DISCOUNT_AMOUNT")
        return price - numberAt(condition, "discountAmount");
    return price;
}

// Equal priorities by id; otherwise a condition without priority comes last.
bool appliedBefore(const json *a, const json *b)
{
    const auto first = optionalAt(*a, "priority");
    const auto second = optionalAt(*b, "priority");
    // Two missing priorities compare equal too, so they are also ordered by id. Priorities 2, none
    // and 1 come out as 1, 2, none.
    if (first == second)
        return numberAt(*a, "id") < numberAt(*b, "id");
    if (!first || !second)
        return first.has_value();
    return *first < *second;
}

} // namespace

PricingTariff pricingTariff(ServerState &state, const json &tariff)
{
    return {tariff, unitBaseOf(state, tariff.value("unitId", json()))};
}

PricingProduct pricingProduct(ServerState &state, const json &product, double basePrice)
{
    // The three costs go through the sale unit conversion because tariffLinePrice multiplies them
    // directly; basePrice is stored as the caller gives it. A missing cost enters the conversion
    // as 0.
    const auto perSellUnit = [&](const char *key) {
        return pricePerSellUnit(state, product, numberAt(product, key));
    };
    // Filled by position: the last three values are all doubles and must keep the struct's order
    // of purchase, stock and cost price, since a swap would still compile.
    return {product,
            basePrice,
            unitBaseOf(state, product.value("defaultSellUnitId", json())),
            perSellUnit("weightedAveragePurchasePrice"),
            perSellUnit("weightedAverageStockPrice"),
            perSellUnit("weightedAverageCostPrice")};
}

std::string marginCostBaseCode(ServerState &state)
{
    // An unset setting becomes an empty text, which equals none of the known codes and so ends at
    // "pmps".
    const std::string code = settingText(state, "sale.margin_cost_base").value_or("");
    for (const char *known : {"pmpa", "pmps", "prix_revient", "tarif_base"})
        if (code == known)
            return code;
    return "pmps";
}

double tariffLinePrice(const PricingTariff &tariff,
                       const json &line,
                       const PricingProduct &product,
                       const std::optional<std::string> &marginCostBase)
{
    // The fees are added once, unmultiplied, in every branch below. The bases are compared as
    // optionals, so two absent ones are equal as well.
    const json &terms = tariff.record;
    const double fees = product.sellUnitBase == tariff.unitBase
                            ? numberAt(terms, "transportValue") + numberAt(terms, "brokerageValue")
                            : 0;
    // The line's own fixed price is tested before the tariff's type, so it wins under any tariff
    // and uses neither base price nor coefficient.
    const std::string type = textAt(line, "specificType");
    if (type == "FIX")
        return numberAt(line, "fixedTariff") + fees;
    // Under a fixed tariff a line adds its amount to the base price; a
    // coefficient is not applied.
    if (textAt(terms, "type") == "FIX")
        return product.basePrice + numberAt(line, "addedAmount") + fees;
    // With a basis of 10, fees of 0.5 and a tariff coefficient of 1.3, a COEF line with its own
    // 1.4 gives 14.5, an AMOUNT line adding 2 gives 12.5, and an empty line gives 13.5.
    const double basis = textAt(terms, "reference") == "BASE" || !marginCostBase
                             ? product.basePrice
                             : dynamicCost(product, *marginCostBase);
    if (type == "COEF")
        return effectiveCoefficient(line, terms) * basis + fees;
    if (type == "AMOUNT")
        return basis + numberAt(line, "addedAmount") + fees;
    return numberAt(terms, "coefficient", 1) * basis + fees;
}

bool conditionApplies(const json &condition,
                      const json &customer,
                      const json &product,
                      const std::string &day)
{
    return validOn(condition, day) && !dependsOnQuantity(condition)
           && customerMatches(condition, customer) && productMatches(condition, product);
}

double customerPrice(const PriceContext &context, const json &product, double tariffPrice)
{
    const json *base = nullptr;
    double price = tariffPrice;
    std::vector<const json *> additional;
    // Iterates by reference because base and additional keep pointers to the conditions; pointers
    // to a loop copy would dangle.
    for (const json &condition : context.conditions) {
        if (!conditionApplies(condition, context.customer, product, context.day))
            continue;
        const std::string type = textAt(condition, "type");
        // Of the base conditions the one giving the lowest price, the first on a tie.
        if (type == "BASE" && (!base || applied(tariffPrice, condition) < price)) {
            // Each base condition is computed from tariffPrice, not from the running price, so
            // they compete and never stack. The first one is taken even when it raises the price:
            // from 10, a fixed 12 alone gives 12, and a 10 percent discount beside it brings the
            // price to 9.
            base = &condition;
            price = applied(tariffPrice, condition);
        } else if (type == "ADDITIONAL") {
            additional.push_back(&condition);
        }
    }
    // Sorted after the loop because additional conditions compound, so their order changes the
    // result: from 10, minus 10 percent then minus 1 gives 8, the other way round 8.1.
    std::stable_sort(additional.begin(), additional.end(), appliedBefore);
    for (const json *condition : additional)
        price = applied(price, *condition);
    const json decimals = product.value("priceDecimal", json());
    return std::max(roundTo(price,
                            decimals.is_number_integer() ? decimals.get<int>() : kMostPriceDecimals),
                    0.0);
}

} // namespace zavo::server::printing
