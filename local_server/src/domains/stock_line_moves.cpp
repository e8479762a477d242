// The stock rows' arithmetic, and the moves of document lines made of it.
#include "domains/stock_line_moves.h"

#include "audit_trail.h"
#include "domains/document_json.h"
#include "json_values.h"
#include "server_state.h"

#include <map>

namespace zavo::server::stock {

namespace {

// The order must match the values in measureOf, as both are read with one index; joined to a group
// name, an entry gives a field such as "arrivalBox".
constexpr const char *kMeasureNames[] = {"Box", "Unit", "Weight", "Volume"};
// A new stock row gets all of these zeroed, and a row counts as empty only when all of them are
// zero, so a group left out here would escape both.
constexpr const char *kRowGroups[] = {"arrival",     "sales",       "invCorrection",   "movementIn",
                                      "movementOut", "productionInput", "productionOutput", "total"};

// A group of a stock row a change counts under, and the sign it counts with.
struct RowGroup
{
    const char *name;
    double sign;
};

double measureOf(const Quantities &quantities, int index)
{
    const double values[] = {quantities.box,
                             quantities.unit,
                             quantities.weight,
                             quantities.volume};
    return values[index];
}

Quantities scaled(const Quantities &quantities, double factor)
{
    return {quantities.box * factor,
            quantities.unit * factor,
            quantities.weight * factor,
            quantities.volume * factor};
}

Quantities minus(const Quantities &a, const Quantities &b)
{
    return {a.box - b.box, a.unit - b.unit, a.weight - b.weight, a.volume - b.volume};
}

// Looks at the groups as well as the total: a row with 50 in "arrival", 50 in "sales" and a total
// of 0 still carries its history and is not empty. A missing field reads as zero.
bool holdsNothing(const json &row)
{
    for (const char *group : kRowGroups)
        for (const char *measure : kMeasureNames)
            if (number(row.value(std::string(group) + measure, json(0.0))) != 0.0)
                return false;
    return true;
}

// The product's rows in the warehouse, oldest first, its row without lot
// among them.
std::vector<json> productRowsIn(ServerState &state, const json &productId, long long warehouseId)
{
    std::vector<json> rows;
    if (!state.schemas.count(kStocks))
        return rows;
    for (auto &row : state.store.findBy(kStocks, "warehouseId", warehouseId, "id"))
        if (integerValue(row["productId"]) == integerValue(productId))
            rows.push_back(std::move(row));
    return rows;
}

// Builds the row without storing it; adjustRow decides whether it is put. A lot supplies the
// product's id and code itself, so `product` is read only for a row without lot.
json newStockRow(ServerState &state,
                 const json &lot,
                 const json &product,
                 long long warehouseId,
                 std::optional<long long> userId)
{
    json row = withKeys(state.schema(kStocks).fields, json::object());
    const bool withLot = lot.is_object();
    row.update(
        json{{"id", state.store.nextId(kStocks)},
             {"createDate", state.clock.isoNow()},
             {"createUser", userId ? json(*userId) : json()},
             {"productId", withLot ? memberOf(lot, "productId") : memberOf(product, "id")},
             {"productCode", withLot ? memberOf(lot, "productCode") : memberOf(product, "code")},
             {"lotId", withLot ? memberOf(lot, "id") : json()},
             {"lotCode", withLot ? memberOf(lot, "lotCode") : json()},
             {"warehouseId", warehouseId},
             {"state", "1"}});
    for (const char *group : kRowGroups)
        for (const char *measure : kMeasureNames)
            row[std::string(group) + measure] = 0.0;
    return row;
}

// The stock row a part names: the lot's row in the warehouse, or the
// product's row without lot there; null when there is none yet.
json rowOf(ServerState &state, const json &lot, const json &productId, long long warehouseId)
{
    if (lot.is_object()) {
        for (auto &candidate : stockRowsOf(state, memberOf(lot, "id")))
            if (integerValue(candidate["warehouseId"]) == warehouseId)
                return std::move(candidate);
        return json();
    }
    for (auto &row : productRowsIn(state, productId, warehouseId))
        if (!integerValue(row["lotId"]))
            return std::move(row);
    return json();
}

// The cause an adjustment of a row's group is kept under; none for the
// groups of document lines.
const char *adjustmentCause(const std::string &group)
{
    if (group == "invCorrection")
        return "INVENTORY";
    if (group == "productionInput" || group == "productionOutput")
        return "PRODUCTION";
    if (group == "movementIn" || group == "movementOut")
        return "MOVEMENT";
    return nullptr;
}

// Adds quantities to a stock row, created on first use: into each group
// ("arrival", "sales", a transfer's cause), with its sign, and into the
// total, which a sale lowers.
void adjustRow(ServerState &state,
               const json &lot,
               const json &productId,
               long long warehouseId,
               const Quantities &quantities,
               std::initializer_list<RowGroup> groups,
               double totalSign,
               std::optional<long long> userId)
{
    json row = rowOf(state, lot, productId, warehouseId);
    // Stays null when the row is new, which gives the audit trail no earlier state and tells the
    // removal below that nothing is stored yet.
    json before;
    if (row.is_object())
        before = row;
    else
        row = newStockRow(state, lot, item(state, "Product", productId), warehouseId, userId);
    // With sales at 10 and the total at 100, a sale of 30 with group sign 1 and total sign -1
    // gives sales 40 and total 70.
    for (int index = 0; index < 4; ++index) {
        const std::string measure = kMeasureNames[index];
        const double value = measureOf(quantities, index);
        for (const RowGroup &group : groups)
            row[group.name + measure] = settledQuantity(number(row[group.name + measure])
                                                        + group.sign * value);
        row["total" + measure] = settledQuantity(number(row["total" + measure])
                                                 + totalSign * value);
    }
    // Only the first group with a cause is noted, so one change never leaves two entries. The
    // quantities are scaled by the total's sign, so the entry tells what the total gained or lost.
    for (const RowGroup &group : groups)
        if (const char *cause = adjustmentCause(group.name)) {
            noteAdjustment(state, productId, lot.is_object() ? memberOf(lot, "id") : json(),
                           warehouseId, scaled(quantities, totalSign), cause, userId);
            break;
        }
    // Only rows without lot are dropped when empty; a lot's row stays stored at zero. A row that
    // was never stored needs neither removal nor audit entry.
    if (!lot.is_object() && holdsNothing(row)) {
        if (before.is_object()) {
            state.store.remove(kStocks, integerOr(row["id"]));
            audit::recordChange(state, state.schema(kStocks), before, nullptr, userId);
        }
        return;
    }
    state.store.put(kStocks, row);
    audit::recordChange(state, state.schema(kStocks), before, row, userId);
}

json partOf(const LineMoveRequest &request)
{
    return movePart(request.lotId, request.productId, request.warehouseId, request.quantities);
}

} // namespace

// Writes the dated entry that stockFlows later counts. Nothing is written without the collection's
// schema, without a product id, or when all four measures are zero.
void noteAdjustment(ServerState &state,
                    const json &productId,
                    const json &lotId,
                    long long warehouseId,
                    const Quantities &change,
                    const char *cause,
                    std::optional<long long> userId)
{
    if (!state.schemas.count(kAdjustments) || !integerValue(productId))
        return;
    if (!change.box && !change.unit && !change.weight && !change.volume)
        return;
    state.store.putNew(kAdjustments,
                       json{{"id", state.store.nextId(kAdjustments)},
                            {"createDate", state.clock.isoNow()},
                            {"createUser", userId ? json(*userId) : json()},
                            {"productId", productId},
                            {"lotId", integerValue(lotId) ? lotId : json()},
                            {"warehouseId", warehouseId},
                            {"cause", cause},
                            {"box", change.box},
                            {"unit", change.unit},
                            {"weight", change.weight},
                            {"volume", change.volume}});
}

void receive(ServerState &state,
             const json &lot,
             long long warehouseId,
             const Quantities &quantities,
             std::optional<long long> userId)
{
    adjustRow(state,
              lot,
              memberOf(lot, "productId"),
              warehouseId,
              quantities,
              {{"arrival", 1}},
              1,
              userId);
}

// Goods made count under both "arrival" and "productionOutput" yet raise the total once: 40 kg
// adds 40 to each of the three. The second group's cause leaves one PRODUCTION entry.
void receiveMade(ServerState &state,
                 const json &lot,
                 long long warehouseId,
                 const Quantities &quantities,
                 std::optional<long long> userId)
{
    adjustRow(state,
              lot,
              memberOf(lot, "productId"),
              warehouseId,
              quantities,
              {{"arrival", 1}, {"productionOutput", 1}},
              1,
              userId);
}

void transfer(ServerState &state,
              const json &lot,
              long long warehouseId,
              const Quantities &quantities,
              TransferCause cause,
              std::optional<long long> userId)
{
    // A movement's source and a production's inputs lose the goods they count.
    static const std::map<TransferCause, RowGroup> causes{{TransferCause::MovementIn,
                                                           {"movementIn", 1}},
                                                          {TransferCause::MovementOut,
                                                           {"movementOut", -1}},
                                                          {TransferCause::ProductionInput,
                                                           {"productionInput", -1}}};
    // The quantities come signed and reach the total as they are, while the group's sign turns a
    // loss into a positive count: -25 for MovementOut gives "movementOut" +25 and total -25.
    adjustRow(state,
              lot,
              memberOf(lot, "productId"),
              warehouseId,
              quantities,
              {causes.at(cause)},
              1,
              userId);
}

// A lotId that holds no number is stored as null, so that parts without lot have one form and
// compare equal.
json movePart(const json &lotId,
              const json &productId,
              long long warehouseId,
              const Quantities &quantities)
{
    return json{{"lotId", integerValue(lotId) ? lotId : json()},
                {"productId", productId},
                {"warehouseId", warehouseId},
                {"box", quantities.box},
                {"unit", quantities.unit},
                {"weight", quantities.weight},
                {"volume", quantities.volume}};
}

// Serves both doing and undoing: sign 1 applies the part, -1 takes it back. Undoing a sale of 30
// lowers "sales" by 30 and raises the total by 30.
void applyPart(ServerState &state,
               Flow flow,
               const json &part,
               double sign,
               std::optional<long long> userId)
{
    // When the lot is not found, the part's own productId is used and the quantity lands on the
    // product's row without lot. With no product either, there is no row to name and the part is
    // skipped.
    const json lot = lotById(state, part.value("lotId", json()));
    const json productId = lot.is_object() ? memberOf(lot, "productId")
                                           : part.value("productId", json());
    if (!lot.is_object() && !integerValue(productId))
        return;
    const Quantities quantities = scaled(quantitiesOf(part), sign);
    const bool in = flow == Flow::In;
    adjustRow(state,
              lot,
              productId,
              integerOr(memberOf(part, "warehouseId")),
              quantities,
              {{in ? "arrival" : "sales", 1}},
              in ? 1 : -1,
              userId);
}

json partsFromProductStock(ServerState &state,
                           const json &productId,
                           long long warehouseId,
                           const Quantities &quantities)
{
    json parts = json::array();
    // The first measure that is not zero, in the order box, unit, weight, volume, decides how much
    // each row gives; the others follow in proportion.
    int lead = 0;
    while (lead < 4 && measureOf(quantities, lead) == 0.0)
        ++lead;
    if (lead == 4)
        return parts;
    const double wanted = measureOf(quantities, lead);
    const std::vector<json> rows = productRowsIn(state, productId, warehouseId);
    // A negative amount is goods coming in: all of it goes to the newest row, whatever its state,
    // or to no lot when the product has no rows there.
    if (wanted < 0) {
        parts.push_back(movePart(rows.empty() ? json() : memberOf(rows.back(), "lotId"),
                                 productId,
                                 warehouseId,
                                 quantities));
        return parts;
    }
    Quantities left = quantities;
    double toTake = wanted;
    // For 10 boxes weighing 50 kg against rows holding 4 and 20 boxes, the first part is 4/10 of
    // the request, 4 boxes and 20 kg, and the second takes what is left, 6 boxes and 30 kg, so
    // rounding leaves no remainder.
    for (const auto &row : rows) {
        const double held = number(memberOf(row, "total" + std::string(kMeasureNames[lead])));
        // A row without a state counts as "1". Rows holding nothing or less are passed over, as
        // they would make a part of zero or negative size.
        if (toTake <= 0 || held <= 0 || textOr(memberOf(row, "state"), "1") != "1")
            continue;
        const double taken = std::min(held, toTake);
        // The other measures follow the leading one; the last part takes the rest.
        const Quantities part = taken == toTake ? left : scaled(quantities, taken / wanted);
        parts.push_back(movePart(memberOf(row, "lotId"), productId, warehouseId, part));
        left = minus(left, part);
        toTake -= taken;
    }
    // What the rows cannot cover still goes out, from the product's row without lot, whose total
    // may fall below zero: 50 wanted with 30 held leaves a part of 20.
    if (toTake > 0)
        parts.push_back(movePart(json(), productId, warehouseId, left));
    return parts;
}

namespace {

// Goods coming back (negative `quantities`) spread over the rows they came
// from, the last taken first, each up to what its part may take back; what
// is left goes where goods coming in without a lot go.
json partsBackTo(ServerState &state,
                 const std::vector<json> &cameFrom,
                 const json &productId,
                 long long warehouseId,
                 const Quantities &quantities)
{
    int lead = 0;
    while (lead < 4 && measureOf(quantities, lead) == 0.0)
        ++lead;
    if (lead == 4)
        return json::array();
    const double wanted = -measureOf(quantities, lead);
    json parts = json::array();
    Quantities left = quantities;
    double toGive = wanted;
    // A return of 25 against parts of 30 and then 20 gives 20 back to the last and 5 to the first,
    // both written as negative parts.
    for (auto from = cameFrom.rbegin(); from != cameFrom.rend() && toGive > 0; ++from) {
        const json &lotId = memberOf(*from, "lotId");
        const double room = measureOf(quantitiesOf(*from), lead);
        // A part without lot may take goods back, but one whose lot is not found is skipped, as
        // applyPart would put its share on the row without lot.
        if (room <= 0 || (!lotId.is_null() && !lotById(state, lotId).is_object()))
            continue;
        const double given = std::min(room, toGive);
        const Quantities part = given == toGive ? left : scaled(quantities, given / wanted);
        parts.push_back(movePart(lotId, productId, warehouseId, part));
        left = minus(left, part);
        toGive -= given;
    }
    // `left` is still negative here, so partsFromProductStock returns it as one part on the newest
    // row.
    if (toGive > 0)
        for (const auto &part : partsFromProductStock(state, productId, warehouseId, left))
            parts.push_back(part);
    return parts;
}

} // namespace

// Replaces the line's recorded move with the requested one: old parts are undone, new ones chosen
// and applied, and the result is kept under `key`. Repeating the same request changes nothing.
// Stock rows are stored here, but the line is changed only in the json given, so saving it is left
// to the caller.
void settleLineMove(ServerState &state,
                    Flow flow,
                    json &line,
                    const char *key,
                    const std::optional<LineMoveRequest> &request,
                    std::optional<long long> userId)
{
    const json recorded = line.value(key, json());
    const json asked = request ? partOf(*request) : json();
    if (recorded.is_object() && recorded.value("asked", json()) == asked)
        return;
    // This must come before new parts are chosen, as they are read from the rows' totals. If a
    // line takes 80 of 100 and then asks for 90, undoing first shows 100 held; otherwise only 20
    // would be seen.
    if (recorded.is_object() && recorded.value("parts", json()).is_array())
        for (const auto &part : memberOf(recorded, "parts"))
            applyPart(state, flow, part, -1, userId);
    if (!request) {
        line[key] = nullptr;
        return;
    }
    json parts = json::array();
    // A named lot takes the whole quantity, even beyond what its row holds.
    if (integerValue(request->lotId)) {
        parts.push_back(asked);
    } else if (!request->cameFrom.empty()) {
        parts = partsBackTo(state,
                            request->cameFrom,
                            request->productId,
                            request->warehouseId,
                            request->quantities);
    } else {
        // The product's rows are read as goods going out; an incoming line reads the other way.
        const double sense = flow == Flow::Out ? 1 : -1;
        // An incoming 50 is passed as -50 and lands on the newest row; an incoming -50, goods sent
        // back, is passed as 50 and drawn from the oldest rows on. The loop below turns the signs
        // back.
        parts = partsFromProductStock(state,
                                      request->productId,
                                      request->warehouseId,
                                      scaled(request->quantities, sense));
        for (auto &part : parts)
            part = movePart(part["lotId"],
                            part["productId"],
                            request->warehouseId,
                            scaled(quantitiesOf(part), sense));
    }
    for (const auto &part : parts)
        applyPart(state, flow, part, 1, userId);
    // The next call compares its request with "asked" and undoes "parts", which could not be
    // worked out again once the rows have changed.
    line[key] = json{{"asked", asked}, {"parts", parts}};
}

// `gap` is added as given: -3 lowers "invCorrection" and the total by 3 and is noted as INVENTORY.
// A null lotId, or one not found, corrects the product's row without lot.
void correctRow(ServerState &state,
                const json &lotId,
                const json &productId,
                long long warehouseId,
                const Quantities &gap,
                std::optional<long long> userId)
{
    const json lot = lotId.is_null() ? json() : lotById(state, lotId);
    adjustRow(state, lot, productId, warehouseId, gap, {{"invCorrection", 1}}, 1.0, userId);
}

// Returns copies of the parts. A null lotId finds the parts without lot, since movePart stores
// null for them; a line with no recorded move gives an empty list.
std::vector<json> partsNaming(const json &line, const char *key, const json &lotId)
{
    std::vector<json> found;
    const json recorded = line.value(key, json());
    if (!recorded.is_object() || !recorded.value("parts", json()).is_array())
        return found;
    for (const auto &part : memberOf(recorded, "parts"))
        if (part.value("lotId", json()) == lotId)
            found.push_back(part);
    return found;
}

} // namespace zavo::server::stock
