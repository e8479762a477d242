/*
 * Writes the change history: recordChange compares a row before and after a change and stores one
 * event that tells the differences. The row's own fields are compared through its schema, and the
 * lines a document keeps inside itself are matched by id and told as rows of their own table. Both
 * results go into the event's "tables", the document first and its lines after it. The scope from
 * scopeOf decides the names used and which fields hold lines or name an owner. A Pause switches
 * the recording off through a flag in the shared ServerState.
 */
#include "audit_trail.h"

#include "audit_scopes.h"
#include "credential.h"
#include "domains/document_json.h"
#include "server_state.h"

namespace zavo::server::audit {

namespace {

// Left out of every comparison: the id is told once per row as "entityId", and the creation stamp
// is no change a user made to a field.
bool isRowField(const std::string &key)
{
    return key == "id" || key == "createDate" || key == "createUser";
}

// An object with room for its members: one filled from an initializer list,
// or member by member without room, copies every member it holds whole each
// time it grows, the changes of a whole document among them.
json objectWithRoomFor(std::size_t members)
{
    // The reserve must come before the first emplace, as growing is what copies the members.
    // Callers pass the exact number they are about to add.
    json object(json::value_t::object);
    object.get_ref<json::object_t &>().reserve(members);
    return object;
}

// Adds one entry to `fields` when the two values differ, and nothing otherwise, so an empty list
// means that nothing changed. JSON numbers compare by value: 1 and 1.0 are equal and make no
// entry.
void addChange(json &fields, const std::string &label, const json &before, const json &after)
{
    if (before == after)
        return;
    json change = objectWithRoomFor(4);
    auto &members = change.get_ref<json::object_t &>();
    members.emplace("label", label);
    members.emplace("before", json(before));
    members.emplace("after", json(after));
    members.emplace("children", nullptr);
    fields.push_back(std::move(change));
}

// Walks the schema's fields, not the row's members, so a member the schema does not list goes
// unrecorded.
json fieldChanges(const CollectionSchema &schema,
                  const Scope &scope,
                  const json &before,
                  const json &after)
{
    json fields = json::array();
    for (const auto &field : schema.fields) {
        // Hidden and credential fields are skipped here, before their values are read, which keeps
        // them out of the event. The lines fields are skipped because lineChanges tells them line
        // by line; here they would put the whole array into the event twice.
        if (isRowField(field) || schema.isHidden(field) || schema.isCredential(field)
            || field == scope.linesField || field == scope.otherLinesField)
            continue;
        addChange(fields, field, memberOf(before, field), memberOf(after, field));
    }
    return fields;
}

// Lines come without a schema, so the keys compared are those found on either side. One side may
// be null, for a line created or removed.
json lineFieldChanges(const json &before, const json &after)
{
    json fields = json::array();
    // Used as a set: a key present on both sides is written twice but compared once.
    json keys = json::object();
    for (const json *line : {&before, &after})
        if (line->is_object())
            for (const auto &[key, value] : line->items())
                keys[key] = true;
    for (const auto &[key, unused] : keys.items())
        if (!isRowField(key))
            addChange(fields, key, memberOf(before, key), memberOf(after, key));
    return fields;
}

// Returns a pointer into `lines`, good only while that array stays unchanged, or null when no line
// has the id or `lines` is no array.
const json *lineById(const json &lines, const json &id)
{
    if (lines.is_array())
        for (const auto &line : lines)
            if (memberOf(line, "id") == id)
                return &line;
    return nullptr;
}

json tableChange(const std::string &table, const json &id, const char *action, json fields)
{
    json change = objectWithRoomFor(4);
    auto &members = change.get_ref<json::object_t &>();
    members.emplace("tableName", table);
    members.emplace("entityId", json(id));
    members.emplace("action", action);
    members.emplace("fields", std::move(fields));
    return change;
}

// The lines a document keeps inside itself, each changed one as a row of its
// own table: created, changed and removed lines, in the document's order.
void addLineChanges(json &changes,
                    const std::string &linesField,
                    const std::string &table,
                    const json &before,
                    const json &after)
{
    // An empty name means that the scope has no lines of this kind.
    if (linesField.empty())
        return;
    const json &oldLines = memberOf(before, linesField);
    const json &newLines = memberOf(after, linesField);
    if (newLines.is_array())
        for (const auto &line : newLines) {
            const json *old = lineById(oldLines, memberOf(line, "id"));
            json fields = lineFieldChanges(old ? *old : json(), line);
            if (!fields.empty())
                changes.push_back(tableChange(table,
                                             memberOf(line, "id"),
                                             old ? "UPDATE" : "CREATE",
                                             std::move(fields)));
        }
    // A second pass finds the lines that are gone, so removals come after the created and changed
    // lines. When the document itself is deleted there is no new array, lineById finds nothing and
    // each old line is told as "DELETE".
    if (oldLines.is_array())
        for (const auto &line : oldLines)
            if (!lineById(newLines, memberOf(line, "id")))
                changes.push_back(tableChange(table,
                                             memberOf(line, "id"),
                                             "DELETE",
                                             lineFieldChanges(line, json())));
}

json lineChanges(const Scope &scope, const json &before, const json &after)
{
    json changes = json::array();
    addLineChanges(changes, scope.linesField, scope.linesTable, before, after);
    addLineChanges(changes, scope.otherLinesField, scope.otherLinesTable, before, after);
    return changes;
}

// Gives the name to store in the event, so that the history still shows it after the user is
// renamed or removed. No id, or an id without a user, gives an empty text.
std::string userNameOf(ServerState &state, std::optional<long long> userId)
{
    if (!userId)
        return "";
    const auto user = state.store.findShared("User", *userId);
    if (!user)
        return "";
    const auto text = [&](const char *key) {
        return user->contains(key) && memberOf(*user, key).is_string()
                   ? memberOf(*user, key).get<std::string>()
                   : std::string();
    };
    std::string name = text("firstname");
    // "Ann" and "Lee" give "Ann Lee", a last name alone gives "Lee" without a leading space, and
    // with neither the login name is used.
    if (!text("lastname").empty())
        name += (name.empty() ? "" : " ") + text("lastname");
    return name.empty() ? text("username") : name;
}

json ownerOf(const json &row, const Scope &scope)
{
    if (scope.ownerField.empty() || !row.is_object() || !row.contains(scope.ownerField))
        return json();
    return memberOf(row, scope.ownerField);
}

} // namespace

// The fields are the nine members recordChange stores. "scope" and "ownerId" are hidden: they are
// there to find events by, not to be shown.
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

// Keeps the flag's earlier value, so that Pauses can be nested: when an inner one ends, the outer
// one still holds.
Pause::Pause(ServerState &state)
    : state_(state)
    , wasPaused_(state.auditPaused)
{
    state_.auditPaused = true;
}

Pause::~Pause()
{
    state_.auditPaused = wasPaused_;
}

void recordChange(ServerState &state,
                  const CollectionSchema &schema,
                  const json &before,
                  const json &after,
                  std::optional<long long> userId)
{
    // The history's own collection is left out, or storing history would itself be history.
    if (schema.name == kCollection || state.auditPaused)
        return;
    // The new state where there is one. A line moved from document 3 to document 5 is therefore
    // listed under 5.
    const json &row = after.is_object() ? after : before;
    const char *action = before.is_null() ? "CREATE" : after.is_null() ? "DELETE" : "UPDATE";
    // A collection missing from the vocabulary keeps its own name, so that
    // no change goes unrecorded; the server tests keep the list complete.
    const Scope scope = scopeOf(schema).value_or(Scope{schema.name, schema.name});
    json fields = fieldChanges(schema, scope, before, after);
    json lines = lineChanges(scope, before, after);
    const bool hasLines = !lines.empty();
    // The string_view makes this compare the text and not two pointers. Only an update may be
    // dropped: a creation or deletion is told even with no field to show.
    if (action == std::string_view("UPDATE") && fields.empty() && lines.empty())
        return; // nothing changed, nothing to tell
    json tables = json::array();
    tables.get_ref<json::array_t &>().reserve(1 + lines.size());
    // The document's own row comes first, even when its fields are empty because only its lines
    // changed.
    tables.push_back(tableChange(scope.table, memberOf(row, "id"), action, std::move(fields)));
    for (auto &line : lines)
        tables.push_back(std::move(line));
    json event = objectWithRoomFor(9);
    auto &members = event.get_ref<json::object_t &>();
    members.emplace("id", state.store.nextId(kCollection));
    members.emplace("correlationId", randomHex(16));
    members.emplace("date", state.clock.isoNow());
    // 0 stands for a change made without a user, for which userNameOf gives an empty name.
    members.emplace("userId", userId ? json(*userId) : json(0));
    members.emplace("userName", userNameOf(state, userId));
    members.emplace("region", scope.region);
    members.emplace("tables", std::move(tables));
    // Value-list items name their list; its history is searched by it.
    const bool listItem = row.is_object() && row.contains("listIdentifier");
    members.emplace("scope", listItem ? json(memberOf(row, "listIdentifier")) : json());
    // A document's line names its document, whose history lists it. So does
    // a document keeping its lines inside itself, that no other document's
    // event be found by a line's id.
    members.emplace("ownerId", !hasLines ? ownerOf(row, scope) : json(memberOf(row, "id")));
    state.store.putNew(kCollection, std::move(event));
}

} // namespace zavo::server::audit
