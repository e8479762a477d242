// The demo sales take their goods from the demo receipts: each sales line of
// the demo documents is given the first lot received of its product, and a
// delivered line takes its quantities out of that lot's stock instead of the
// product's, so that the traceability of a demo lot shows where it went. The received lots carry
// the values of a reception check. Runs once the purchases have created
// their lots.
#include "domains/demo_history.h"
#include "domains/document_json.h"
#include "domains/document_kit.h"
#include "domains/domains.h"
#include "domains/sales_records.h"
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
        if (memberOf(line, "status") == "C"
            && integerOr(memberOf(line, "id")) < demo_history::kFirstId)
            if (const auto lot = integerValue(memberOf(line, "lotId")))
                received.insert(*lot);
    return received;
}

// The lots the day's receipts made, product by product, oldest first, then
// the lots of the opening stock, for the products the day received none of.
std::map<long long, std::vector<json>> receivedLotsOfEachProduct(ServerState &state)
{
    const std::set<long long> received = receivedLots(state);
    std::vector<json> lots = state.store.all(stock::kLots);
    std::sort(lots.begin(), lots.end(), [](const json &a, const json &b) {
        return memberOf(a, "id") < memberOf(b, "id");
    });
    std::map<long long, std::vector<json>> byProduct, opening;
    for (auto &lot : lots) {
        const long long id = integerOr(lot["id"]);
        if (id >= demo_history::kFirstId)
            continue;
        if (const auto product = integerValue(lot["productId"]))
            (received.count(id) ? byProduct : opening)[*product].push_back(std::move(lot));
    }
    for (auto &[product, lotsOfProduct] : opening)
        byProduct.try_emplace(product, std::move(lotsOfProduct));
    return byProduct;
}

bool covers(const json &row, const json &line)
{
    for (const char *measure : {"Box", "Unit", "Weight", "Volume"}) {
        std::string key(measure);
        key[0] = char(std::tolower(key[0]));
        if (number(memberOf(row, "total" + std::string(measure))) + 1e-9
            < number(memberOf(line, key)))
            return false;
    }
    return true;
}

// The stock row a demo line takes its goods from: the first received lot's
// row that holds all of them (any row of the first lot for a return); none
// when no lot does, and the line then sells from the product's stock.
json demoRowFor(ServerState &state, const std::vector<json> &lots, const json &line, bool back)
{
    for (const auto &lot : lots)
        for (auto &row : stock::stockRowsOf(state, memberOf(lot, "id")))
            if (back || covers(row, line))
                return std::move(row);
    return json();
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
        return memberOf(a, "id") < memberOf(b, "id");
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

// The demo's invoices were issued before their lines were given lots: each
// invoiced line takes the lot its sales line now holds.
void giveInvoicedLinesTheirLots(ServerState &state)
{
    for (json invoice : state.store.all(sales::kInvoices)) {
        if (integerOr(invoice["id"]) >= demo_history::kFirstId || !invoice["details"].is_array())
            continue;
        bool changed = false;
        for (auto &detail : invoice["details"]) {
            const json line = item(state, sales::kLines, detail["id"]);
            if (!line.is_object() || memberOf(line, "lotId").is_null()
                || detail["lotId"] == memberOf(line, "lotId"))
                continue;
            detail["lotId"] = memberOf(line, "lotId");
            detail["lotCode"] = memberOf(line, "lotCode");
            const json warehouse = item(state, "Warehouse", memberOf(line, "warehouseId"));
            detail["lotFiscalStatus"] = warehouse.is_object()
                                            ? textOr(memberOf(warehouse, "warehouseType"),
                                                     "STANDARD")
                                            : "STANDARD";
            changed = true;
        }
        if (changed)
            state.store.put(sales::kInvoices, invoice);
    }
}

void linkDemoSalesToLots(ServerState &state)
{
    if (!state.schemas.count("SaleDetail") || !state.schemas.count(stock::kLots))
        return;
    const auto lots = receivedLotsOfEachProduct(state);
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
            if (!header.is_object() || memberOf(header, "status") == "Q")
                continue;
            // What the line took from the product's stock comes from its lot
            // instead, in the warehouse that holds the lot.
            sales::releaseLineStock(state, line, std::nullopt);
            const json row
                = demoRowFor(state, found->second, line, memberOf(header, "type") == "CREDIT_NOTE");
            if (row.is_object()) {
                line["lotId"] = memberOf(row, "lotId");
                line["lotCode"] = memberOf(row, "lotCode");
                line["warehouseId"] = memberOf(row, "warehouseId");
                // The ordered values a pending line is edited from name the lot too.
                if (line["orderDetail"].is_object()) {
                    line["orderDetail"]["lotId"] = memberOf(row, "lotId");
                    line["orderDetail"]["lotCode"] = memberOf(row, "lotCode");
                }
            }
            sales::settleLineStock(state, header, line, std::nullopt);
            state.store.put("SaleDetail", line);
        }
        giveInvoicedLinesTheirLots(state);
        giveReceptionChecks(state);
    });
}

} // namespace

Domain stockLotDemoDomain()
{
    Domain domain{"stockLotDemo", {}, {}};
    domain.afterDemoSeed = linkDemoSalesToLots;
    return domain;
}

} // namespace zavo::server
