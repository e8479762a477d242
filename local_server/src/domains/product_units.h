#pragma once

// A product's units as its packaging relates them: its average prices are
// kept per its buying unit, its sales lines are priced per its selling unit,
// or per its weight when it is bought by weight (they are billed by it).
#include "envelope.h"

#include <string>

namespace zavo::server {

struct ServerState;

// The base ("B", "U", "W", "V") of the product's buying or selling unit; "U"
// when the product names no unit.
std::string buyUnitBase(ServerState &state, const json &product);
std::string sellUnitBase(ServerState &state, const json &product);

// A price per the product's buying unit, per the unit its sales lines bill.
double pricePerSellUnit(ServerState &state, const json &product, double perBuyUnit);
// A price per the unit its sales lines bill, per the product's buying unit.
double pricePerBuyUnit(ServerState &state, const json &product, double perSellUnit);
// A price per the product's buying unit, per one of `base` ("B", "U", "W", "V").
double pricePerBase(ServerState &state, const json &product, double perBuyUnit, const std::string &base);
// A price per one `from`, per one `to`, as the product's packaging relates them.
double pricePerOtherBase(const json &product,
                         double price,
                         const std::string &from,
                         const std::string &to);

} // namespace zavo::server
