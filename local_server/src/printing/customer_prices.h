#pragma once

// The price one customer pays for one product of its tariff, for a single
// unit on a given day, worked out as the sale line entry prices it: the
// tariff's gross price (the line's rule on the base price or the cost, and
// the tariff's fees for products sold in its unit), then the customer's
// conditional prices (the most advantageous base condition replaces the
// price, additional ones change it in their priority order), rounded to the
// product's price decimals. Conditions that depend on the quantity ordered
// are left out: a price list shows unit prices.
#include "document_store.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server {
struct ServerState;
}

namespace zavo::server::printing {

// A tariff and the base letter of its cost unit (its fees apply to the
// products sold in that unit base).
struct PricingTariff
{
    json record;
    std::optional<std::string> unitBase;
};

// A product and what its price is worked out from besides its tariff line;
// its costs are per its sale unit, as the prices made of them.
struct PricingProduct
{
    json record;
    double basePrice = 0; // its base tariff; 0 when it has none
    std::optional<std::string> sellUnitBase;
    double purchaseCost = 0; // weighted average purchase price
    double stockCost = 0;    // weighted average stock price
    double costPrice = 0;    // weighted average cost price
};

struct PriceContext
{
    json customer;
    std::vector<json> conditions; // every stored conditional price
    std::string day;              // "YYYY-MM-DD"
    // The cost a dynamic tariff multiplies ("pmpa", "pmps", "prix_revient",
    // "tarif_base"); none prices on the base price, as the tariff page does.
    std::optional<std::string> marginCostBase;
};

PricingTariff pricingTariff(ServerState &state, const json &tariff);
PricingProduct pricingProduct(ServerState &state, const json &product, double basePrice);
// The sales' margin cost base setting, "pmps" when it names none of the four.
std::string marginCostBaseCode(ServerState &state);

// The tariff's own price of a product before any conditional price: its
// line's rule (or the tariff's, without a line, given as an empty object),
// plus the fees. Not rounded.
double tariffLinePrice(const PricingTariff &tariff,
                       const json &line,
                       const PricingProduct &product,
                       const std::optional<std::string> &marginCostBase);

// Whether a conditional price applies to the customer and the product today.
bool conditionApplies(const json &condition,
                      const json &customer,
                      const json &product,
                      const std::string &day);

// The gross price after the customer's conditional prices, rounded to the
// product's price decimals (up to five when it has none); never below 0.
double customerPrice(const PriceContext &context, const json &product, double tariffPrice);

} // namespace zavo::server::printing
