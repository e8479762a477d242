// Demo production orders in each status, played through the operations of
// the resource: a smoked-salmon order finished with its lot in stock, one
// cancelled after it was finished, a fish soup in progress and a draft.
#include "demo_calendar.h"
#include "domains/document_json.h"
#include "domains/manufacturing_records.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>

namespace zavo::server::manufacturing {

namespace {

// Ids of the two recipes the demo orders are made from; seedDemoOrders creates nothing unless both
// are stored.
constexpr long long kSmokedSalmon = 92;
constexpr long long kFishSoup = 93;

// The update body that saves the stored order as it stands.
json updateBody(const json &order, const std::string &status)
{
    // The stored planned quantities go back under the names the update reads: "boxPlanned" as
    // "box", "unitPlanned" as "unit", "weightPlanned" as "weight". Each line keeps its stored id
    // beside them.
    json inputs = json::array();
    for (const auto &line : memberOf(order, "inputs"))
        inputs.push_back(json{{"productionInputId", memberOf(line, "id")},
                              {"lineType", memberOf(line, "lineType")},
                              {"productId", memberOf(line, "productId")},
                              {"lotId", memberOf(line, "lotId")},
                              {"warehouseId", memberOf(line, "warehouseId")},
                              {"resourceId", memberOf(line, "resourceId")},
                              {"box", memberOf(line, "boxPlanned")},
                              {"unit", memberOf(line, "unitPlanned")},
                              {"weight", memberOf(line, "weightPlanned")},
                              {"unitId", memberOf(line, "unitId")},
                              {"unitCost", memberOf(line, "unitCost")},
                              {"totalAmount", memberOf(line, "totalAmount")}});
    json outputs = json::array();
    for (const auto &line : memberOf(order, "outputs"))
        outputs.push_back(json{{"productionOutputId", memberOf(line, "id")},
                               {"productId", memberOf(line, "productId")},
                               {"box", memberOf(line, "boxPlanned")},
                               {"unit", memberOf(line, "unitPlanned")},
                               {"weight", memberOf(line, "weightPlanned")},
                               {"unitId", memberOf(line, "unitId")},
                               {"costAllocationPercent", memberOf(line, "costAllocationPercent")},
                               {"warehouseId", memberOf(line, "warehouseId")}});
    // Only the status comes from the caller; the rest is copied from the order, so a step changes
    // the status without editing the lines.
    return json{{"productionId", memberOf(order, "id")},
                {"manufacturingBomId", memberOf(order, "manufacturingBomId")},
                {"status", status},
                {"plannedDate", memberOf(order, "plannedDate")},
                {"notes", memberOf(order, "notes")},
                {"inputs", inputs},
                {"outputs", outputs}};
}

// The stock row of the product holding the most weight; null when none.
json fullestRow(ServerState &state, const json &productId, double reserved)
{
    // Stays null until a row qualifies, which giveLots tests with is_object().
    json best;
    for (const auto &row : stock::allRecords(state, stock::kStocks)) {
        const json lot = stock::lotById(state, memberOf(row, "lotId"));
        // Rows of another product are passed over, as are those whose lot can't be found or has
        // state "0".
        if (memberOf(row, "productId") != productId || !lot.is_object()
            || textOr(memberOf(lot, "state")) == "0")
            continue;
        const double held = number(memberOf(row, "totalWeight")) - reserved;
        // A strict comparison, so the first of two rows with equal weight is kept.
        if (held > 0 && (!best.is_object() || held > number(best["totalWeight"])))
            best = row;
    }
    return best;
}

// Gives each product input a lot in stock, costed at the lot's price as the
// order's editor costs a line given its lot, and a weight it can take from it.
bool giveLots(ServerState &state, json &body, double share)
{
    // Edits `body` in place and returns false at the first line it can't supply. Lines before it
    // are already changed by then, so the caller has to drop the body.
    for (auto &line : body["inputs"]) {
        if (line["lineType"] == "RESOURCE")
            continue;
        const json row = fullestRow(state, line["productId"], 0.0);
        const json product = item(state, "Product", line["productId"]);
        const bool batch = product.is_object()
                           && product.value("batchManagement", json(false)) == json(true);
        // Without stock, a product not managed by batch keeps its line as it stands, while one
        // managed by batch makes the whole order fail just below.
        if (!row.is_object() && !batch)
            continue;
        if (!row.is_object())
            return false;
        // Rounded down to one decimal so the line never asks for more than its share: 123.47 in
        // stock at a share of 0.2 is 24.694, taken as 24.6. A row of 0.4 gives 0.08, which becomes
        // 0 and is refused.
        const double weight = std::floor(number(memberOf(row, "totalWeight")) * share * 10) / 10;
        if (weight <= 0)
            return false;
        line["lotId"] = memberOf(row, "lotId");
        line["unitCost"] = memberOf(stock::lotById(state, line["lotId"]), "priceExcludingVat");
        line["warehouseId"] = memberOf(row, "warehouseId");
        // The share is a ceiling, not a target: with 24.6 available, a planned 50 drops to 24.6
        // and a planned 10 stays 10.
        line["weight"] = std::min(number(line["weight"]), weight);
        // Boxes and units are cleared so that the line is stated by weight alone.
        line["box"] = 0.0;
        line["unit"] = 0.0;
    }
    return true;
}

long long newOrder(ServerState &state, long long recipe, const char *planned, const char *notes)
{
    // Inputs and outputs are sent empty; playUpTo later reads the stored order's lines. The
    // planned date goes through the demo calendar, and absent notes are sent as null.
    return createOrder(state,
                       json{{"manufacturingBomId", recipe},
                            {"plannedDate", demoCalendarOf(state).moved(planned)},
                            {"notes", notes ? json(notes) : json()},
                            {"inputs", json::array()},
                            {"outputs", json::array()}},
                       1);
}

// Moves the order step by step up to `status`, its inputs taken from lots.
void playUpTo(ServerState &state, long long id, const std::vector<std::string> &steps, double share)
{
    // The lots are first saved with the order still in status "D", before any step moves it on.
    json body = updateBody(item(state, kOrders, id), "D");
    // With an input that can't be supplied, the edited body is dropped and the order stays as it
    // was created.
    if (!giveLots(state, body, share))
        return;
    changeOrder(state, body, 1);
    // The order is read again before each step, so each body carries the lines as the previous
    // change left them. With {"P", "T"} the order is saved three times in all: "D", "P", then "T".
    for (const auto &status : steps)
        changeOrder(state, updateBody(item(state, kOrders, id), status), 1);
}

} // namespace

void seedDemoOrders(ServerState &state)
{
    // Any existing order stops the seeding, so running it again adds no second set.
    if (!stock::allRecords(state, kOrders).empty() || !item(state, kRecipes, kSmokedSalmon).is_object()
        || !item(state, kRecipes, kFishSoup).is_object())
        return;
    const long long finished = newOrder(state,
                                        kSmokedSalmon,
                                        "2026-02-02T08:00:00.000",
                                        "Fumage du lundi");
    // The orders are played one after the other, and each looks for its fullest rows in the stock
    // as it stands at that moment. Small shares, 0.2 here and 0.1 below, leave weight in the row
    // for the orders that follow.
    playUpTo(state, finished, {"P", "T"}, 0.2);
    const long long cancelled = newOrder(state,
                                         kSmokedSalmon,
                                         "2026-02-03T08:00:00.000",
                                         "Saisie en double");
    // Cancelling comes as a last step after "T", so this order passes through the same statuses as
    // the first one before it ends in "C".
    playUpTo(state, cancelled, {"P", "T", "C"}, 0.1);
    const long long started = newOrder(state,
                                       kFishSoup,
                                       "2026-02-05T07:30:00.000",
                                       "Soupe pour le marché");
    playUpTo(state, started, {"P"}, 0.1);
    // Never passed to playUpTo, so it is given no lots and keeps the state createOrder leaves it
    // in.
    newOrder(state, kSmokedSalmon, "2026-02-09T08:00:00.000", nullptr);
}

} // namespace zavo::server::manufacturing
