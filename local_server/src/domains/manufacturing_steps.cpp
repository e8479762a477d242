// The costs of an order and what finishing or cancelling it does to stock.
#include "audit_trail.h"
#include "domains/document_json.h"
#include "domains/manufacturing_records.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <cmath>
#include <set>

namespace zavo::server::manufacturing {

namespace {

// Works out what an order costs and carries its finishing and cancelling through to stock.
// Finishing first checks and takes the planned inputs lot by lot, then creates, prices, dates and
// fills a lot per output, and writes on the lines the quantities, warehouses and lot ids it used.
// Cancelling depends on those written values: it compares them with the present stock, removes the
// made lots and then gives the inputs back. The functions change the order passed in as well as
// the store, and refuse by throwing, possibly after earlier lines have moved stock, so the
// caller's transaction must cover the whole call.
constexpr double kTolerance = 1e-9;

// Volume is fixed at 0 because order lines are planned in boxes, pieces and weight; code that
// reads a volume from the result must expect 0.
stock::Quantities plannedOf(const json &line)
{
    return {number(memberOf(line, "boxPlanned")),
            number(memberOf(line, "unitPlanned")),
            number(memberOf(line, "weightPlanned")),
            0.0};
}

// These fields are the record of what really moved. Cancelling reads them back, for the inputs to
// return and for the check on the made lots, so they must match the quantities given to stock.
void setActuals(json &line, const stock::Quantities &quantities)
{
    line["boxActual"] = quantities.box;
    line["unitActual"] = quantities.unit;
    line["weightActual"] = quantities.weight;
}

// Gives a copy of the row, or null when the lot has no row in that warehouse; changing the result
// does not change the store.
json stockRowIn(ServerState &state, const json &lot, long long warehouseId)
{
    for (auto &row : stock::stockRowsOf(state, memberOf(lot, "id")))
        if (integerValue(row["warehouseId"]) == warehouseId)
            return row;
    return json();
}

// The warehouse an input is taken from: its own, else the lot's only one.
long long inputWarehouse(ServerState &state, json &line, const json &lot)
{
    if (const auto id = integerValue(line["warehouseId"]))
        return *id;
    const auto rows = stock::stockRowsOf(state, memberOf(lot, "id"));
    // With no row there is nothing to choose from, and with two or more the choice is ambiguous,
    // so both cases ask the user.
    if (rows.size() != 1)
        throw ApiError(409,
                       "WAREHOUSE_REQUIRED",
                       "Choose the warehouse the lot " + textOr(memberOf(lot, "lotCode"))
                           + " is taken from.",
                       "Choisissez l'entrepôt d'où le lot " + textOr(memberOf(lot, "lotCode"))
                           + " est pris.",
                       textOr(memberOf(lot, "lotCode")));
    // The deduced warehouse is kept on the line, since cancelling returns the goods to the
    // warehouse named there.
    line["warehouseId"] = memberOf(rows.front(), "warehouseId");
    return integerOr(memberOf(rows.front(), "warehouseId"));
}

void requireUsable(ServerState &state, const json &lot, long long warehouseId, const stock::Quantities &taken)
{
    const std::string code = textOr(memberOf(lot, "lotCode"));
    const json row = stockRowIn(state, lot, warehouseId);
    // State "0" on either the lot or its row in this warehouse is enough to refuse, even if the
    // quantities would suffice.
    if (textOr(memberOf(lot, "state")) == "0"
        || (row.is_object() && textOr(memberOf(row, "state")) == "0"))
        throw ApiError(409,
                       "LOT_SETTLED",
                       "The lot " + code + " is settled: it cannot be consumed.",
                       "Le lot " + code + " est soldé : il ne peut pas être consommé.",
                       code);
    const std::pair<double, const char *> measures[] = {{taken.box, "totalBox"},
                                                        {taken.unit, "totalUnit"},
                                                        {taken.weight, "totalWeight"}};
    for (const auto &[quantity, total] : measures) {
        // A lot without a row in the warehouse holds 0, so any positive quantity beyond the
        // tolerance is refused.
        const double held = row.is_object() ? number(memberOf(row, total)) : 0.0;
        // The tolerance absorbs floating-point residue: with 5 held, taking 5.0000000001 passes
        // and 5.1 is refused. Measures at 0 or below are not checked, so a line planned by weight
        // alone is not stopped by its box count.
        if (quantity > 0 && quantity > held + kTolerance)
            throw ApiError(409,
                           "NOT_ENOUGH_STOCK",
                           "The order takes more than the stock of the lot " + code + ".",
                           "L'ordre prend plus que le stock du lot " + code + ".",
                           code + " " + total + " " + std::to_string(quantity) + " > "
                               + std::to_string(held));
    }
}

// The attributes of the one lot consumed that are marked to follow it into
// what is made; none when the order consumes several lots or none.
json copiedAttributes(ServerState &state, const json &order)
{
    // A set counts distinct lots, not lines: two lines taking from lot 7 still leave one lot,
    // whose marked attributes are copied. With lots 7 and 8 there is no single source, and nothing
    // is copied.
    std::set<long long> lots;
    for (const auto &line : memberOf(order, "inputs"))
        if (const auto lot = integerValue(memberOf(line, "lotId")))
            lots.insert(*lot);
    json copied = json::array();
    if (lots.size() != 1)
        return copied;
    const json lot = stock::lotById(state, json(*lots.begin()));
    if (!lot.is_object() || !lot.value("lotAttributes", json()).is_array())
        return copied;
    for (json attribute : memberOf(lot, "lotAttributes"))
        if (attribute.value("copyOnProduction", json(false)) == json(true)) {
            // The attribute is a copy taken by value, and the reset id keeps it from passing as
            // the source lot's own attribute.
            attribute["id"] = 0;
            copied.push_back(attribute);
        }
    return copied;
}

void consumeInputs(ServerState &state, json &order, std::optional<long long> userId)
{
    // Lines are checked and taken one after the other, so a second line on the same lot is
    // measured against the stock the first one left. Checking all lines before taking any would
    // let two lines of 6 pass against a stock of 10.
    for (auto &line : order["inputs"]) {
        if (line["lineType"] == "RESOURCE")
            continue;
        const stock::Quantities taken = plannedOf(line);
        // Done before the lot is looked at, so a line that moves no stock still records what it
        // consumed.
        setActuals(line, taken);
        // Without a lot there is no stock row to lower. That is accepted for a product not managed
        // by batch, and also for an id that finds no product; a batch-managed product must name
        // its lot.
        if (line["lotId"].is_null()) {
            const json product = item(state, "Product", line["productId"]);
            if (product.is_object() && product.value("batchManagement", json(false)) == json(true))
                throw ApiError(409,
                               "LOT_REQUIRED",
                               "Choose the lot of " + textOr(memberOf(product, "code"))
                                   + " the order consumes.",
                               "Choisissez le lot de " + textOr(memberOf(product, "code"))
                                   + " que l'ordre consomme.",
                               textOr(memberOf(product, "code")));
            continue;
        }
        const json lot = stock::lotOr404(state, integerOr(line["lotId"]));
        const long long warehouseId = inputWarehouse(state, line, lot);
        requireUsable(state, lot, warehouseId, taken);
        stock::transfer(state, lot, warehouseId, -taken, stock::TransferCause::ProductionInput, userId);
    }
}

double roundedTo(double value, const json &decimals)
{
    // Three decimals apply when the product gives no integer for the measure.
    return roundTo(value, static_cast<int>(integerOr(decimals, 3)));
}

// What an output makes, in every measure of its product: a measure the order
// leaves at 0 follows from the given ones through the product's packaging,
// as a receipt of the same goods would hold them.
stock::Quantities madeQuantities(const json &product, const stock::Quantities &planned)
{
    const double unitPerBox = number(product.value("unitPerBox", json()));
    const double weightPerBox = number(product.value("weightPerBox", json()));
    const double weightPerUnit = number(product.value("weightPerUnit", json()));
    stock::Quantities made = planned;
    // Pieces are preferred to weight as the source. With 30 pieces planned, 12 per box and 0.5 per
    // piece in weight, the boxes become 30 / 12 = 2.5 before rounding and the weight below 30 *
    // 0.5 = 15. A measure the order gives is left as it stands, and a packaging factor of 0
    // disables its conversion.
    if (made.box == 0 && planned.unit > 0 && unitPerBox > 0)
        made.box = roundedTo(planned.unit / unitPerBox, product.value("boxDecimal", json()));
    else if (made.box == 0 && planned.weight > 0 && weightPerBox > 0)
        made.box = roundedTo(planned.weight / weightPerBox, product.value("boxDecimal", json()));
    // The last choice reads the boxes worked out just above, so this step must follow theirs. With
    // weight 18 planned, 6 per box, 12 pieces per box and no weight per piece, the boxes are 3 and
    // the pieces 3 * 12 = 36.
    if (made.unit == 0 && planned.box > 0 && unitPerBox > 0)
        made.unit = roundedTo(planned.box * unitPerBox, product.value("unitDecimal", json()));
    else if (made.unit == 0 && planned.weight > 0 && weightPerUnit > 0)
        made.unit = roundedTo(planned.weight / weightPerUnit, product.value("unitDecimal", json()));
    else if (made.unit == 0 && made.box > 0 && unitPerBox > 0)
        made.unit = roundedTo(made.box * unitPerBox, product.value("unitDecimal", json()));
    // Weight is derived from planned values rather than from the converted boxes or pieces, so
    // their rounding does not carry over into it.
    if (made.weight == 0 && planned.box > 0 && weightPerBox > 0)
        made.weight = roundedTo(planned.box * weightPerBox, product.value("weightDecimal", json()));
    else if (made.weight == 0 && planned.unit > 0 && weightPerUnit > 0)
        made.weight = roundedTo(planned.unit * weightPerUnit, product.value("weightDecimal", json()));
    return made;
}

// The shelf-life date of a made lot: the product's number of days from the
// day it is made; without one, a product whose date is kept takes the
// earliest date of the lots it is made from, which it cannot outlast.
json madeLotDate(ServerState &state, const json &product, const json &order)
{
    const std::string management = textOr(product.value("durationManagement", json()), "DISABLED");
    if (management == "DISABLED")
        return nullptr;
    // A positive number of days settles the date and the input lots are not consulted; 0, a
    // negative number or no number falls through to them. The count starts from the local day, not
    // the UTC one.
    if (const auto days = integerValue(product.value("durationComputation", json())); days && *days > 0)
        return addDays(localDay(state.clock.now()), static_cast<int>(*days)) + "T00:00:00.000";
    std::string earliest;
    for (const auto &line : memberOf(order, "inputs")) {
        const json lot = line.value("lotId", json()).is_null()
                             ? json()
                             : stock::lotById(state, memberOf(line, "lotId"));
        // Resource lines, lines without a lot and lots without a date give an empty day, which the
        // comparison below skips; otherwise the empty text would sort before every real day and
        // win.
        const std::string day = lot.is_object()
                                    ? localDayOf(textOr(lot.value("durationDate", json())))
                                    : "";
        if (!day.empty() && (earliest.empty() || day < earliest))
            earliest = day;
    }
    // Null when no consumed lot has a date: the made lot then goes undated instead of being
    // refused.
    return earliest.empty() ? json() : json(earliest + "T00:00:00.000");
}

// What one buy unit of a made lot cost: a lot is priced by its product's buy
// unit, as a receipt prices it, where the order costs an output by the unit
// it is planned in (a lot bought by the carton made by the kilogram).
double madeLotPrice(ServerState &state,
                    const json &product,
                    const json &line,
                    const stock::Quantities &made)
{
    const json unit = item(state, "Unit", product.value("defaultBuyUnitId", json()));
    // A product with no buy unit, or a unit with no base, is priced by the piece.
    const std::string base = unit.is_object() ? textOr(memberOf(unit, "baseUnit"), "U") : "U";
    const double quantity = base == "B"   ? made.box
                            : base == "W" ? made.weight
                            : base == "U" ? made.unit
                                          : made.volume;
    // For 10 kg costing 50 in all, with 5 kg per box and a buy unit based on boxes, 2 boxes were
    // made and the price is 50 / 2 = 25, not the 5 per kg on the line. Volume is 0 for order
    // lines, so a base other than "B", "W" or "U" ends on the line's unit cost. Both amounts are
    // read as they stand, so computeCosts must have stored them beforehand.
    return quantity > 0 ? number(line["totalAmount"]) / quantity : number(line["unitCost"]);
}

void makeOutputs(ServerState &state, json &order, std::optional<long long> userId)
{
    // Worked out once, because it depends on the inputs alone; the lots of all outputs receive the
    // same attributes.
    const json attributes = copiedAttributes(state, order);
    for (auto &line : order["outputs"]) {
        const json product = item(state, "Product", line["productId"]);
        if (!product.is_object() || !item(state, stock::kWarehouses, line["warehouseId"]).is_object())
            throw ApiError(409,
                           "OUTPUT_INCOMPLETE",
                           "Every output needs its product and its warehouse.",
                           "Chaque sortie doit avoir son article et son entrepôt.");
        const stock::Quantities quantities = madeQuantities(product, plannedOf(line));
        // What it cost to make is the lot's price in each of its forms, as a
        // receipt's price is: a sale of it or a tariff on it reads the others.
        const double cost = madeLotPrice(state, product, line, quantities);
        const json fields{{"label1", memberOf(product, "label1")},
                          {"deliveryDate", state.clock.isoNow()},
                          {"durationDate", madeLotDate(state, product, order)},
                          {"priceExcludingVat", cost},
                          {"priceExcludingVatAndTax", cost},
                          {"priceExcludingVatIncludingTax", cost}};
        const json made = stock::createLot(state, product, json(), fields, attributes, userId);
        // The lot is kept as created beside the altered copy, so that the history can record the
        // change of origin as a difference between the two.
        json lot = made;
        lot["lotOrigin"] = "PRODUCTION";
        state.store.put(stock::kLots, lot);
        audit::recordChange(state, state.schema(stock::kLots), made, lot, userId);
        stock::receiveMade(state, lot, integerOr(line["warehouseId"]), quantities, userId);
        // These are the converted quantities, not just the planned ones: an output planned as 30
        // pieces may also record 2.5 boxes. The check before cancelling compares them with the
        // stock totals, so planned values here would make an unused lot look touched.
        setActuals(line, quantities);
        // This id ties the order to its lot; cancelling finds what it has to remove through it.
        line["lotId"] = lot["id"];
    }
}

bool anyQuantity(const json &row, const char *group)
{
    // The group and the measure join into a member name, such as "salesBox". The absolute value
    // makes negative quantities count as well.
    for (const char *measure : {"Box", "Unit", "Weight", "Volume"})
        if (std::abs(number(memberOf(row, std::string(group) + measure))) > kTolerance)
            return true;
    return false;
}

// A made lot is still as the order left it: all of it in the output's
// warehouse, on no sale, movement or other order.
bool untouched(ServerState &state, const json &order, const json &line, const json &lot)
{
    for (const auto &row : stock::stockRowsOf(state, memberOf(lot, "id"))) {
        // Looked at apart from the totals, since a sale and a correction could offset each other
        // and leave the total as it was.
        if (anyQuantity(row, "sales") || anyQuantity(row, "invCorrection"))
            return false;
        const bool home = integerValue(memberOf(row, "warehouseId"))
                          == integerValue(memberOf(line, "warehouseId"));
        // Other warehouses are expected to hold 0, so an emptied row elsewhere is no obstacle,
        // while one with stock shows that goods were moved.
        const double expected[] = {home ? number(memberOf(line, "boxActual")) : 0.0,
                                   home ? number(memberOf(line, "unitActual")) : 0.0,
                                   home ? number(memberOf(line, "weightActual")) : 0.0};
        const char *totals[] = {"totalBox", "totalUnit", "totalWeight"};
        for (int i = 0; i < 3; ++i)
            if (std::abs(number(memberOf(row, totals[i])) - expected[i]) > kTolerance)
                return false;
    }
    // Records are searched as well as quantities: a sale line that names the lot blocks the
    // cancelling whatever quantity it carries.
    for (const auto &sale : stock::allRecords(state, "SaleDetail"))
        if (sale.value("lotId", json()) == memberOf(lot, "id"))
            return false;
    for (const auto &movement : stock::allRecords(state, stock::kMovements))
        for (const auto &moved : movement.value("lines", json::array()))
            if (moved.value("lotId", json()) == memberOf(lot, "id"))
                return false;
    // The other order's status plays no part: naming the lot as an input is enough, even before it
    // is finished. This order is left out, so its own lines cannot block it.
    for (const auto &other : stock::allRecords(state, kOrders))
        if (memberOf(other, "id") != memberOf(order, "id"))
            for (const auto &input : memberOf(other, "inputs"))
                if (memberOf(input, "lotId") == memberOf(lot, "id"))
                    return false;
    return true;
}

void removeLot(ServerState &state, const json &lot, std::optional<long long> userId)
{
    // The adjustment is noted from the row's totals before the row is removed, with the sign
    // reversed: a row of 3 boxes gives -3. Rows go before the lot, so no stock row is left
    // pointing at a missing lot.
    for (const auto &row : stock::stockRowsOf(state, memberOf(lot, "id"))) {
        // What the order made leaves the stock with the lot.
        stock::noteAdjustment(state,
                              memberOf(row, "productId"),
                              memberOf(row, "lotId"),
                              integerOr(memberOf(row, "warehouseId")),
                              -stock::quantitiesOf(json{{"box", memberOf(row, "totalBox")},
                                                        {"unit", memberOf(row, "totalUnit")},
                                                        {"weight", memberOf(row, "totalWeight")},
                                                        {"volume", memberOf(row, "totalVolume")}}),
                              "PRODUCTION",
                              userId);
        state.store.remove(stock::kStocks, integerOr(memberOf(row, "id")));
        audit::recordChange(state, state.schema(stock::kStocks), row, nullptr, userId);
    }
    state.store.remove(stock::kLots, integerOr(memberOf(lot, "id")));
    audit::recordChange(state, state.schema(stock::kLots), lot, nullptr, userId);
}

} // namespace

double plannedInBase(ServerState &state, const json &line)
{
    const json unit = item(state, "Unit", memberOf(line, "unitId"));
    const std::string base = unit.is_object() ? textOr(memberOf(unit, "baseUnit")) : "";
    if (base == "B")
        return number(memberOf(line, "boxPlanned"));
    if (base == "U")
        return number(memberOf(line, "unitPlanned"));
    if (base == "W")
        return number(memberOf(line, "weightPlanned"));
    return 0.0;
}

void computeCosts(ServerState &state, json &order)
{
    double inputs = 0;
    for (auto &line : order["inputs"]) {
        // A resource's amount is taken as entered, whereas a product's amount is recomputed from
        // its unit cost and overwrites the stored one.
        if (line["lineType"] == "RESOURCE") {
            inputs += number(line["totalAmount"]);
            continue;
        }
        line["totalAmount"] = number(line["unitCost"]) * plannedInBase(state, line);
        inputs += number(line["totalAmount"]);
    }
    for (auto &line : order["outputs"]) {
        const double quantity = plannedInBase(state, line);
        const double share = number(line["costAllocationPercent"]);
        // With inputs of 200, an output of 10 and a share of 25, the unit cost is 200 / 10 * 0.25
        // = 5 and the line amounts to 50. A quantity of 0 gives 0 instead of dividing by it. The
        // shares are used as they stand, so the outputs add up to the inputs when the shares total
        // 100 and no quantity is 0.
        const double unitCost = quantity != 0 ? (inputs / quantity) * (share / 100) : 0.0;
        line["unitCost"] = unitCost;
        line["totalAmount"] = unitCost * quantity;
    }
    // The order's total is what went in, not the sum of the output lines.
    order["totalAmount"] = inputs;
}

void finishOrder(ServerState &state, json &order, std::optional<long long> userId)
{
    // Tested before anything is taken, so a refusal here leaves the stock and the lines unchanged.
    if (order["outputs"].empty())
        throw ApiError(409,
                       "PRODUCTION_NO_OUTPUT",
                       "An order makes at least one product before it is finished.",
                       "Un ordre fabrique au moins un article avant d'être terminé.");
    // Taking the inputs first means a missing lot or a shortage stops the order before any output
    // lot is created.
    consumeInputs(state, order, userId);
    makeOutputs(state, order, userId);
    order["completionDate"] = state.clock.isoNow();
}

void cancelOrder(ServerState &state, json &order, std::optional<long long> userId)
{
    // Outputs go first, so a made lot already in use refuses the cancelling before any input is
    // given back. The lots of earlier outputs may be gone by then, which the surrounding
    // transaction has to undo.
    for (auto &line : order["outputs"]) {
        const json lot = stock::lotById(state, line["lotId"]);
        // An output whose lot is not found has nothing to remove, and does not prevent the rest
        // from being undone.
        if (!lot.is_object())
            continue;
        if (!untouched(state, order, line, lot))
            throw ApiError(409,
                           "PRODUCED_LOT_USED",
                           "The lot " + textOr(memberOf(lot, "lotCode"))
                               + " made by this order has been sold or moved: the order cannot be "
                                 "cancelled.",
                           "Le lot " + textOr(memberOf(lot, "lotCode"))
                               + " fabriqué par cet ordre a été vendu ou déplacé : l'ordre ne peut "
                                 "pas être annulé.",
                           textOr(memberOf(lot, "lotCode")));
        removeLot(state, lot, userId);
        // Cleared so that the line does not keep the id of a lot that no longer exists.
        line["lotId"] = nullptr;
    }
    for (const auto &line : order["inputs"]) {
        const json lot = stock::lotById(state, memberOf(line, "lotId"));
        if (memberOf(line, "lineType") == "RESOURCE" || !lot.is_object())
            continue;
        // The actual quantities are returned, not the planned ones, because they state what
        // finishing took.
        const stock::Quantities given{number(memberOf(line, "boxActual")),
                                      number(memberOf(line, "unitActual")),
                                      number(memberOf(line, "weightActual")),
                                      0.0};
        // The same cause as when the goods were taken, with the quantities now positive, into the
        // warehouse that finishing used or wrote on the line.
        stock::transfer(state,
                        lot,
                        integerOr(memberOf(line, "warehouseId")),
                        given,
                        stock::TransferCause::ProductionInput,
                        userId);
    }
}

} // namespace zavo::server::manufacturing
