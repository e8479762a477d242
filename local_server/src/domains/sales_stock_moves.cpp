// When a sale line moves stock: a confirmed line (a delivery note) has taken
// its goods out of its lot in its warehouse, or out of the product's stock
// there when it names no lot; a confirmed line of a return credit note has
// put them back; a quote, an order not yet delivered and a price credit note
// move nothing. The stock arithmetic is the stock kit's.
#include "domains/credit_notes.h"
#include "domains/sales_records.h"
#include "domains/stock_line_moves.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server::sales {

namespace {

constexpr const char *kStockMoveKey = "stockMove";

// A sale from a lot of another product would take the wrong goods.
void requireLotOfProduct(ServerState &state, const json &line)
{
    if (!integerValue(line.value("lotId", json())))
        return;
    const json lot = stock::lotById(state, memberOf(line, "lotId"));
    if (!lot.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The lot of the line does not exist.",
                       "Le lot de la ligne n'existe pas.",
                       "Lot " + memberOf(line, "lotId").dump());
    if (integerValue(memberOf(lot, "productId")) != integerValue(memberOf(line, "productId")))
        throw ApiError(409,
                       "SALE_LOT_OTHER_PRODUCT",
                       "Lot " + textOr(memberOf(lot, "lotCode")) + " holds another product than "
                           + textOr(memberOf(line, "productCode")) + ".",
                       "Le lot " + textOr(memberOf(lot, "lotCode"))
                           + " n'est pas un lot de l'article "
                           + textOr(memberOf(line, "productCode")) + ".",
                       "lotId");
}

stock::Quantities plus(const stock::Quantities &a, const stock::Quantities &b)
{
    return {a.box + b.box, a.unit + b.unit, a.weight + b.weight, a.volume + b.volume};
}

// What a line's recorded move took from its lot in the warehouse.
stock::Quantities takenFromLot(const json &line, const json &lotId, long long warehouseId)
{
    stock::Quantities taken;
    for (const json &part : stock::partsNaming(line, kStockMoveKey, lotId))
        if (integerValue(memberOf(part, "warehouseId")) == warehouseId)
            taken = plus(taken, stock::quantitiesOf(part));
    return taken;
}

// What the line's lot held in its warehouse before the line took its goods:
// the row now, with what the line's recorded move took from it put back.
stock::Quantities heldBeforeLine(ServerState &state, const json &line, long long warehouseId)
{
    const json &lotId = memberOf(line, "lotId");
    return plus(stock::heldIn(state, lotId, warehouseId),
                takenFromLot(line, lotId, warehouseId));
}

// What the sale line a return credits took from the return's lot in its
// warehouse; nothing when the return credits no line.
stock::Quantities takenByCreditedLine(ServerState &state, const json &line, long long warehouseId)
{
    const json credited = item(state, kLines, line.value("creditedDetailId", json()));
    if (!credited.is_object())
        return {};
    return takenFromLot(credited, memberOf(line, "lotId"), warehouseId);
}

// Where a return that names no lot puts its goods back: the rows the sale
// line it credits took them from in the warehouse, each less what the other
// returns of that line already put back there.
std::vector<json> rowsTakenByCreditedLine(ServerState &state,
                                          const json &line,
                                          long long warehouseId)
{
    const json credited = item(state, kLines, line.value("creditedDetailId", json()));
    const json &move = credited.is_object() ? credited.value(kStockMoveKey, json()) : json();
    if (!move.is_object() || !move.value("parts", json()).is_array())
        return {};
    std::vector<json> rows;
    for (const auto &part : memberOf(move, "parts"))
        if (integerValue(memberOf(part, "warehouseId")) == warehouseId)
            rows.push_back(part);
    for (const auto &other :
         state.store.findSharedBy(kLines, "creditedDetailId", integerOr(memberOf(credited, "id"))))
        if (memberOf(*other, "id") != memberOf(line, "id"))
            for (auto &row : rows)
                row = stock::movePart(memberOf(row, "lotId"),
                                      memberOf(row, "productId"),
                                      warehouseId,
                                      plus(stock::quantitiesOf(row),
                                           takenFromLot(*other, memberOf(row, "lotId"), warehouseId)));
    return rows;
}

// The goods a line takes. Boxes taken from a lot carry their share of what
// its row holds, and boxes returned their share of what the credited sale
// took; any measure still at 0 follows from those the line gives through the
// packaging of its lot (else of its product): a box of eggs sold by the piece
// takes its pieces and its weight from the lot too, so that the lot's last
// box is not left holding the weight of two.
stock::Quantities packedQuantities(ServerState &state,
                                   const json &line,
                                   stock::Quantities quantities,
                                   const json &product,
                                   long long warehouseId,
                                   bool takenOut)
{
    const json lot = stock::lotById(state, line.value("lotId", json()));
    if (lot.is_object())
        quantities = stock::withBoxesShare(takenOut
                                               ? heldBeforeLine(state, line, warehouseId)
                                               : takenByCreditedLine(state, line, warehouseId),
                                           quantities);
    return stock::filledFromPackaging(quantities, lot, product);
}

// What a line takes out of stock, as its amounts count: a return puts its
// goods back however its lines were typed, a price credit note moves none.
stock::Quantities goodsTakenOut(const json &header, const json &line)
{
    const stock::Quantities typed = stock::quantitiesOf(line);
    return {countedGoods(header, typed.box),
            countedGoods(header, typed.unit),
            countedGoods(header, typed.weight),
            countedGoods(header, typed.volume)};
}

std::optional<stock::LineMoveRequest> stockRequest(ServerState &state,
                                                   const json &header,
                                                   const json &line)
{
    const std::string status = textOr(memberOf(line, "status"));
    if (textOr(memberOf(line, "lineType")) != "P" || (status != "C" && status != "R"))
        return std::nullopt;
    const stock::Quantities given = goodsTakenOut(header, line);
    if (given.box == 0 && given.unit == 0 && given.weight == 0 && given.volume == 0)
        return std::nullopt;
    const double sense = isCreditNote(header) ? -1 : 1;
    requireLotOfProduct(state, line);
    const json product = item(state, "Product", memberOf(line, "productId"));
    const long long warehouseId = integerOr(memberOf(line, "warehouseId"),
                                            integerOr(product.value("defaultWarehouseId", json()),
                                                      1));
    const stock::Quantities quantities
        = packedQuantities(state, line, sense > 0 ? given : -given, product, warehouseId, sense > 0);
    stock::LineMoveRequest request{memberOf(line, "lotId"),
                                   memberOf(line, "productId"),
                                   warehouseId,
                                   {sense * quantities.box,
                                    sense * quantities.unit,
                                    sense * quantities.weight,
                                    sense * quantities.volume}};
    if (sense < 0 && !integerValue(request.lotId))
        request.cameFrom = rowsTakenByCreditedLine(state, line, warehouseId);
    return request;
}

// A line that moves goods keeps the average they left at from its first
// move, so that its margin stays the one it was sold at whatever later
// receipts do to the average; a line that gives its goods back drops it.
void keepStockCost(ServerState &state, json &line)
{
    if (!line.value(kStockMoveKey, json()).is_object()) {
        line.erase(kStockCostKey);
        return;
    }
    const auto productId = integerValue(memberOf(line, "productId"));
    if (productId && !memberOf(line, kStockCostKey).is_number())
        line[kStockCostKey] = ProductCostBases(state).of(*productId);
}

} // namespace

void settleLineStock(ServerState &state,
                     const json &header,
                     json &line,
                     std::optional<long long> userId)
{
    stock::settleLineMove(state,
                          stock::Flow::Out,
                          line,
                          kStockMoveKey,
                          stockRequest(state, header, line),
                          userId);
    keepStockCost(state, line);
}

void releaseLineStock(ServerState &state, json &line, std::optional<long long> userId)
{
    stock::settleLineMove(state, stock::Flow::Out, line, kStockMoveKey, std::nullopt, userId);
}

void takeBackLineStock(ServerState &state, const json &line, std::optional<long long> userId)
{
    json leaving = line;
    releaseLineStock(state, leaving, userId);
}

bool movedStock(const json &line)
{
    return line.value(kStockMoveKey, json()).is_object();
}

std::vector<json> stockPartsOfLot(const json &line, const json &lotId)
{
    return stock::partsNaming(line, kStockMoveKey, lotId);
}

} // namespace zavo::server::sales
