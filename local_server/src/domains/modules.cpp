#include "domains/domains.h"
#include "domains/module_kinds.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server {

namespace {

using modules::kModules;
using modules::ModuleKind;

const ModuleKind &kindOfCode(const std::string &code)
{
    for (const ModuleKind &kind : modules::kinds())
        if (code == kind.code)
            return kind;
    throw ApiError(400,
                   "INVALID_REQUEST",
                   "There is no module with this code.",
                   "Aucun module ne porte ce code.",
                   code);
}

// The folder's record of a module; none when it was never installed. Rows
// without a module code (an older catalogue record) name no module.
std::optional<json> storedModule(ServerState &state, const ModuleKind &kind)
{
    for (auto &row : state.store.all(kModules))
        if (row.value("code", json()) == kind.code)
            return std::move(row);
    return std::nullopt;
}

std::optional<json> storedParameters(ServerState &state, const ModuleKind &kind)
{
    auto rows = state.store.all(kind.parameters);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

json moduleReply(ServerState &state, const ModuleKind &kind, const json &module)
{
    json reply = records::publicView(state.schema(kModules), module);
    const auto parameters = storedParameters(state, kind);
    reply["parameters"] = parameters
                              ? records::publicView(state.schema(kind.parameters), *parameters)
                              : modules::defaultParameters(kind);
    return reply;
}

// The module's row; its settings stay readable after a removal, but only an
// installed module takes new ones (`enabledOnly`).
json installedModule(RequestContext &context, const ModuleKind &kind, bool enabledOnly = false)
{
    ServerState &state = context.state;
    const auto module = storedModule(state, kind);
    if (!module || (enabledOnly && memberOf(*module, "enabled") != true))
        throw ApiError(404,
                       "NOT_FOUND",
                       "This module is not installed.",
                       "Ce module n'est pas installé.",
                       kind.code);
    return *module;
}

// Every module under its catalogue key, null when never installed.
json allModules(RequestContext &context)
{
    ServerState &state = context.state;
    json reply = json::object();
    for (const char *member : modules::catalogueOrder()) {
        const ModuleKind &kind = modules::kindOfMember(member);
        const auto module = storedModule(state, kind);
        reply[member] = module ? moduleReply(state, kind, *module) : json();
    }
    return reply;
}

// The sales line-entry layout follows the supply-input module: its own
// layout once installed; after its removal the setting's default, unless the
// layout was changed by hand meanwhile.
void followSaleInputLayout(RequestContext &context, bool supplyInputInstalled)
{
    constexpr const char *kKey = "sale.input.type";
    constexpr const char *kSupplyLayout = "supply-input";
    ServerState &state = context.state;
    const CollectionSchema &settings = state.schema("Configuration");
    std::optional<json> row;
    for (auto &candidate : state.store.all("Configuration"))
        if (candidate.value("key", json()) == kKey) {
            row = std::move(candidate);
            break;
        }
    if (supplyInputInstalled) {
        if (!row)
            records::create(state,
                            settings,
                            json{{"key", kKey},
                                 {"defaultValue", "normal"},
                                 {"value", kSupplyLayout}},
                            context.userId());
        else if ((*row)["value"] != kSupplyLayout)
            records::update(state,
                            settings,
                            json{{"id", (*row)["id"]}, {"value", kSupplyLayout}},
                            "id",
                            context.userId());
        return;
    }
    if (!row || (*row)["value"] != kSupplyLayout)
        return;
    const json &fallback = (*row)["defaultValue"];
    const json layout = fallback.is_string() && fallback != kSupplyLayout ? fallback
                                                                          : json("normal");
    records::update(state,
                    settings,
                    json{{"id", (*row)["id"]}, {"value", layout}},
                    "id",
                    context.userId());
}

// Installing keeps the settings of an earlier installation; a first one
// starts from the defaults. Answers true once the module is installed.
json install(RequestContext &context)
{
    const ModuleKind &kind = kindOfCode(context.queryText("code"));
    ServerState &state = context.state;
    state.database.transaction([&] {
        const auto module = storedModule(state, kind);
        if (module && memberOf(*module, "enabled") == true)
            return;
        if (module)
            records::update(state,
                            state.schema(kModules),
                            json{{"id", memberOf(*module, "id")}, {"enabled", true}},
                            "id",
                            context.userId());
        else
            records::create(state,
                            state.schema(kModules),
                            json{{"code", kind.code}, {"enabled", true}, {"type", kind.type}},
                            context.userId());
        if (!storedParameters(state, kind))
            records::create(state,
                            state.schema(kind.parameters),
                            modules::defaultParameters(kind),
                            context.userId());
        if (std::string(kind.code) == "SUPPLY_INPUT")
            followSaleInputLayout(context, true);
    });
    return true;
}

// Uninstalling disables the module and keeps its settings for a later
// installation. Answers true once the module is not installed.
json uninstall(RequestContext &context)
{
    const ModuleKind &kind = kindOfCode(context.queryText("code"));
    ServerState &state = context.state;
    state.database.transaction([&] {
        const auto module = storedModule(state, kind);
        if (!module || memberOf(*module, "enabled") != true)
            return;
        records::update(state,
                        state.schema(kModules),
                        json{{"id", memberOf(*module, "id")}, {"enabled", false}},
                        "id",
                        context.userId());
        if (std::string(kind.code) == "SUPPLY_INPUT")
            followSaleInputLayout(context, false);
    });
    return true;
}

Handler getHandler(const ModuleKind &kind)
{
    return [&kind](RequestContext &context) {
        return moduleReply(context.state, kind, installedModule(context, kind));
    };
}

// The portal's visuals name files kept under the portal ("B2B" files): an id
// naming no such file would show a missing or foreign file on a public site.
void checkPortalVisuals(ServerState &state, const ModuleKind &kind, const json &change)
{
    if (std::string(kind.code) != "B2B")
        return;
    for (const char *key : {"logoFileId", "loginVisualFileId", "heroFileId"}) {
        if (!change.contains(key) || memberOf(change, key).is_null())
            continue;
        const auto file = state.store.find("StoredFile", memberOf(change, key).get<long long>());
        if (!file || memberOf(*file, "entityType") != "B2B")
            throw ApiError(400,
                           "INVALID_REQUEST",
                           "The portal visual names no file of the portal.",
                           "Le visuel du portail ne désigne aucun fichier du portail.",
                           key);
    }
}

// The body is the whole parameter record; its row identity is the server's.
Handler updateHandler(const ModuleKind &kind)
{
    return [&kind](RequestContext &context) {
        ServerState &state = context.state;
        json change = modules::checkedParameters(kind, context.body);
        json reply;
        state.database.transaction([&] {
            const json module = installedModule(context, kind, true);
            checkPortalVisuals(state, kind, change);
            const CollectionSchema &schema = state.schema(kind.parameters);
            if (const auto stored = storedParameters(state, kind)) {
                change["id"] = memberOf(*stored, "id");
                records::update(state, schema, change, "id", context.userId());
            } else {
                json fresh = modules::defaultParameters(kind);
                for (const auto &[key, value] : change.items())
                    fresh[key] = value;
                records::create(state, schema, fresh, context.userId());
            }
            reply = moduleReply(state, kind, module);
        });
        return reply;
    };
}

} // namespace

// The optional modules of the folder: one row per module ever installed, and
// its settings in a collection of its own, so that their history names each
// setting that changed.
Domain modulesDomain()
{
    std::vector<CollectionSchema> collections{modules::moduleSchema()};
    std::vector<Route> routes{
        customRoute(Verb::Get, "/Module/GetAll", allModules),
        adminOnly(customRoute(Verb::Put, "/Module/Install", install)),
        adminOnly(customRoute(Verb::Put, "/Module/Uninstall", uninstall)),
    };
    for (const ModuleKind &kind : modules::kinds()) {
        collections.push_back(modules::parameterSchema(kind));
        const std::string base = std::string("/Module/") + kind.segment;
        routes.push_back(customRoute(Verb::Get, base + "/Get", getHandler(kind)));
        routes.push_back(adminOnly(customRoute(Verb::Put, base + "/Update", updateHandler(kind))));
    }
    // The installed modules shape every page.
    return Domain{"modules", std::move(collections), readsForEverySession(std::move(routes))};
}

} // namespace zavo::server
