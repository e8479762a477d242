// The warehouses of the stock resource: one warehouse by its identifier and
// the search by code or name, type and the lots a warehouse holds.
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>
#include <set>

namespace zavo::server::stock {

json warehouseReply(ServerState &state, const json &stored)
{
    json warehouse = records::publicView(state.schema(kWarehouses), stored);
    if (!warehouse["name"].is_string())
        warehouse["name"] = "";
    if (!warehouse["aisles"].is_array())
        warehouse["aisles"] = json::array();
    return warehouse;
}

namespace {

json getWarehouse(RequestContext &context)
{
    const long long id = context.queryInteger("id");
    const json warehouse = item(context.state, kWarehouses, id);
    if (!warehouse.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The warehouse does not exist.",
                       "L'entrepôt n'existe pas.",
                       "Warehouse " + std::to_string(id));
    return warehouseReply(context.state, warehouse);
}

std::vector<std::string> textList(const json &body, const char *key)
{
    std::vector<std::string> out;
    const json value = body.value(key, json());
    if (value.is_null())
        return out;
    if (!value.is_array())
        throw invalidRequest(std::string(key) + " needs a list of texts");
    for (const auto &entry : value) {
        if (!entry.is_string())
            throw invalidRequest(std::string(key) + " needs a list of texts");
        out.push_back(entry.get<std::string>());
    }
    return out;
}

json searchWarehouses(RequestContext &context)
{
    ServerState &state = context.state;
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto search = body::optionalText(body, "search");
    const auto types = textList(body, "warehouse_types");
    const auto lots = textList(body, "lots");
    std::set<long long> holding;
    if (body.value("lots", json()).is_array())
        for (const auto &row : allRecords(state, kStocks))
            if (std::find(lots.begin(), lots.end(), textOr(row["lotCode"])) != lots.end()
                && number(row["totalBox"]) + number(row["totalUnit"]) + number(row["totalWeight"])
                           + number(row["totalVolume"])
                       != 0)
                holding.insert(integerOr(row["warehouseId"]));
    std::vector<json> rows;
    for (const auto &warehouse : allRecords(state, kWarehouses)) {
        if (search && !search->empty()) {
            auto lower = [](std::string text) {
                std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
                    return std::tolower(c);
                });
                return text;
            };
            const std::string wanted = lower(*search);
            if (lower(textOr(warehouse["code"])).find(wanted) == std::string::npos
                && lower(textOr(warehouse["name"])).find(wanted) == std::string::npos)
                continue;
        }
        if (body.value("warehouse_types", json()).is_array()
            && std::find(types.begin(), types.end(), textOr(warehouse["warehouseType"]))
                   == types.end())
            continue;
        if (body.value("lots", json()).is_array() && !holding.count(integerOr(warehouse["id"])))
            continue;
        rows.push_back(warehouse);
    }
    const auto order = sortKeys(body, state.schema(kWarehouses).fields, {}, SortKey{"code", false});
    return pagedList(std::move(rows), body, order, [&](const json &w) {
        return warehouseReply(state, w);
    });
}

} // namespace

} // namespace zavo::server::stock

namespace zavo::server {

Domain stockWarehousesDomain()
{
    using namespace stock;
    std::vector<Route> routes{
        customRoute(Verb::Post, "/Stock/Warehouse/Search", searchWarehouses),
        customRoute(Verb::Get, "/Stock/Warehouse/GetById", getWarehouse),
    };
    return Domain{"stockWarehouses", {}, routes};
}

} // namespace zavo::server
