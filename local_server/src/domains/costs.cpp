// The cost referential: fees and charges of arrivals and sales, with their
// method (per unit or lump sum), unit, value and free-of-charge threshold.
#include "domains/costs.h"

#include "domains/document_json.h"
#include "domains/domains.h"
#include "json_values.h"
#include "paging.h"
#include "search_builder.h"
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
    const json search = body.is_object() ? body.value("search", json()) : json();
    if (!search.is_null() && !search.is_string())
        throw invalidRequest("search needs a text");
    const std::string text = search.is_string() ? search.get<std::string>() : std::string();
    const auto matches = [&](const json &cost) {
        return (type.is_null() || cost["costType"] == type)
               && (text.empty() || containsSearchText(textOr(cost["code"]), text)
                   || containsSearchText(textOr(cost["name"]), text));
    };
    json list = json::array();
    for (const auto &cost : context.state.store.all(kCosts))
        if (matches(cost))
            list.push_back(cost);
    const long long total = static_cast<long long>(list.size());
    const auto [first, end] = pagingOf(body).window(list.size());
    json paged = json::array();
    for (std::size_t i = first; i < end; ++i)
        paged.push_back(std::move(list[i]));
    return json{{"totalListCount", total}, {"dataList", paged}};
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
