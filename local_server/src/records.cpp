#include "records.h"

#include "audit_trail.h"
#include "credential.h"
#include "json_values.h"
#include "search_builder.h"
#include "server_state.h"

namespace zavo::server::records {

namespace {

bool isServerField(const std::string &key)
{
    return key == "id" || key == "createDate" || key == "createUser";
}

json storedCredential(const json &digest)
{
    if (!digest.is_string())
        throw invalidRequest("a password must be sent as the text of its digest");
    const std::string text = digest.get<std::string>();
    return text.empty() ? json("") : json(hashCredential(text));
}

json::iterator findItem(json &items, const std::string &key, const json &value)
{
    for (auto it = items.begin(); it != items.end(); ++it)
        if (it->is_object() && it->contains(key) && (*it)[key] == value)
            return it;
    return items.end();
}

json mergeSubList(const SubList &list, const json &storedItems, const json &bodyItems)
{
    if (!bodyItems.is_array())
        throw invalidRequest(list.field + " needs a list");
    bool withActions = false;
    for (const auto &item : bodyItems)
        withActions = withActions || (item.is_object() && item.contains("action"));
    if (!withActions)
        return bodyItems; // a plain list replaces the stored one

    json items = storedItems.is_array() ? storedItems : json::array();
    for (const auto &item : bodyItems) {
        if (!item.is_object() || !item.contains("action") || !item["action"].is_string())
            throw invalidRequest(list.field + ": every item needs an action");
        const std::string action = item["action"].get<std::string>();
        const json itemKey = item.contains(list.bodyKey) ? item[list.bodyKey] : json();
        json changes = item;
        changes.erase("action");
        if (list.bodyKey != list.storedKey)
            changes.erase(list.bodyKey);

        if (action == "CREATE") {
            json created = json::object(); // the item's key first, as stored items have it
            if (!itemKey.is_null()) {
                if (findItem(items, list.storedKey, itemKey) != items.end())
                    throw invalidRequest(list.field + ": item " + itemKey.dump() + " is already in the list");
                created[list.storedKey] = itemKey;
            } else if (list.storedKey == "id") {
                long long next = 1;
                for (const auto &existing : items)
                    if (existing.is_object() && existing.contains("id"))
                        next = std::max(next, integerValue(existing["id"]).value_or(0) + 1);
                created["id"] = next;
            } else {
                throw invalidRequest(list.field + ": a new item needs " + list.bodyKey);
            }
            for (const auto &[key, value] : changes.items())
                if (key != list.storedKey)
                    created[key] = value;
            items.push_back(created);
            continue;
        }
        auto found = findItem(items, list.storedKey, itemKey);
        if (itemKey.is_null() || found == items.end())
            throw ApiError(400, "INVALID_REQUEST", "A line to change is not in the record.",
                           "Une ligne à modifier n'existe pas dans l'enregistrement.",
                           list.field + ": no item " + itemKey.dump());
        if (action == "UPDATE") {
            for (const auto &[key, value] : changes.items())
                (*found)[key] = value;
        } else if (action == "DELETE") {
            items.erase(found);
        } else {
            throw invalidRequest(list.field + ": unknown action " + action);
        }
    }
    return items;
}

} // namespace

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

json shape(const CollectionSchema &schema, const json &document)
{
    json shaped = json::object();
    for (const auto &field : schema.fields) {
        const bool present = document.contains(field);
        if (schema.isCredential(field))
            shaped[field] = present ? storedCredential(document[field]) : json("");
        else
            shaped[field] = present ? document[field] : json();
    }
    return shaped;
}

json search(ServerState &state, const CollectionSchema &schema, const json &body)
{
    const SearchQuery query = buildSearchQuery(schema, body);
    const SearchPage result = state.store.search(schema.name, query);
    return page(schema, result.total, result.documents);
}

json getById(ServerState &state, const CollectionSchema &schema, long long id)
{
    auto document = state.store.find(schema.name, id);
    if (!document)
        throw recordNotFound(schema.name + " " + std::to_string(id));
    return publicView(schema, *document);
}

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

json create(ServerState &state, const CollectionSchema &schema, const json &body, std::optional<long long> userId,
            const std::function<void(json &document)> &complete)
{
    if (!body.is_object())
        throw invalidRequest("the body must be a JSON object");
    json document = shape(schema, body);
    state.database.transaction([&] {
        document["id"] = state.store.nextId(schema.name);
        if (schema.hasField("createDate"))
            document["createDate"] = state.clock.isoNow();
        if (schema.hasField("createUser"))
            document["createUser"] = userId ? json(*userId) : json();
        if (complete)
            complete(document);
        state.store.put(schema.name, document);
        audit::recordChange(state, schema, nullptr, document, userId);
    });
    return publicView(schema, document);
}

json merge(const CollectionSchema &schema, const json &stored, const json &body)
{
    json merged = stored;
    for (const auto &[key, value] : body.items()) {
        if (isServerField(key) || !schema.hasField(key))
            continue;
        if (const SubList *list = schema.subList(key)) {
            if (!value.is_null())
                merged[key] = mergeSubList(*list, stored.contains(key) ? stored[key] : json(), value);
        } else if (schema.isCredential(key)) {
            // An empty digest means "no new password".
            if (value.is_string() && !value.get<std::string>().empty())
                merged[key] = storedCredential(value);
        } else {
            merged[key] = value;
        }
    }
    return merged;
}

json update(ServerState &state, const CollectionSchema &schema, const json &body, const std::string &idKey,
            std::optional<long long> userId)
{
    if (!body.is_object())
        throw invalidRequest("the body must be a JSON object");
    const auto id = body.contains(idKey) ? integerValue(body[idKey]) : std::nullopt;
    if (!id)
        throw invalidRequest("the body needs the whole number " + idKey);
    json merged;
    state.database.transaction([&] {
        auto stored = state.store.find(schema.name, *id);
        if (!stored)
            throw recordNotFound(schema.name + " " + std::to_string(*id));
        merged = merge(schema, *stored, body);
        state.store.put(schema.name, merged);
        audit::recordChange(state, schema, *stored, merged, userId);
    });
    return publicView(schema, merged);
}

bool remove(ServerState &state, const CollectionSchema &schema, long long id, std::optional<long long> userId)
{
    state.database.transaction([&] {
        const auto stored = state.store.find(schema.name, id);
        if (!stored || !state.store.remove(schema.name, id))
            throw recordNotFound(schema.name + " " + std::to_string(id));
        audit::recordChange(state, schema, *stored, nullptr, userId);
    });
    return true;
}

} // namespace zavo::server::records
