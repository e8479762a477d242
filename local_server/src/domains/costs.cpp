// The cost referential: fees and charges of arrivals and sales, with their
// method (per unit or lump sum), unit, value and free-of-charge threshold.
#include "domains/costs.h"

#include "domains/document_json.h"
#include "domains/domains.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server {

namespace {

const char *const kCosts = "Cost";

bool isEmptyText(const json &value)
{
    return !value.is_string() || value.get<std::string>().empty();
}

// The unit a document cost row carries: the box, piece, weight or volume
// code, "%" for anything else.
std::string rowUnit(const json &cost)
{
    if (cost["costMethod"] != "UNIT")
        return "";
    const json &unit = cost["unit"];
    const std::string code = unit.is_object() ? textOr(unit["code"]) : "";
    if (code == "B" || code == "U" || code == "W" || code == "V")
        return code;
    return "%";
}

json searchCosts(RequestContext &context)
{
    const json &body = context.body;
    if (!body.is_null() && !body.is_object())
        throw invalidRequest("the body must be a JSON object");
    const json type = body.is_object() ? body.value("cost_type", json()) : json();
    if (!type.is_null() && !type.is_string())
        throw invalidRequest("cost_type needs a text");
    json list = json::array();
    for (const auto &cost : context.state.store.all(kCosts))
        if (type.is_null() || cost["costType"] == type)
            list.push_back(cost);
    const long long take = body.is_object() ? integerOr(body.value("_Take", json()), -1) : -1;
    const long long page = std::max(1LL, body.is_object() ? integerOr(body.value("_Page", json()), 1) : 1);
    const long long total = static_cast<long long>(list.size());
    if (take > 0) {
        json paged = json::array();
        for (long long i = (page - 1) * take; i < std::min(total, page * take); ++i)
            paged.push_back(list[static_cast<size_t>(i)]);
        list = paged;
    }
    return json{{"totalListCount", total}, {"dataList", list}};
}

} // namespace

void completeCostFromReferential(ServerState &state, json &entry)
{
    const auto id = integerValue(entry.value("costId", json()));
    if (!id)
        return;
    const auto cost = state.store.find(kCosts, *id);
    if (!cost)
        return;
    if (isEmptyText(entry.value("code", json())))
        entry["code"] = (*cost)["code"];
    if (entry.value("name", json()).is_null())
        entry["name"] = (*cost)["name"];
    if (isEmptyText(entry.value("unit", json())))
        entry["unit"] = rowUnit(*cost);
    if (entry.value("vatApplianceId", json()).is_null())
        entry["vatApplianceId"] = (*cost)["vatApplianceId"];
}

Domain costsDomain()
{
    CollectionSchema costs;
    costs.name = kCosts;
    costs.fields = {"id",
                    "createDate",
                    "createUser",
                    "code",
                    "name",
                    "actif",
                    "costType",
                    "costScope",
                    "costMethod",
                    "value",
                    "waiverThreshold",
                    "unit",
                    "vatApplianceId"};
    costs.textFields = {"code", "name"};
    return Domain{"costs", {costs}, {customRoute(Verb::Post, "/Cost/Search", searchCosts)}};
}

} // namespace zavo::server
