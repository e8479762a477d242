// Demo waste declarations on the demo lots as the sales left them: a
// validated one and a draft in the main warehouse, a draft in the other.
#include "demo_calendar.h"
#include "domains/document_json.h"
#include "domains/stock_records.h"
#include "domains/waste_records.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server::waste {

namespace {

constexpr long long kByProducts = 135; // "C3" of "WASTE_TYPE"
constexpr long long kCardboard = 136;  // "CARDBOARD"

// The first lots with weight left in the warehouse, in lot order.
std::vector<json> lotsIn(ServerState &state, long long warehouseId, std::size_t count)
{
    std::vector<json> rows;
    for (auto &row : stock::allRecords(state, stock::kStocks))
        if (integerValue(row["warehouseId"]) == warehouseId && number(row["totalWeight"]) > 1)
            rows.push_back(std::move(row));
    std::sort(rows.begin(), rows.end(), [](const json &a, const json &b) {
        return integerOr(memberOf(a, "lotId")) < integerOr(memberOf(b, "lotId"));
    });
    std::vector<json> lots;
    for (const auto &row : rows) {
        const json lot = stock::lotById(state, memberOf(row, "lotId"));
        if (lot.is_object() && lots.size() < count)
            lots.push_back(lot);
    }
    return lots;
}

json lineOf(const json &lot, long long wasteType, double weight, const char *notes)
{
    return json{{"detailId", 0},
                {"productId", memberOf(lot, "productId")},
                {"lotId", memberOf(lot, "id")},
                {"wasteTypeId", wasteType},
                {"qtyBox", 0.0},
                {"qtyUnit", 0.0},
                {"qtyWeight", weight},
                {"qtyVolume", 0.0},
                {"referenceDoc", nullptr},
                {"notes", notes ? json(notes) : json()}};
}

void declare(ServerState &state, long long warehouseId, const char *date, const char *remark,
             const json &lines, const char *status)
{
    const json created = newDeclaration(state,
                                        json{{"declarationDate", demoCalendarOf(state).moved(date)},
                                             {"warehouseId", warehouseId},
                                             {"remark", nullptr},
                                             {"details", json::array()}},
                                        1);
    updateDeclaration(state,
                      json{{"declarationId", memberOf(created, "id")},
                           {"status", status},
                           {"declarationDate", demoCalendarOf(state).moved(date)},
                           {"remark", remark ? json(remark) : json()},
                           {"details", lines}},
                      1);
}

} // namespace

void seedDemoDeclarations(ServerState &state)
{
    if (!stock::allRecords(state, kDeclarations).empty())
        return;
    const std::vector<json> main = lotsIn(state, 1, 2);
    const std::vector<json> cold = lotsIn(state, 2, 1);
    if (main.size() < 2 || cold.empty())
        return;
    state.database.transaction([&] {
        declare(state, 1, "2026-02-02T09:00:00.000", "Casse au déchargement",
                json::array({lineOf(main[0], kByProducts, 1.5, "Colis écrasés"),
                             lineOf(main[1], kCardboard, 0.8, nullptr)}),
                kValidated);
        declare(state, 1, "2026-02-09T17:30:00.000", nullptr,
                json::array({lineOf(main[1], kByProducts, 1.2, "DLC dépassée")}), kDraft);
        declare(state, 2, "2026-02-10T08:15:00.000", "Panne de froid",
                json::array({lineOf(cold[0], kByProducts, 1.0, nullptr)}), kDraft);
    });
}

} // namespace zavo::server::waste
