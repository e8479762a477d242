#pragma once

// Lots and their stock per warehouse: what the stock resource answers and
// what the goods receipts of the arrivals resource write. A lot is created
// when a purchase line is received; its stock rows hold, per warehouse, the
// quantities received, delivered and corrected, and what is left.
#include "domain.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zavo::server::stock {

inline constexpr const char *kLots = "Lot";
inline constexpr const char *kStocks = "Stock";
inline constexpr const char *kWarehouses = "Warehouse";
inline constexpr const char *kMovements = "StockMovement";
// What changed a product's stock besides the lines of its documents: the
// corrections of stock takes, the inputs and outputs of productions and the
// movements between warehouses, one entry per stock row changed, in the
// order they happened. The weighted average prices read them to tell the
// stock held at each receipt, the material balance a row's stock on a day.
inline constexpr const char *kAdjustments = "StockAdjustment";

const std::vector<std::string> &lotKeys();
const std::vector<std::string> &lotExtensionKeys();
const std::vector<std::string> &lotAttributeKeys();

// The four measures, in their order.
struct Quantities
{
    double box = 0;
    double unit = 0;
    double weight = 0;
    double volume = 0;

    Quantities operator-() const { return {-box, -unit, -weight, -volume}; }
};
Quantities quantitiesOf(const json &values);

// What a lot's stock row in a warehouse holds now (all 0 when it has none).
Quantities heldIn(ServerState &state, const json &lotId, long long warehouseId);

// Boxes taken out of a row carry their share of its kilos: a take that
// leaves its weight at 0 takes the boxes' part of the row's weight (the
// row's last boxes all of it), so that a row is never left with kilos and no
// box. A take of no boxes, of more boxes than the row holds, or from a row
// without boxes is left as it is.
Quantities withBoxesShare(const Quantities &held, Quantities taken);

// Measures a line leaves at 0 follow from those it gives through the
// packaging of its lot, else of its product: pieces from boxes, weight from
// pieces (or from boxes when the pieces have no weight).
Quantities filledFromPackaging(Quantities quantities, const json &lot, const json &product);

// Settles ("0") or reactivates ("1") the stock rows of lots in warehouses
// (lot and warehouse ids); a lot is active while one of its rows is. A 404
// when a warehouse holds no stock of its lot.
void settleStock(ServerState &state,
                 const std::vector<std::pair<long long, long long>> &targets,
                 const std::string &target,
                 std::optional<long long> userId);

// The lots of the demo's opening stock rows, as the rows name them; a lot
// already stored is kept.
void seedOpeningLots(ServerState &state);

// A new lot of `product`, received from `supplier` (null for none); `fields`
// gives the line's own values (supplierLot, labels, prices, durationDate,
// deliveryDate) and `attributes` the attribute values of the line. Stored
// with its code and chrono; call inside a transaction.
json createLot(ServerState &state,
               const json &product,
               const json &supplier,
               const json &fields,
               const json &attributes,
               std::optional<long long> userId);

// Adds a receipt (negative quantities take it back) to the stock row of the
// lot in the warehouse, creating the row on the first receipt.
void receive(ServerState &state,
             const json &lot,
             long long warehouseId,
             const Quantities &quantities,
             std::optional<long long> userId);
// A receipt of goods a production made: received, and counted as made.
void receiveMade(ServerState &state,
                 const json &lot,
                 long long warehouseId,
                 const Quantities &quantities,
                 std::optional<long long> userId);

// The lot as the stock resource answers it: stock rows with their
// warehouse, and the history of its documents when asked.
json lotReply(ServerState &state, const json &stored, bool withHistory);

// Attribute bodies as the lot stores them (numbered, on the lot); call
// inside a transaction.
json storedLotAttributes(ServerState &state, const json &attributes, long long lotId);

// The stored lot with this identifier, or null.
json lotById(ServerState &state, const json &lotId);

// The stored lot with this identifier; a 404 when there is none.
json lotOr404(ServerState &state, long long id);

// The lot's stock rows, one per warehouse, in the order they were made.
std::vector<json> stockRowsOf(ServerState &state, const json &lotId);

// Records that the stock row of the product (and lot) in the warehouse
// changed by `change` for `cause` ("INVENTORY", "PRODUCTION", "MOVEMENT"); call inside
// the transaction that changes the row.
void noteAdjustment(ServerState &state,
                    const json &productId,
                    const json &lotId,
                    long long warehouseId,
                    const Quantities &change,
                    const char *cause,
                    std::optional<long long> userId);

// What a stock row counts a transfer under, besides its total: the goods
// a movement brings in or takes out, those a production consumes.
enum class TransferCause { MovementIn, MovementOut, ProductionInput };

// Moves quantities into (negative: out of) the lot's stock row in the
// warehouse without counting them as received, counting what moved under
// its cause (positive for the way the cause moves goods, negative when it is
// undone); call inside a transaction.
void transfer(ServerState &state,
              const json &lot,
              long long warehouseId,
              const Quantities &quantities,
              TransferCause cause,
              std::optional<long long> userId);

// The active lots as the lot list opens on them: one per lot and warehouse
// whose stock row is active (state "1"), each given as its lot.
std::vector<json> activeLotsPerWarehouse(ServerState &state);

// Every product's stock figures and weighted average prices computed again
// from the folder's documents, as the recalculation of stock and prices does
// for one; call inside a transaction.
void recalculateEveryProduct(ServerState &state, std::optional<long long> userId);

// Every stored record of the collection (none when it is not declared).
std::vector<json> allRecords(ServerState &state, const std::string &collection);

// The warehouse as the stock resource answers it (stock_warehouses.cpp).
json warehouseReply(ServerState &state, const json &stored);

} // namespace zavo::server::stock
