// The provisioning resource: the supply follow-up of the sales-order lines
// still to deliver, each with a tracking status from the users' catalogue, a
// purchasing team, a supplier, a buy price, a comment and a received
// quantity, with the history of its changes; the status catalogue; and the
// purchasing teams (items of the "PURCHASING_TEAM" value list) with their
// users and suppliers. This file holds the domain and the lookups its parts
// share (see provisioning_records.h).
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/provisioning_records.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server {

namespace provisioning {

namespace {

// Declares the provisioning resource to the server: its collections, its routes with their rights,
// and the hook that seeds the demo. Around that sit the lookups the other parts use to read the
// catalogue and the teams. They keep no data of their own; each call reads the store through the
// ServerState it is given, so a row written a moment ago is seen by the next call. Status rows
// pass through statuses for their order and through statusReply for their outgoing shape, while
// team checks go through team.
const std::vector<std::string> kStatusKeys{"id",
                                           "code",
                                           "name",
                                           "complements",
                                           "actif",
                                           "category",
                                           "color",
                                           "position",
                                           "quickAction",
                                           "askReceivedQuantity"};

} // namespace

std::vector<json> all(ServerState &state, const std::string &collection)
{
    // A collection whose schema is not registered reads as empty, so callers can loop over sales,
    // suppliers or value items without first checking that their domain is present.
    return state.schemas.count(collection) ? state.store.all(collection) : std::vector<json>{};
}

std::vector<json> statuses(ServerState &state)
{
    std::vector<json> list = all(state, kStatuses);
    std::sort(list.begin(), list.end(), [](const json &a, const json &b) {
        // Positions may repeat, so the id breaks the tie: positions 2, 1, 1 with ids 5, 9, 7 come
        // out as ids 7, 9, 5. Without it, std::sort could return equal positions in any order.
        const long long pa = integerOr(memberOf(a, "position"));
        const long long pb = integerOr(memberOf(b, "position"));
        return pa != pb ? pa < pb : integerOr(memberOf(a, "id")) < integerOr(memberOf(b, "id"));
    });
    return list;
}

json statusReply(const json &status)
{
    json reply = withKeys(kStatusKeys, status);
    reply["id"] = integerOr(memberOf(status, "id"));
    reply["code"] = textOr(memberOf(status, "code"));
    // Only an explicit false makes a status inactive; a missing or null actif counts as active.
    // The two flags below work the other way round: anything but true becomes false.
    reply["actif"] = status.value("actif", json(true)) != false;
    reply["category"] = textOr(memberOf(status, "category"), "PENDING");
    reply["position"] = integerOr(memberOf(status, "position"));
    reply["quickAction"] = status.value("quickAction", json(false)) == true;
    reply["askReceivedQuantity"] = status.value("askReceivedQuantity", json(false)) == true;
    return reply;
}

long long firstOf(ServerState &state, const std::string &category)
{
    // Relies on the order given by statuses: the first active match has the lowest position. With
    // PENDING statuses at positions 1 (inactive) and 3 (active), the one at 3 is chosen. The
    // result is 0 when the category has no active status, so callers must be ready for an id that
    // matches no row.
    for (const auto &status : statuses(state))
        if (memberOf(status, "category") == category && status.value("actif", json(true)) != false)
            return integerOr(memberOf(status, "id"));
    return 0;
}

json team(ServerState &state, const json &id)
{
    // ValueItem rows of several lists share one collection, so an existing id is not enough: an
    // item of another list gives null, just as an unknown id does.
    const json found = item(state, "ValueItem", id);
    return found.is_object() && memberOf(found, "listIdentifier") == kTeamList ? found : json();
}

json requireTeam(ServerState &state, long long id)
{
    // The variant for writes: it turns the null of team into a 404, so a caller that gets past it
    // holds a real team.
    const json found = team(state, id);
    if (!found.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The purchasing team does not exist.",
                       "L'équipe d'achat n'existe pas.",
                       "team " + std::to_string(id));
    return found;
}

std::optional<long long> teamOf(ServerState &state,
                                const char *collection,
                                const char *key,
                                long long id)
{
    // Rows without an integer teamId are passed over, and the first remaining match in store order
    // wins if there are several.
    for (const auto &row : all(state, collection))
        if (integerValue(memberOf(row, key)) == id && integerValue(memberOf(row, "teamId")))
            return integerOr(memberOf(row, "teamId"));
    return std::nullopt;
}

namespace {

CollectionSchema schemaOf(const char *name, std::vector<std::string> fields)
{
    CollectionSchema schema;
    schema.name = name;
    schema.fields = std::move(fields);
    return schema;
}

Domain resourceDomain()
{
    std::vector<std::string> statusFields{"id", "createDate", "createUser"};
    // Starts at begin() + 1 because "id" is already in the list, so "id" must stay first in
    // kStatusKeys. A key added there reaches both the stored schema and the reply.
    statusFields.insert(statusFields.end(), kStatusKeys.begin() + 1, kStatusKeys.end());
    std::vector<CollectionSchema> collections{
        schemaOf(kStatuses, statusFields),
        schemaOf(kTracking,
                 {"id",
                  "createDate",
                  "createUser",
                  "detailId",
                  "statusId",
                  "teamId",
                  "comment",
                  "buyPrice",
                  "supplierId",
                  "receivedQuantity"}),
        schemaOf(kHistory,
                 {"id",
                  "createDate",
                  "createUser",
                  "detailId",
                  "date",
                  "userName",
                  "eventType",
                  "oldValue",
                  "newValue"}),
        schemaOf(kUserTeams, {"id", "createDate", "createUser", "userId", "teamId"}),
        schemaOf(kSupplierTeams, {"id", "createDate", "createUser", "supplierId", "teamId"}),
    };
    std::vector<Route> routes{
        readOnly(customRoute(Verb::Post, "/Provisioning/Line/Search", searchLines)),
        customRoute(Verb::Get, "/Provisioning/Line/History", history),
        requiringRight(customRoute(Verb::Put, "/Provisioning/Line/Update", updateLine),
                       "sale",
                       "canUpdate"),
        forEverySession(customRoute(Verb::Get, "/Provisioning/Status/GetAll", catalog)),
        adminOnly(customRoute(Verb::Post, "/Provisioning/Status/New", newStatus)),
        adminOnly(customRoute(Verb::Put, "/Provisioning/Status/Update", updateStatus)),
        adminOnly(customRoute(Verb::Delete, "/Provisioning/Status/Delete", deleteStatus)),
        customRoute(Verb::Get, "/Provisioning/Team/Users", teamUsers),
        customRoute(Verb::Get, "/Provisioning/Team/Suppliers", teamSuppliers),
        adminOnly(customRoute(Verb::Put, "/Provisioning/Team/AssignUser", assignUser)),
        adminOnly(customRoute(Verb::Put, "/Provisioning/Team/AssignSupplier", assignSupplier)),
        readOnly(customRoute(Verb::Post, "/Provisioning/Supplier/Search", searchSuppliers)),
    };
    // The supply follow-up of the sales.
    Domain domain{"provisioning", collections, readsNeed("sale", std::move(routes))};
    // seedDemo reads users, suppliers, products and sales, so it hangs on the hook for after the
    // demo seed.
    domain.afterDemoSeed = seedDemo;
    return domain;
}

} // namespace

} // namespace provisioning

Domain provisioningDomain()
{
    return provisioning::resourceDomain();
}

} // namespace zavo::server
