// The change history, read page by page; events are written by the engine on
// every generic change and by the handlers that change records themselves.
#include "audit_trail.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <zavo_shared/audit_vocabulary.h>

#include <algorithm>

namespace zavo::server {

namespace {

bool valueMentions(const json &value, const std::string &text)
{
    if (value.is_string())
        return containsText(value, text);
    return value.is_number() && value.dump().find(text) != std::string::npos;
}

// The search text as typed, in the user, area, tables, field names or values
// of the event: no character of it is a wildcard.
bool mentions(const json &event, const std::string &text)
{
    if (containsText(event["userName"], text) || containsText(event["region"], text))
        return true;
    for (const auto &table : event["tables"]) {
        if (containsText(table["tableName"], text))
            return true;
        for (const auto &field : table["fields"])
            if (containsText(field["label"], text) || valueMentions(field["before"], text)
                || valueMentions(field["after"], text))
                return true;
    }
    return false;
}

std::string searchText(const json &filter)
{
    const json &search = memberOf(filter, "search");
    if (search.is_null())
        return "";
    if (!search.is_string())
        throw invalidRequest("search needs a text");
    return search.get<std::string>();
}

bool matches(const json &event,
             const json &filter,
             const std::optional<std::string> &region,
             const std::optional<std::string> &valueList,
             const std::string &text)
{
    const json &wantedRegion = memberOf(filter, "region");
    if (region && event["region"] != *region)
        return false;
    if (wantedRegion.is_string() && event["region"] != wantedRegion)
        return false;
    if (valueList && event["scope"] != *valueList)
        return false;
    if (const json &user = memberOf(filter, "user_id");
        !user.is_null() && integerValue(user) != integerValue(event["userId"]))
        return false;
    const json &tables = memberOf(filter, "tables");
    const json &action = memberOf(filter, "action");
    const json &entity = memberOf(filter, "entity_id");
    // A document's history holds its lines' changes: a line's event is the
    // document's, whatever the line's own id.
    const json owner = event.contains("ownerId") ? event["ownerId"] : json();
    bool anyTable = false;
    for (const auto &table : event["tables"]) {
        if (tables.is_array()
            && std::find(tables.begin(), tables.end(), table["tableName"]) == tables.end())
            continue;
        if (action.is_string() && table["action"] != action)
            continue;
        if (!entity.is_null()
            && integerValue(entity) != integerValue(owner.is_null() ? table["entityId"] : owner))
            continue;
        anyTable = true;
    }
    if (!anyTable && (tables.is_array() || action.is_string() || !entity.is_null()))
        return false;
    const std::string date = event["date"].is_string() ? event["date"].get<std::string>() : "";
    if (const json &from = memberOf(filter, "date_from");
        from.is_string() && date < from.get<std::string>())
        return false;
    if (const json &to = memberOf(filter, "date_to"); to.is_string() && date > to.get<std::string>())
        return false;
    return text.empty() || mentions(event, text);
}

// A page of events, newest first, filtered by the audit search body;
// `region` and `valueList` restrict further when given. Page 0 is answered
// as the first page; a take of -1 or less gives everything.
json search(ServerState &state,
            const json &filter,
            const std::optional<std::string> &region,
            const std::optional<std::string> &valueList)
{
    if (!filter.is_null() && !filter.is_object())
        throw invalidRequest("the search body must be a JSON object");
    const std::string text = searchText(filter);
    std::vector<json> found;
    for (auto &event : state.store.all(audit::kCollection))
        if (matches(event, filter, region, valueList, text))
            found.push_back(std::move(event));
    const CollectionSchema schema = audit::eventSchema();
    return pagedList(std::move(found),
                     filter,
                     {{"date", true}, {"id", true}},
                     [&](const json &event) { return records::publicView(schema, event); });
}

Handler searchIn(std::optional<std::string> region)
{
    return [region](RequestContext &context) {
        return search(context.state, context.body, region, std::nullopt);
    };
}

Handler searchIn(std::string_view region)
{
    return searchIn(std::optional<std::string>(region));
}

json searchValueList(RequestContext &context)
{
    return search(context.state, context.body, std::nullopt, context.queryText("code"));
}

} // namespace

Domain auditDomain()
{
    namespace region = zavo::shared::audit::region;
    return Domain{
        "audit",
        {audit::eventSchema()},
        {readOnly(customRoute(Verb::Post, "/Audit/Search", searchIn(std::nullopt))),
         readOnly(customRoute(Verb::Post, "/Audit/Sale/Search", searchIn(region::sale))),
         readOnly(customRoute(Verb::Post, "/Audit/Arrival/Search", searchIn(region::arrival))),
         readOnly(customRoute(Verb::Post, "/Audit/Inventory/Search", searchIn(region::inventory))),
         readOnly(customRoute(Verb::Post, "/Audit/Movement/Search", searchIn(region::movement))),
         readOnly(customRoute(Verb::Post, "/Audit/ValueList/Search", searchValueList))}};
}

} // namespace zavo::server
