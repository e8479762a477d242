// The demo sales take their goods from the demo receipts: each sales line of
// the demo documents is given the first lot received of its product, and a
// delivered line takes its quantities out of that lot's stock, so that the
// traceability of a demo lot shows where it went. The received lots carry
// the values of a reception check. Runs once the purchases have created
// their lots.
#include "domains/demo_history.h"
#include "domains/document_json.h"
#include "domains/document_kit.h"
#include "domains/domains.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace zavo::server {

namespace {

// The lots a demo receipt made, by their identifier.
std::set<long long> receivedLots(ServerState &state)
{
    std::set<long long> received;
    if (!state.schemas.count("ArrivalDetail"))
        return received;
    // The day's receipts, not the demo's past, whose lots its own sales emptied.
    for (const auto &line : state.store.all("ArrivalDetail"))
        if (line["status"] == "C" && integerOr(line["id"]) < demo_history::kFirstId)
            if (const auto lot = integerValue(line["lotId"]))
                received.insert(*lot);
    return received;
}

std::map<long long, json> firstLotOfEachProduct(ServerState &state)
{
    const std::set<long long> received = receivedLots(state);
    std::vector<json> lots = state.store.all(stock::kLots);
    std::sort(lots.begin(), lots.end(), [](const json &a, const json &b) {
        return a["id"] < b["id"];
    });
    std::map<long long, json> first;
    for (auto &lot : lots)
        if (received.count(integerOr(lot["id"])))
            if (const auto product = integerValue(lot["productId"]))
                first.emplace(*product, std::move(lot));
    return first;
}

json receptionCheck(long long lotId, long long &nextId, int index)
{
    json attributes = json::array();
    const auto attribute = [&](const char *code, const char *title, const char *type) {
        json value = withKeys(stock::lotAttributeKeys(), json::object());
        value.update(json{{"id", nextId++},
                          {"lotId", lotId},
                          {"modelCode", "RECEPTION"},
                          {"modelName", "Contrôle réception"},
                          {"internal", false},
                          {"isProductDefinition", false},
                          {"code", code},
                          {"title", title},
                          {"type", type},
                          {"required", false},
                          {"copyOnProduction", false},
                          {"openText", false}});
        return value;
    };
    json caliber = attribute("CALIBRE", "Calibre", "text");
    caliber["valueText"] = index % 2 ? "Moyen" : "Gros";
    json temperature = attribute("TEMP", "Température à réception", "number");
    temperature["valueDecimal"] = 2.0 + index % 3;
    json visual = attribute("VISUEL", "Contrôle visuel", "checkbox");
    visual["valueBool"] = true;
    attributes.push_back(caliber);
    attributes.push_back(temperature);
    attributes.push_back(visual);
    return attributes;
}

void giveReceptionChecks(ServerState &state)
{
    std::vector<json> lots = state.store.all(stock::kLots);
    std::sort(lots.begin(), lots.end(), [](const json &a, const json &b) {
        return a["id"] < b["id"];
    });
    long long nextId = state.store.nextEntryId(stock::kLots, "lotAttributes");
    const std::set<long long> received = receivedLots(state);
    int index = 0;
    for (json lot : lots) {
        if (!received.count(integerOr(lot["id"]))
            || (lot["lotAttributes"].is_array() && !lot["lotAttributes"].empty()))
            continue;
        lot["lotAttributes"] = receptionCheck(integerOr(lot["id"]), nextId, index++);
        state.store.put(stock::kLots, lot);
    }
}

void linkDemoSalesToLots(ServerState &state)
{
    if (!state.schemas.count("SaleDetail") || !state.schemas.count(stock::kLots))
        return;
    const auto lots = firstLotOfEachProduct(state);
    if (lots.empty())
        return;
    state.database.transaction([&] {
        for (json line : state.store.all("SaleDetail")) {
            // A line of the demo's past took its goods from its own month's lots.
            if (!line["lotId"].is_null() || integerOr(line["id"]) >= demo_history::kFirstId)
                continue;
            const auto product = integerValue(line["productId"]);
            const auto found = product ? lots.find(*product) : lots.end();
            if (found == lots.end())
                continue;
            const json header = item(state, "Sale", line["headerId"]);
            if (!header.is_object() || header["status"] == "Q")
                continue;
            line["lotId"] = found->second["id"];
            line["lotCode"] = found->second["lotCode"];
            state.store.put("SaleDetail", line);
            if (line["status"] == "C" && header["type"] != "CREDIT_NOTE")
                stock::takeSaleFromLot(state, found->second["id"], line);
        }
        giveReceptionChecks(state);
    });
}

} // namespace

namespace stock {

void takeSaleFromLot(ServerState &state, const json &lotId, const json &line)
{
    const auto id = integerValue(lotId);
    if (!id)
        return;
    const std::vector<json> rows = state.store.findBy(kStocks, "lotId", *id, "id");
    if (rows.empty())
        return;
    json row = rows.front();
    const json &values = activeLayer(line);
    for (const char *measure : {"Box", "Unit", "Weight", "Volume"}) {
        std::string key(measure);
        key[0] = char(std::tolower(key[0]));
        const double quantity = number(values[key]);
        // Rounded to the gram, so that a lot sold to the last box reads 0, not a remainder
        // of the sum's rounding; adding 0.0 leaves no negative zero.
        const auto settled = [](double value) { return std::round(value * 1000.0) / 1000.0 + 0.0; };
        row[std::string("sales") + measure] = settled(number(row[std::string("sales") + measure]) + quantity);
        row[std::string("total") + measure] = settled(number(row[std::string("total") + measure]) - quantity);
    }
    state.store.put(kStocks, row);
}

} // namespace stock

Domain stockLotDemoDomain()
{
    Domain domain{"stockLotDemo", {}, {}};
    domain.afterDemoSeed = linkDemoSalesToLots;
    return domain;
}

} // namespace zavo::server
