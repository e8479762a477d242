// The tax profiles of customers, suppliers and products. A profile keeps its
// regime entries as {id: the regime, included}; they are changed one action
// at a time through the profile's update ("CREATE", "UPDATE", "DELETE") and
// read back as the regimes themselves with their tax nested. A profile a
// customer, supplier or product still names cannot be deleted. Every write
// needs the "settings" right and leaves its change in the "tax" history.
#include "domains/tax_profiles.h"

#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/reference_items.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <zavo_shared/audit_vocabulary.h>

#include <algorithm>

namespace zavo::server {

namespace {

constexpr std::size_t kProfileNameLength = 50;

// What differs between the three kinds of profile.
struct ProfileKind
{
    const char *table;
    const char *route;         // "/Tax/Profile/<route>/..."
    const char *regimes;       // the regimes its entries take
    const char *holders;       // the records naming a profile by "taxProfileId"
    const char *listCode;      // the value list answered from the table
    std::string_view auditTable;
};

const std::vector<ProfileKind> &profileKinds()
{
    namespace auditTable = zavo::shared::audit::table;
    static const std::vector<ProfileKind> kinds{
        {taxes::kCustomerProfiles, "Customer", "TaxThirdPartyAppliance", "Customer",
         "TAX_CUSTOMER_PROFILE", auditTable::taxCustomerProfile},
        {taxes::kSupplierProfiles, "Supplier", "TaxThirdPartyAppliance", "Supplier",
         "TAX_SUPPLIER_PROFILE", auditTable::taxSupplierProfile},
        {taxes::kProductProfiles, "Product", "TaxProductAppliance", "Product",
         "TAX_PRODUCT_PROFILE", auditTable::taxProductProfile}};
    return kinds;
}

const ProfileKind &profileKindOf(const std::string &table)
{
    for (const ProfileKind &kind : profileKinds())
        if (table == kind.table)
            return kind;
    throw std::logic_error("no tax profile table " + table);
}

ApiError profileRefusal(int status, const std::string &code, const std::string &english,
                        const std::string &french, const std::string &debug)
{
    return ApiError(status, code, english, french, debug);
}

const json &profileBody(const RequestContext &context)
{
    if (!context.body.is_object())
        throw invalidRequest("the body must be a JSON object");
    return context.body;
}

json storedProfile(ServerState &state, const ProfileKind &kind, long long id)
{
    auto found = state.store.find(kind.table, id);
    if (!found)
        throw recordNotFound(std::string(kind.table) + " " + std::to_string(id));
    return *found;
}

// One entry as clients read it: the regime, its flag in this profile, its tax.
json entryReply(ServerState &state, const ProfileKind &kind, const json &entry)
{
    const auto regimeId = integerValue(memberOf(entry, "id"));
    const auto regime = regimeId ? state.store.find(kind.regimes, *regimeId) : std::nullopt;
    if (!regime)
        return nullptr;
    json reply = records::publicView(state.schema(kind.regimes), *regime);
    reply["included"] = memberOf(entry, "included") == true;
    const auto taxId = integerValue(memberOf(*regime, "taxId"));
    const auto tax = taxId ? state.store.find("Tax", *taxId) : std::nullopt;
    reply["tax"] = tax ? records::publicView(state.schema("Tax"), *tax) : json();
    return reply;
}

json profileView(ServerState &state, const ProfileKind &kind, const json &stored)
{
    json reply = records::publicView(state.schema(kind.table), stored);
    json entries = json::array();
    for (const json &entry : memberOf(stored, "appliances"))
        if (json shown = entryReply(state, kind, entry); !shown.is_null())
            entries.push_back(std::move(shown));
    reply["appliances"] = std::move(entries);
    return reply;
}

json listProfiles(RequestContext &context, const ProfileKind &kind)
{
    ServerState &state = context.state;
    std::vector<json> rows;
    for (const json &stored : state.store.all(kind.table))
        rows.push_back(profileView(state, kind, stored));
    return records::page(state.schema(kind.table), (long long) rows.size(), rows);
}

json profileById(RequestContext &context, const ProfileKind &kind)
{
    return profileView(context.state,
                       kind,
                       storedProfile(context.state, kind, context.queryInteger("profile_id")));
}

json createProfile(RequestContext &context, const ProfileKind &kind)
{
    const json &body = profileBody(context);
    json profile;
    profile["code"] = taxes::checkedCode(body);
    profile["name"] = taxes::checkedText(body, "name", kProfileNameLength, true);
    profile["actif"] = true;
    profile["included"] = reference::flag(body, "included", false);
    profile["appliances"] = json::array();
    ServerState &state = context.state;
    json created;
    state.database.transaction([&] {
        reference::checkCodeFree(state.store.all(kind.table), profile["code"].get<std::string>());
        created = records::create(state, state.schema(kind.table), profile, context.userId());
    });
    return profileView(state, kind, storedProfile(state, kind, created["id"].get<long long>()));
}

json::iterator entryOf(json &entries, long long regimeId)
{
    return std::find_if(entries.begin(), entries.end(), [regimeId](const json &entry) {
        return integerValue(memberOf(entry, "id")) == regimeId;
    });
}

// A regime joins a profile once, and a profile holds one regime of each tax.
void addEntry(ServerState &state, const ProfileKind &kind, json &entries, long long regimeId)
{
    const auto regime = state.store.find(kind.regimes, regimeId);
    if (!regime)
        throw recordNotFound(std::string(kind.regimes) + " " + std::to_string(regimeId));
    for (const json &entry : entries) {
        const auto other = state.store.find(kind.regimes,
                                            integerValue(memberOf(entry, "id")).value_or(0));
        if (other && memberOf(*other, "taxId") == memberOf(*regime, "taxId"))
            throw profileRefusal(409,
                                 "TAX_PROFILE_TAX_TAKEN",
                                 "The profile already holds a regime of this tax.",
                                 "Le profil a déjà un régime de cette taxe.",
                                 std::to_string(regimeId));
    }
    entries.push_back(json{{"id", regimeId}, {"included", false}});
}

void applyEntryChange(ServerState &state, const ProfileKind &kind, json &entries, const json &change)
{
    if (!change.is_object())
        throw invalidRequest("every entry change must be a JSON object");
    const auto regimeId = integerValue(memberOf(change, "applianceId"));
    if (!regimeId)
        throw invalidRequest("every entry change needs the whole number applianceId");
    const std::string action = reference::optionalText(change, "action");
    if (action == "CREATE")
        return addEntry(state, kind, entries, *regimeId);
    const auto found = entryOf(entries, *regimeId);
    if (action != "UPDATE" && action != "DELETE")
        throw invalidRequest("an entry action is CREATE, UPDATE or DELETE");
    if (found == entries.end())
        throw recordNotFound("profile entry " + std::to_string(*regimeId));
    if (action == "DELETE")
        entries.erase(found);
    else
        (*found)["included"] = reference::flag(change, "included", false);
}

json updateProfile(RequestContext &context, const ProfileKind &kind)
{
    const json &body = profileBody(context);
    const auto id = integerValue(memberOf(body, "taxProfileId"));
    if (!id)
        throw invalidRequest("the body needs the whole number taxProfileId");
    const json &changes = memberOf(body, "appliances");
    if (!changes.is_null() && !changes.is_array())
        throw invalidRequest("appliances must be a list");
    ServerState &state = context.state;
    json updated;
    state.database.transaction([&] {
        const json stored = storedProfile(state, kind, *id);
        json entries = memberOf(stored, "appliances").is_array() ? memberOf(stored, "appliances")
                                                                 : json::array();
        for (const json &change : changes.is_array() ? changes : json::array())
            applyEntryChange(state, kind, entries, change);
        json profile;
        profile["id"] = *id; // the code never changes
        profile["name"] = taxes::checkedText(body, "name", kProfileNameLength, true);
        profile["included"] = reference::flag(body, "included", false);
        profile["appliances"] = entries;
        records::update(state, state.schema(kind.table), profile, "id", context.userId());
        updated = profileView(state, kind, storedProfile(state, kind, *id));
    });
    return updated;
}

void checkProfileUnused(ServerState &state, const ProfileKind &kind, long long id)
{
    for (const json &holder : state.store.all(kind.holders))
        if (integerValue(memberOf(holder, "taxProfileId")) == id)
            throw profileRefusal(409,
                                 "TAX_PROFILE_USED",
                                 "This tax profile is still given to a record: "
                                     + textOr(memberOf(holder, "code")) + ".",
                                 "Ce profil de taxe est encore attribué : "
                                     + textOr(memberOf(holder, "code")) + ".",
                                 std::to_string(id));
}

// The identifier of a deletion, given twice: in the query and as the body.
json deleteProfile(RequestContext &context, const ProfileKind &kind)
{
    const long long id = context.queryInteger("id");
    if (!context.body.is_number_integer() || integerValue(context.body) != id)
        throw profileRefusal(400,
                             "INVALID_REQUEST",
                             "The body of a deletion must be the identifier of its query.",
                             "Le corps d'une suppression doit être l'identifiant de sa requête.",
                             context.body.dump());
    ServerState &state = context.state;
    bool removed = false;
    state.database.transaction([&] {
        storedProfile(state, kind, id);
        checkProfileUnused(state, kind, id);
        removed = records::remove(state, state.schema(kind.table), id, context.userId());
    });
    return removed;
}

Route profileWrite(Verb verb, std::string path, Handler handler, const char *flag)
{
    return requiringRight(customRoute(verb, std::move(path), std::move(handler)), "settings", flag);
}

std::vector<Route> profileRoutes(const ProfileKind &kind)
{
    const std::string base = std::string("/Tax/Profile/") + kind.route;
    const ProfileKind *k = &kind;
    return {customRoute(Verb::Get, base + "/GetAll", [k](RequestContext &c) { return listProfiles(c, *k); }),
            customRoute(Verb::Get, base + "/GetById", [k](RequestContext &c) { return profileById(c, *k); }),
            profileWrite(Verb::Post, base + "/New", [k](RequestContext &c) { return createProfile(c, *k); }, "canCreate"),
            profileWrite(Verb::Put, base + "/Update", [k](RequestContext &c) { return updateProfile(c, *k); }, "canUpdate"),
            profileWrite(Verb::Delete, base + "/Delete", [k](RequestContext &c) { return deleteProfile(c, *k); }, "canDelete")};
}

CollectionSchema profileSchema(const ProfileKind &kind)
{
    CollectionSchema schema;
    schema.name = kind.table;
    schema.fields = {"id", "createDate", "createUser", "code", "name", "actif", "included", "appliances"};
    schema.textFields = {"code", "name"};
    schema.auditRegion = std::string(zavo::shared::audit::region::tax);
    schema.auditTable = std::string(kind.auditTable);
    return schema;
}

} // namespace

namespace taxes {

std::optional<std::string> profileTableOfList(const std::string &listCode)
{
    for (const ProfileKind &kind : profileKinds())
        if (listCode == kind.listCode)
            return std::string(kind.table);
    return std::nullopt;
}

json profileReply(ServerState &state, const std::string &table, const json &id)
{
    const auto profileId = integerValue(id);
    const auto stored = profileId ? state.store.find(table, *profileId) : std::nullopt;
    return stored ? profileView(state, profileKindOf(table), *stored) : json();
}

} // namespace taxes

Domain taxProfilesDomain()
{
    std::vector<CollectionSchema> schemas;
    std::vector<Route> routes;
    for (const ProfileKind &kind : profileKinds()) {
        schemas.push_back(profileSchema(kind));
        for (Route &route : profileRoutes(kind))
            routes.push_back(std::move(route));
    }
    return Domain{"tax_profiles", std::move(schemas), readsForEverySession(std::move(routes))};
}

} // namespace zavo::server
