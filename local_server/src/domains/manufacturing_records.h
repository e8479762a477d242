#pragma once

// Production orders and recipes: an order consumes its input lines (products
// from their lots, and resources) and makes its output lines. Finishing it
// takes the inputs out of their lots' stock and makes one lot per output;
// cancelling a finished order undoes both.
#include "domain.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server::manufacturing {

inline constexpr const char *kOrders = "ManufacturingProduction";
inline constexpr const char *kRecipes = "ManufacturingBom";
inline constexpr const char *kRecipeList = "MANUFACTURING_BOM";

const std::vector<std::string> &orderKeys();
const std::vector<std::string> &inputKeys();
const std::vector<std::string> &outputKeys();

// The replies of an order (each line with the unit, product, resource, lot
// and warehouse it names, and the order's recipe) and of a recipe.
json orderReply(ServerState &state, const json &stored);
// The text of orderReply(state, stored), each named record written once.
std::string orderReplyText(ServerState &state, const json &stored);
json recipeReply(const json &stored);

// The planned quantity that counts for a line: boxes, pieces or weight by
// the base of its unit; 0 for any other base or no unit.
double plannedInBase(ServerState &state, const json &line);

// Stores the costs of the lines and of the order from the inputs' unit costs
// and the outputs' shares.
void computeCosts(ServerState &state, json &order);

// Finishing: the inputs leave their lots, a lot per output enters its
// warehouse. Cancelling a finished order: the reverse, refused once a made
// lot has been sold or moved. Call inside the transaction that stores the
// order.
void finishOrder(ServerState &state, json &order, std::optional<long long> userId);
void cancelOrder(ServerState &state, json &order, std::optional<long long> userId);

// The stored order whose output made the lot, or null.
json orderOfLot(ServerState &state, const json &lotId);

// The entry a made lot shows in its history: the order that made it.
std::optional<json> productionEntry(ServerState &state, const json &lot);

// Creation and change, as the routes and the demo data use them.
long long createOrder(ServerState &state, const json &body, std::optional<long long> userId);
void changeOrder(ServerState &state, const json &body, std::optional<long long> userId);
long long createRecipe(ServerState &state, const json &body, std::optional<long long> userId);

void seedDemoOrders(ServerState &state);

} // namespace zavo::server::manufacturing
