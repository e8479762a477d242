#pragma once

// The price one customer pays for one product of its tariff, for a single
// unit on a given day: the tariff line's price, then the customer's
// conditional prices (a base condition replaces the price, additional ones
// lower it in their priority order). Conditions that depend on the quantity
// ordered are left out: a price list shows unit prices.
#include "document_store.h"

#include <string>
#include <vector>

namespace zavo::server::printing {

struct PriceContext
{
    json customer;
    json tariff;
    std::vector<json> conditions; // every stored conditional price
    std::string day;              // "YYYY-MM-DD"
};

// The tariff's own price of a product: the line's fixed price, its
// coefficient or added amount on the base price, else the tariff's
// coefficient on the base price.
double tariffLinePrice(const json &tariff, const json &line, double basePrice);

// Whether a conditional price applies to the customer and the product today.
bool conditionApplies(const json &condition,
                      const json &customer,
                      const json &product,
                      const std::string &day);

double customerPrice(const PriceContext &context,
                     const json &product,
                     double tariffPrice,
                     double basePrice);

} // namespace zavo::server::printing
