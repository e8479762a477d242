/*
 * Converts a product's prices between its buy unit, its sell unit and other measures. Each
 * function finds the base letters of the units involved, takes the packaging figures from the
 * product and leaves the arithmetic to the shared packaging code. The stored product is only read.
 */
#include "domains/product_units.h"

#include "domains/document_json.h"

#include <zavo_shared/packaging.h>

namespace zavo::server {

namespace {

// Falls back to "U" both when the id leads to no unit record and when the record has no
// "baseUnit", so callers always have a base to convert with.
std::string unitBase(ServerState &state, const json &unitId)
{
    const json unit = item(state, "Unit", unitId);
    return unit.is_object() ? textOr(unit.value("baseUnit", json()), "U") : "U";
}

shared::packaging::Packaging packagingOf(const json &product)
{
    // These three figures are matched by position, so their order must follow the members of
    // Packaging.
    return {number(product.value("unitPerBox", json())),
            number(product.value("weightPerBox", json())),
            number(product.value("weightPerUnit", json()))};
}

} // namespace

std::string buyUnitBase(ServerState &state, const json &product)
{
    return unitBase(state, product.value("defaultBuyUnitId", json()));
}

std::string sellUnitBase(ServerState &state, const json &product)
{
    return unitBase(state, product.value("defaultSellUnitId", json()));
}

double pricePerSellUnit(ServerState &state, const json &product, double perBuyUnit)
{
    const std::string buy = buyUnitBase(state, product);
    // The target is the base billedBase picks from the buy and sell bases, not the sell base taken
    // directly.
    return shared::packaging::convertPrice(perBuyUnit,
                                           buy,
                                           shared::packaging::billedBase(buy,
                                                                         sellUnitBase(state,
                                                                                      product)),
                                           packagingOf(product));
}

double pricePerBuyUnit(ServerState &state, const json &product, double perSellUnit)
{
    const std::string buy = buyUnitBase(state, product);
    // Reverses pricePerSellUnit: the same two bases with source and target swapped. Both must keep
    // using billedBase alike, or a price taken there and back would change its measure.
    return shared::packaging::convertPrice(perSellUnit,
                                           shared::packaging::billedBase(buy,
                                                                         sellUnitBase(state,
                                                                                      product)),
                                           buy,
                                           packagingOf(product));
}

double pricePerBase(ServerState &state, const json &product, double perBuyUnit, const std::string &base)
{
    return pricePerOtherBase(product, perBuyUnit, buyUnitBase(state, product), base);
}

// Needs no server state, since the caller names both bases and no unit record is read.
double pricePerOtherBase(const json &product,
                         double price,
                         const std::string &from,
                         const std::string &to)
{
    return shared::packaging::convertPrice(price, from, to, packagingOf(product));
}

} // namespace zavo::server
