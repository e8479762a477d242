#include "audit_trail.h"

#include "credential.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server::audit {

namespace {

bool isRowField(const std::string &key)
{
    return key == "id" || key == "createDate" || key == "createUser";
}

json fieldChanges(const CollectionSchema &schema, const json &before, const json &after)
{
    json fields = json::array();
    for (const auto &field : schema.fields) {
        if (isRowField(field) || schema.isHidden(field) || schema.isCredential(field))
            continue;
        const json old = before.is_object() && before.contains(field) ? before[field] : json();
        const json now = after.is_object() && after.contains(field) ? after[field] : json();
        if (old == now)
            continue;
        fields.push_back({{"label", field}, {"before", old}, {"after", now}, {"children", nullptr}});
    }
    return fields;
}

std::string userNameOf(ServerState &state, std::optional<long long> userId)
{
    if (!userId)
        return "";
    const auto user = state.store.find("User", *userId);
    if (!user)
        return "";
    const auto text = [&](const char *key) {
        return user->contains(key) && (*user)[key].is_string() ? (*user)[key].get<std::string>() : std::string();
    };
    std::string name = text("firstname");
    if (!text("lastname").empty())
        name += (name.empty() ? "" : " ") + text("lastname");
    return name.empty() ? text("username") : name;
}

const json &member(const json &filter, const char *key)
{
    static const json none;
    return filter.is_object() && filter.contains(key) ? filter[key] : none;
}

bool matches(const json &event, const json &filter, const std::optional<std::string> &region,
             const std::optional<std::string> &valueList)
{
    const json &wantedRegion = member(filter, "region");
    if (region && event["region"] != *region)
        return false;
    if (wantedRegion.is_string() && event["region"] != wantedRegion)
        return false;
    if (valueList && event["scope"] != *valueList)
        return false;
    if (const json &user = member(filter, "user_id"); !user.is_null() && integerValue(user) != integerValue(event["userId"]))
        return false;
    const json &tables = member(filter, "tables");
    const json &action = member(filter, "action");
    const json &entity = member(filter, "entity_id");
    bool anyTable = false;
    for (const auto &table : event["tables"]) {
        if (tables.is_array() && std::find(tables.begin(), tables.end(), table["tableName"]) == tables.end())
            continue;
        if (action.is_string() && table["action"] != action)
            continue;
        if (!entity.is_null() && integerValue(entity) != integerValue(table["entityId"]))
            continue;
        anyTable = true;
    }
    if (!anyTable && (tables.is_array() || action.is_string() || !entity.is_null()))
        return false;
    const std::string date = event["date"].is_string() ? event["date"].get<std::string>() : "";
    if (const json &from = member(filter, "date_from"); from.is_string() && date < from.get<std::string>())
        return false;
    if (const json &to = member(filter, "date_to"); to.is_string() && date > to.get<std::string>())
        return false;
    return true;
}

} // namespace

CollectionSchema eventSchema()
{
    CollectionSchema schema;
    schema.name = kCollection;
    schema.fields = {"id", "correlationId", "date", "userId", "userName", "region", "tables", "scope"};
    schema.hiddenFields = {"scope"};
    return schema;
}

void recordChange(ServerState &state, const CollectionSchema &schema, const json &before, const json &after,
                  std::optional<long long> userId)
{
    if (schema.name == kCollection)
        return;
    const json &row = after.is_object() ? after : before;
    const std::string action = before.is_null() ? "CREATE" : after.is_null() ? "DELETE" : "UPDATE";
    json fields = fieldChanges(schema, before, after);
    if (action == "UPDATE" && fields.empty())
        return; // nothing changed, nothing to tell
    json table{{"tableName", schema.auditTable.empty() ? schema.name : schema.auditTable},
               {"entityId", row.is_object() && row.contains("id") ? row["id"] : json()},
               {"action", action},
               {"fields", std::move(fields)}};
    json event{{"id", state.store.nextId(kCollection)},
               {"correlationId", randomHex(16)},
               {"date", state.clock.isoNow()},
               {"userId", userId ? json(*userId) : json(0)},
               {"userName", userNameOf(state, userId)},
               {"region", schema.auditRegion.empty() ? schema.name : schema.auditRegion},
               {"tables", json::array({std::move(table)})},
               // Value-list items name their list; its history is searched by it.
               {"scope", row.is_object() && row.contains("listIdentifier") ? row["listIdentifier"] : json()}};
    state.store.put(kCollection, event);
}

json search(ServerState &state, const json &filter, const std::optional<std::string> &region,
            const std::optional<std::string> &valueList)
{
    if (!filter.is_null() && !filter.is_object())
        throw invalidRequest("the search body must be a JSON object");
    std::vector<json> found;
    for (auto &event : state.store.all(kCollection))
        if (matches(event, filter, region, valueList))
            found.push_back(std::move(event));
    std::stable_sort(found.begin(), found.end(), [](const json &a, const json &b) {
        return a["date"] != b["date"] ? a["date"] > b["date"] : integerValue(a["id"]) > integerValue(b["id"]);
    });
    // Page 0 is answered as the first page; a take of -1 or less gives everything.
    const long long take = integerValue(member(filter, "_Take")).value_or(-1);
    const long long pageNumber = std::max(1LL, integerValue(member(filter, "_Page")).value_or(1));
    std::vector<json> pageItems;
    const long long total = static_cast<long long>(found.size());
    const long long first = take > 0 ? (pageNumber - 1) * take : 0;
    const long long last = take > 0 ? std::min(total, first + take) : total;
    const CollectionSchema schema = eventSchema();
    json list = json::array();
    for (long long i = first; i < last; ++i)
        list.push_back(records::publicView(schema, found[static_cast<std::size_t>(i)]));
    return json{{"totalListCount", total}, {"dataList", std::move(list)}};
}

} // namespace zavo::server::audit
