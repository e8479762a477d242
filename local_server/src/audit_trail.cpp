#include "audit_trail.h"

#include "audit_scopes.h"
#include "credential.h"
#include "server_state.h"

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
        return user->contains(key) && (*user)[key].is_string() ? (*user)[key].get<std::string>()
                                                               : std::string();
    };
    std::string name = text("firstname");
    if (!text("lastname").empty())
        name += (name.empty() ? "" : " ") + text("lastname");
    return name.empty() ? text("username") : name;
}

json ownerOf(const json &row, const Scope &scope)
{
    if (scope.ownerField.empty() || !row.is_object() || !row.contains(scope.ownerField))
        return json();
    return row[scope.ownerField];
}

} // namespace

CollectionSchema eventSchema()
{
    CollectionSchema schema;
    schema.name = kCollection;
    schema.fields = {"id",
                     "correlationId",
                     "date",
                     "userId",
                     "userName",
                     "region",
                     "tables",
                     "scope",
                     "ownerId"};
    schema.hiddenFields = {"scope", "ownerId"};
    return schema;
}

void recordChange(ServerState &state,
                  const CollectionSchema &schema,
                  const json &before,
                  const json &after,
                  std::optional<long long> userId)
{
    if (schema.name == kCollection)
        return;
    const json &row = after.is_object() ? after : before;
    const std::string action = before.is_null() ? "CREATE" : after.is_null() ? "DELETE" : "UPDATE";
    json fields = fieldChanges(schema, before, after);
    if (action == "UPDATE" && fields.empty())
        return; // nothing changed, nothing to tell
    // A collection missing from the vocabulary keeps its own name, so that
    // no change goes unrecorded; the server tests keep the list complete.
    const Scope scope = scopeOf(schema).value_or(Scope{schema.name, schema.name, {}});
    json table{{"tableName", scope.table},
               {"entityId", row.is_object() && row.contains("id") ? row["id"] : json()},
               {"action", action},
               {"fields", std::move(fields)}};
    json event{{"id", state.store.nextId(kCollection)},
               {"correlationId", randomHex(16)},
               {"date", state.clock.isoNow()},
               {"userId", userId ? json(*userId) : json(0)},
               {"userName", userNameOf(state, userId)},
               {"region", scope.region},
               {"tables", json::array({std::move(table)})},
               // Value-list items name their list; its history is searched by it.
               {"scope",
                row.is_object() && row.contains("listIdentifier") ? row["listIdentifier"] : json()},
               // A document's line names its document, whose history lists it.
               {"ownerId", ownerOf(row, scope)}};
    state.store.put(kCollection, event);
}

} // namespace zavo::server::audit
