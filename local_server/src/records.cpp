/*
 * Reads and writes the records of any collection as its schema describes them. Bodies are checked
 * against the typed fields before they are stored, and documents pass through publicView before
 * create, update, getById, getAll and search return them. Each write runs in one database
 * transaction together with its audit entry. create builds a complete document with shape, while
 * update lays the sent fields over the stored document with merge.
 */
#include "records.h"

#include "audit_trail.h"
#include "credential.h"
#include "json_values.h"
#include "search_builder.h"
#include "server_state.h"
#include "sub_list_merge.h"

namespace zavo::server::records {

namespace {

// The fields a client cannot change through merge; create sets them itself.
bool isServerField(const std::string &key)
{
    return key == "id" || key == "createDate" || key == "createUser";
}

// An empty digest is stored as an empty text and not hashed, so an unset password stays
// recognizable. Anything but a text is refused, null included.
json storedCredential(const json &digest)
{
    if (!digest.is_string())
        throw invalidRequest("a password must be sent as the text of its digest");
    const std::string text = digest.get<std::string>();
    return text.empty() ? json("") : json(hashCredential(text));
}

// Declared ahead because lists and records recurse: requireReadableFields calls it for each typed
// field, and it calls requireReadableFields for nested values.
void requireReadableValue(const std::string &field, const TypedField &typed, const json &value);

void requireWholeNumber(const std::string &field, const TypedField &typed, const json &value)
{
    const auto whole = integerValue(value);
    if (!whole)
        throw invalidRequest(field + " needs a whole number");
    // Both bounds are allowed values; a field without bounds takes any whole number that
    // integerValue accepts.
    if (typed.bounds && (*whole < typed.bounds->first || *whole > typed.bounds->second))
        throw invalidRequest(field + " needs a whole number from "
                             + std::to_string(typed.bounds->first) + " to "
                             + std::to_string(typed.bounds->second));
}

// The fields of a list's item or of a record, kept as their readers decode
// them; its identifier and author are whole numbers, its edit mark a text.
void requireReadableFields(const std::string &owner, const TypedField &typed, const json &item)
{
    static const TypedField wholeNumber{"", ValueKind::wholeNumber};
    static const TypedField text{"", ValueKind::text};
    // A key with no known type is passed over without an error. The owner's name is put before the
    // key, so an error deep in a list reads like "lines: familyId needs a whole number".
    for (const auto &[key, value] : item.items()) {
        const TypedField *kind = key == "id" || key == "createUser" ? &wholeNumber
                                 : key == "action"                  ? &text
                                                   : typedFieldIn(typed.items, key);
        if (kind)
            requireReadableValue(owner + ": " + key, *kind, value);
    }
}

// A field as every reader decodes it: a text a text, a flag true or false, an
// amount a number, a field naming another record ("familyId") its whole
// number, a list a list of records typed alike, a record an object typed
// as its fields, or any of them nothing.
// Another type there would leave every page of the collection that shows the
// record unreadable to every reader, which decodes the page whole.
void requireReadableValue(const std::string &field, const TypedField &typed, const json &value)
{
    // Null is accepted for every kind, which lets create check the fields that shape filled with
    // null.
    if (value.is_null())
        return;
    switch (typed.kind) {
    case ValueKind::text:
        if (!value.is_string())
            throw invalidRequest(field + " needs a text");
        break;
    case ValueKind::flag:
        if (!value.is_boolean())
            throw invalidRequest(field + " needs true or false");
        break;
    case ValueKind::number:
        if (!value.is_number())
            throw invalidRequest(field + " needs a number");
        break;
    case ValueKind::wholeNumber:
        requireWholeNumber(field, typed, value);
        break;
    case ValueKind::list:
        if (!value.is_array())
            throw invalidRequest(field + " needs a list");
        // The first item that does not fit throws, so a list is accepted whole or not at all.
        for (const json &item : value) {
            if (!item.is_object())
                throw invalidRequest(field + ": every item must be an object");
            requireReadableFields(field, typed, item);
        }
        break;
    case ValueKind::record:
        if (!value.is_object())
            throw invalidRequest(field + " needs a record");
        requireReadableFields(field, typed, value);
        break;
    }
}

// A field the schema gives no type is accepted with any value.
void requireReadable(const CollectionSchema &schema, const std::string &field, const json &value)
{
    if (const TypedField *typed = schema.typedField(field))
        requireReadableValue(field, *typed, value);
}

} // namespace

// Removes hidden and credential fields from a copy, so the document passed in keeps them. Any new
// function that answers with a record must go through here, or password hashes would leave the
// server.
json publicView(const CollectionSchema &schema, const json &document)
{
    if (schema.hiddenFields.empty() && schema.credentialFields.empty())
        return document;
    json view = document;
    for (const auto &field : schema.hiddenFields)
        view.erase(field);
    for (const auto &field : schema.credentialFields)
        view.erase(field);
    return view;
}

// The total is the caller's count and is not derived from the documents, which may be one page of
// a longer list.
json page(const CollectionSchema &schema, long long total, const std::vector<json> &documents)
{
    json list = json::array();
    for (const auto &document : documents)
        list.push_back(publicView(schema, document));
    json result;
    result["totalListCount"] = total;
    result["dataList"] = std::move(list);
    return result;
}

// The result has exactly the schema's fields: unknown keys are dropped, a missing credential
// becomes an empty text and any other missing field null. Credentials are hashed here, so a shaped
// document must not be shaped again.
json shape(const CollectionSchema &schema, const json &document)
{
    json shaped = json::object();
    for (const auto &field : schema.fields) {
        const bool present = document.contains(field);
        if (schema.isCredential(field))
            shaped[field] = present ? storedCredential(memberOf(document, field)) : json("");
        else
            shaped[field] = present ? memberOf(document, field) : json();
    }
    return shaped;
}

json search(ServerState &state, const CollectionSchema &schema, const json &body)
{
    return search(state, schema, body, std::nullopt);
}

json search(ServerState &state,
            const CollectionSchema &schema,
            const json &body,
            const std::optional<std::set<long long>> &onlyIds)
{
    SearchQuery query = buildSearchQuery(schema, body);
    // An empty set is still applied as a restriction; only nullopt means none. It goes into the
    // query before the search runs, so the page and the total both come from the restricted query.
    if (onlyIds)
        restrictToIds(schema, query, *onlyIds);
    const SearchPage result = state.store.search(schema.name, query);
    json list = json::array();
    for (const auto &document : result.documents)
        list.push_back(publicView(schema, *document));
    return json{{"totalListCount", result.total}, {"dataList", std::move(list)}};
}

json getById(ServerState &state, const CollectionSchema &schema, long long id)
{
    return publicView(schema, stored(state, schema.name, id, schema.name));
}

// Returns the document with its hidden and credential fields, for use inside the server. `named`
// is only the word used in the error when the id is not found.
json stored(ServerState &state,
            const std::string &collection,
            long long id,
            const std::string &named)
{
    auto document = state.store.find(collection, id);
    if (!document)
        throw recordNotFound(named + " " + std::to_string(id));
    return std::move(*document);
}

// Reads the whole collection in both cases. `paged` changes only the form of the answer: an object
// with the total and the list, or the bare array.
json getAll(ServerState &state, const CollectionSchema &schema, bool paged)
{
    const auto documents = state.store.all(schema.name);
    if (paged)
        return page(schema, static_cast<long long>(documents.size()), documents);
    json list = json::array();
    for (const auto &document : documents)
        list.push_back(publicView(schema, document));
    return list;
}

json create(ServerState &state,
            const CollectionSchema &schema,
            const json &body,
            std::optional<long long> userId,
            const std::function<void(json &document)> &complete)
{
    if (!body.is_object())
        throw invalidRequest("the body must be a JSON object");
    json document = shape(schema, body);
    // The check runs on the shaped document, so keys outside the schema cannot cause a refusal,
    // and it ends before the transaction starts.
    for (const auto &field : schema.fields)
        requireReadable(schema, field, memberOf(document, field));
    state.database.transaction([&] {
        // The id is drawn in the same transaction as the insert that uses it, and overwrites any
        // id the body carried.
        document["id"] = state.store.nextId(schema.name);
        if (schema.hasField("createDate"))
            document["createDate"] = state.clock.isoNow();
        if (schema.hasField("createUser"))
            document["createUser"] = userId ? json(*userId) : json();
        // Runs once the id, date and author are set, so the callback can use or replace them. What
        // it changes is stored without another type check, and an exception from it leaves before
        // the record is written.
        if (complete)
            complete(document);
        state.store.putNew(schema.name, document);
        // A null "before" marks a creation, as a null "after" marks a removal in remove.
        audit::recordChange(state, schema, nullptr, document, userId);
    });
    return publicView(schema, document);
}

// Starts from the stored document, so fields the body leaves out keep their values. Server fields
// and keys outside the schema are ignored. A credential that is not a text, or is empty, is
// ignored too, whereas create refuses one that is not a text. Without a state, sub-lists are
// merged with an empty IdSource.
json merge(const CollectionSchema &schema, const json &stored, const json &body, ServerState *state)
{
    json merged = stored;
    for (const auto &[key, value] : body.items()) {
        if (isServerField(key) || !schema.hasField(key))
            continue;
        if (const SubList *list = schema.subList(key)) {
            requireReadable(schema, key, value);
            // A null list leaves the stored one untouched, while null in an ordinary field
            // replaces its value.
            if (!value.is_null())
                merged[key] = mergeSubList(*list,
                                           stored.contains(key) ? memberOf(stored, key) : json(),
                                           value,
                                           state ? subItemIds(*state, schema.name, key)
                                                 : IdSource());
        } else if (schema.isCredential(key)) {
            // An empty digest means "no new password".
            if (value.is_string() && !value.get<std::string>().empty())
                merged[key] = storedCredential(value);
        } else {
            requireReadable(schema, key, value);
            merged[key] = value;
        }
    }
    return merged;
}

json update(ServerState &state,
            const CollectionSchema &schema,
            const json &body,
            const std::string &idKey,
            std::optional<long long> userId)
{
    if (!body.is_object())
        throw invalidRequest("the body must be a JSON object");
    // A missing id and one that is not a whole number both end as nullopt and get the same error.
    const auto id = body.contains(idKey) ? integerValue(memberOf(body, idKey)) : std::nullopt;
    if (!id)
        throw invalidRequest("the body needs the whole number " + idKey);
    json merged;
    // Reading, merging and writing share one transaction, so the merge is based on the record that
    // put replaces. `merged` is declared outside because the answer is built from it afterwards.
    state.database.transaction([&] {
        auto stored = state.store.find(schema.name, *id);
        if (!stored)
            throw recordNotFound(schema.name + " " + std::to_string(*id));
        merged = merge(schema, *stored, body, &state);
        state.store.put(schema.name, merged);
        audit::recordChange(state, schema, *stored, merged, userId);
    });
    return publicView(schema, merged);
}

bool remove(ServerState &state,
            const CollectionSchema &schema,
            long long id,
            std::optional<long long> userId)
{
    // The record is read before it is removed because the audit entry needs its last content. A
    // missing record throws, so the function returns true or not at all.
    state.database.transaction([&] {
        const auto stored = state.store.find(schema.name, id);
        if (!stored || !state.store.remove(schema.name, id))
            throw recordNotFound(schema.name + " " + std::to_string(id));
        audit::recordChange(state, schema, *stored, nullptr, userId);
    });
    return true;
}

} // namespace zavo::server::records
