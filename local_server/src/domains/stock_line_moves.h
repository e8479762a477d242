#pragma once

// How a document line moves stock, one kit for receipts and sales. A move is
// made of parts, each the quantities one stock row gave or took: the row of a
// lot in a warehouse, or, for a line that names no lot, the product's rows in
// that warehouse. The line keeps what it moved, so that a correction, a line
// sent back to an earlier status, a deletion or a return takes back exactly
// that. Quantities may leave a row negative: the row then shows the deficit.
#include "domains/stock_records.h"

#include <optional>

namespace zavo::server::stock {

// Which columns of a stock row a line's quantities count in: goods coming in
// (a receipt) count as arrived and add to the total; goods going out (a
// sale) count as sold and come off the total. Negative quantities go the
// other way: a return to the supplier, a customer's return.
enum class Flow { In, Out };

// One part of a move: {"lotId", "productId", "warehouseId", "box", "unit",
// "weight", "volume"}; a null lotId names the product's own row, without lot.
json movePart(const json &lotId,
              const json &productId,
              long long warehouseId,
              const Quantities &quantities);

// Applies one part to its stock row (created on first use); `sign` -1 takes
// it back. A row without lot that comes back to nothing goes.
void applyPart(ServerState &state,
               Flow flow,
               const json &part,
               double sign,
               std::optional<long long> userId);

// The parts of a line that names no lot: goods going out are taken from the
// product's rows in the warehouse that hold some, oldest first, and what no
// row holds from the product's row without lot; goods coming in go to the
// product's newest row there, else to its row without lot.
json partsFromProductStock(ServerState &state,
                           const json &productId,
                           long long warehouseId,
                           const Quantities &quantities);

// What a line asks of the stock, as the side's own rule reads it: the lot
// (null for none), product, warehouse and signed quantities; no value when
// the line moves nothing in its present state.
struct LineMoveRequest
{
    json lotId;
    json productId;
    long long warehouseId = 0;
    Quantities quantities;
    // For goods coming back without a lot: the rows they came from, each
    // part what may still go back to its row, in the order they were taken.
    // They go back there, the last taken first, before the product's newest row.
    std::vector<json> cameFrom;
};

// Brings the stock to what the line now asks: when the request differs from
// what the line recorded under `key`, the recorded move is taken back and the
// new one made and recorded (nothing recorded when nothing is asked).
void settleLineMove(ServerState &state,
                    Flow flow,
                    json &line,
                    const char *key,
                    const std::optional<LineMoveRequest> &request,
                    std::optional<long long> userId);

// Adds a stock take's gap to the row it names, created when the warehouse
// held none of it: the lot's row there, or the product's row without lot.
void correctRow(ServerState &state,
                const json &lotId,
                const json &productId,
                long long warehouseId,
                const Quantities &gap,
                std::optional<long long> userId);

// The parts a line's recorded move (under `key`) gave to or took from the lot.
std::vector<json> partsNaming(const json &line, const char *key, const json &lotId);

} // namespace zavo::server::stock
