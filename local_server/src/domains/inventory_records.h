#pragma once

// The records of the stock-takes and the work on their lines, shared by the
// inventory routes (inventories.cpp) and their lines (inventory_lines.cpp).
#include "domain.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server::inventories {

inline constexpr const char *kHeaders = "InventoryHeader";
inline constexpr const char *kSelections = "InventorySelection";
inline constexpr const char *kDetails = "InventoryDetail";
inline constexpr const char *kMovements = "InventoryMovement";

inline constexpr const char *kSelection = "S";
inline constexpr const char *kInProgress = "P";
inline constexpr const char *kFinished = "F";

std::vector<CollectionSchema> inventorySchemas();
const std::vector<std::string> &movementKeys();

// Adds products to the inventory's selection or takes them out, as the body
// of "/Inventory/Product/Select" says.
void applySelection(ServerState &state,
                    long long inventoryId,
                    const json &body,
                    std::optional<long long> userId);

// One line per selected product and per lot of it with stock in the
// warehouse, the theoretical quantities taken from today's stock rows; lines
// already there keep their counts, lines no longer selected go.
void buildLines(ServerState &state, const json &header, std::optional<long long> userId);

// Each counted lot's stock row in the warehouse set to its count, the gap
// written as an inventory correction, the inventory's date stamped.
void correctStock(ServerState &state, const json &header, std::optional<long long> userId);

json detailReply(ServerState &state, const json &line);
// A count entry as the server answers it: with the record of its lot.
json movementReply(ServerState &state, const json &movement);

// A count entry on the line of its product and lot; the line's counted
// quantities follow.
json addCount(ServerState &state, long long inventoryId, const json &body,
              std::optional<long long> userId);
void addZeroCount(ServerState &state, const json &line, std::optional<long long> userId);
void removeCount(ServerState &state, const json &movement, std::optional<long long> userId);

} // namespace zavo::server::inventories
