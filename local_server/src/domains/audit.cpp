// The change history, read page by page; events are written by the engine on
// every generic change and by the handlers that change records themselves.
#include "audit_trail.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"
#include "user_directory.h"

#include <zavo_shared/audit_vocabulary.h>

#include <algorithm>
#include <map>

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
    if (containsText(memberOf(event, "userName"), text)
        || containsText(memberOf(event, "region"), text))
        return true;
    for (const auto &table : memberOf(event, "tables")) {
        if (containsText(memberOf(table, "tableName"), text))
            return true;
        for (const auto &field : memberOf(table, "fields"))
            if (containsText(memberOf(field, "label"), text)
                || valueMentions(memberOf(field, "before"), text)
                || valueMentions(memberOf(field, "after"), text))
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
    if (region && memberOf(event, "region") != *region)
        return false;
    if (wantedRegion.is_string() && memberOf(event, "region") != wantedRegion)
        return false;
    if (valueList && memberOf(event, "scope") != *valueList)
        return false;
    if (const json &user = memberOf(filter, "user_id");
        !user.is_null() && integerValue(user) != integerValue(memberOf(event, "userId")))
        return false;
    const json &tables = memberOf(filter, "tables");
    const json &action = memberOf(filter, "action");
    const json &entity = memberOf(filter, "entity_id");
    // A document's history holds its lines' changes: a line's event is the
    // document's, whatever the line's own id.
    const json owner = event.contains("ownerId") ? memberOf(event, "ownerId") : json();
    bool anyTable = false;
    for (const auto &table : memberOf(event, "tables")) {
        if (tables.is_array()
            && std::find(tables.begin(), tables.end(), memberOf(table, "tableName")) == tables.end())
            continue;
        if (action.is_string() && memberOf(table, "action") != action)
            continue;
        if (!entity.is_null()
            && integerValue(entity)
                   != integerValue(owner.is_null() ? memberOf(table, "entityId") : owner))
            continue;
        anyTable = true;
    }
    if (!anyTable && (tables.is_array() || action.is_string() || !entity.is_null()))
        return false;
    if (!momentWithin(memberOf(event, "date"),
                      memberOf(filter, "date_from"),
                      memberOf(filter, "date_to"),
                      "date_from",
                      "date_to"))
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

// Who reads the history of each area: the read right of what it holds.
const std::map<std::string_view, std::vector<std::string>> &regionReaders()
{
    namespace region = zavo::shared::audit::region;
    static const std::map<std::string_view, std::vector<std::string>> readers{
        {region::sale, {"sale"}},
        {region::arrival, {"arrival"}},
        {region::inventory, {"stock"}},
        {region::movement, {"stock"}},
        {region::stock, {"stock"}},
        {region::product, {"product"}},
        {region::customer, {"customer"}},
        {region::supplier, {"supplier"}},
        {region::tariff, {"tariff"}},
        {region::user, {"user"}},
        {region::delegation, {"user"}},
        {region::general, {"settings"}},
        {region::configuration, {"settings"}},
        {region::valueList, {"settings"}},
        {region::module, {"settings"}},
        {region::tax, {"settings"}},
        {region::deposit, {"stock", "product"}},
        {region::delivery, {"delivery", "sale"}},
        {region::cost, {"settings"}},
        {region::provisioning, {"sale"}},
        {region::accounting, {"settings"}},
        {region::file, {"settings"}},
        {region::aiInvoice, {"arrival"}},
        {region::manufacturing, {"manufacturing"}},
        {region::statistic, {"statistics"}},
        {region::drm, {"settings"}},
        {region::waste, {"stock"}},
        {region::portal, {"customer"}},
    };
    return readers;
}

// The history of one area is read with its right; the whole history, or an
// area it does not know, only by a profile that reads every area.
void requireRegionReader(const RequestContext &context, const json &region)
{
    const long long userId = *context.userId();
    const auto found = region.is_string() ? regionReaders().find(region.get<std::string>())
                                          : regionReaders().end();
    if (found != regionReaders().end()) {
        if (!users::grantsAny(context.state, userId, found->second, "canRead"))
            throw rightRefusal(found->second.front(), "canRead");
        return;
    }
    for (const auto &[area, rights] : regionReaders())
        if (!users::grantsAny(context.state, userId, rights, "canRead"))
            throw rightRefusal(rights.front(), "canRead");
}

json searchEveryArea(RequestContext &context)
{
    requireRegionReader(context, memberOf(context.body, "region"));
    return search(context.state, context.body, std::nullopt, std::nullopt);
}

Handler searchIn(std::string_view region)
{
    return [region = std::string(region)](RequestContext &context) {
        return search(context.state, context.body, region, std::nullopt);
    };
}

// The history of one area, read with that area's right.
Route areaHistoryRoute(const char *path, std::string_view region)
{
    const std::vector<std::string> &rights = regionReaders().at(region);
    return readableWith(readOnly(customRoute(Verb::Post, path, searchIn(region))),
                        rights.front(),
                        {rights.begin() + 1, rights.end()});
}

json searchValueList(RequestContext &context)
{
    return search(context.state, context.body, std::nullopt, context.queryText("code"));
}

} // namespace

Domain auditDomain()
{
    namespace region = zavo::shared::audit::region;
    return Domain{"audit",
                  {audit::eventSchema()},
                  {// The right follows the area the body asks for.
                   forEverySession(
                       readOnly(customRoute(Verb::Post, "/Audit/Search", searchEveryArea))),
                   areaHistoryRoute("/Audit/Sale/Search", region::sale),
                   areaHistoryRoute("/Audit/Arrival/Search", region::arrival),
                   areaHistoryRoute("/Audit/Inventory/Search", region::inventory),
                   areaHistoryRoute("/Audit/Movement/Search", region::movement),
                   // A value list's history opens from its picker, wherever it is.
                   forEverySession(readOnly(
                       customRoute(Verb::Post, "/Audit/ValueList/Search", searchValueList)))}};
}

} // namespace zavo::server
