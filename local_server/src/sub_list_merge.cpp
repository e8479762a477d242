/*
 * Applies the sub-list a request body carries to the one stored in a record, and returns the
 * result as a new list. A body where no item has an action replaces the stored list whole; a
 * single action makes one compulsory on every item, and the items are then applied in body order,
 * each seeing the effect of those before it. New ids come from the source subItemIds builds,
 * raised above the ids of the list at hand.
 */
#include "sub_list_merge.h"

#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <memory>

namespace zavo::server::records {

namespace {

// Gives the first match, so a later duplicate of the key is left alone. JSON equality keeps types
// apart: 5 does not match "5".
json::iterator findItem(json &items, const std::string &key, const json &value)
{
    for (auto it = items.begin(); it != items.end(); ++it)
        if (it->is_object() && it->contains(key) && (*it)[key] == value)
            return it;
    return items.end();
}

// A new item: no id, null or 0.
bool isNew(const json &itemKey)
{
    // A key integerValue cannot read as a number gives no value, which differs from 0, so it
    // counts as an existing key.
    return itemKey.is_null() || integerValue(itemKey) == 0;
}

json replaceWhole(const SubList &list, const json &bodyItems, const IdSource &nextId)
{
    json items = bodyItems;
    if (list.bodyKey != "id" || list.storedKey != "id")
        return items; // items named by another key keep it
    long long next = nextId ? nextId() : 1;
    // Every id is checked before one is given, since a later item may hold a higher one: with
    // nextId at 8 and ids 3, none and 12, the item without an id gets 13.
    for (auto &item : items) {
        if (!item.is_object())
            throw invalidRequest(list.field + ": every item must be an object");
        if (item.contains("id") && !isNew(item["id"]))
            next = std::max(next, integerValue(item["id"]).value_or(0) + 1);
    }
    for (auto &item : items)
        if (isNew(item.contains("id") ? item["id"] : json()))
            item["id"] = next++;
    return items;
}

} // namespace

IdSource subItemIds(ServerState &state, const std::string &collection, const std::string &field)
{
    // Shared so that copies of the returned function draw from one counter; 0 means the collection
    // has not been scanned yet. The scan runs on the first call only, and `state` must outlive the
    // function.
    auto next = std::make_shared<long long>(0);
    return [&state, collection, field, next]() {
        if (*next == 0) {
            long long last = 0;
            for (const auto &document : state.store.all(collection))
                if (document.contains(field) && memberOf(document, field).is_array())
                    for (const auto &item : memberOf(document, field))
                        if (item.is_object() && item.contains("id"))
                            last = std::max(last, integerValue(memberOf(item, "id")).value_or(0));
            *next = last + 1;
        }
        return (*next)++;
    };
}

json mergeSubList(const SubList &list,
                  const json &storedItems,
                  const json &bodyItems,
                  const IdSource &nextId)
{
    if (!bodyItems.is_array())
        throw invalidRequest(list.field + " needs a list");
    bool withActions = false;
    for (const auto &item : bodyItems)
        withActions = withActions || (item.is_object() && item.contains("action"));

    json items = storedItems.is_array() ? storedItems : json::array();
    // Above every id of the collection (nextId) and of the list as merged so far.
    const IdSource ids = [&items, &nextId]() {
        // With nextId giving 8 and a list already holding 10, the id is 11. Items created earlier
        // in the same merge count too.
        long long id = nextId ? nextId() : 1;
        for (const auto &existing : items)
            if (existing.is_object() && existing.contains("id"))
                id = std::max(id, integerValue(memberOf(existing, "id")).value_or(0) + 1);
        return id;
    };

    // An empty body list also comes here, and empties the stored one.
    if (!withActions)
        return replaceWhole(list, bodyItems, nextId);

    for (const auto &item : bodyItems) {
        if (!item.is_object() || !item.contains("action") || !memberOf(item, "action").is_string())
            throw invalidRequest(list.field + ": every item needs an action");
        const std::string action = memberAs<std::string>(item, "action");
        if (action.empty())
            continue; // left as loaded
        const json itemKey = item.contains(list.bodyKey) ? memberOf(item, list.bodyKey) : json();
        json changes = item;
        changes.erase("action");
        // Under its body name the key would otherwise be stored as an extra field.
        if (list.bodyKey != list.storedKey)
            changes.erase(list.bodyKey);

        if (action == "CREATE") {
            json created = json::object(); // the item's key first, as stored items have it
            if (list.storedKey == "id" && list.bodyKey == "id" && isNew(itemKey)) {
                created["id"] = ids();
            } else if (!itemKey.is_null()) {
                if (findItem(items, list.storedKey, itemKey) != items.end())
                    throw invalidRequest(list.field + ": item " + itemKey.dump()
                                         + " is already in the list");
                created[list.storedKey] = itemKey;
            } else if (list.storedKey == "id") {
                created["id"] = ids();
            } else {
                throw invalidRequest(list.field + ": a new item needs " + list.bodyKey);
            }
            // Skipping the key keeps a body id of 0 or null from overwriting the id just given.
            for (const auto &[key, value] : changes.items())
                if (key != list.storedKey)
                    created[key] = value;
            items.push_back(created);
            continue;
        }
        auto found = findItem(items, list.storedKey, itemKey);
        // A null key is refused even when a stored item holds null under that key.
        if (itemKey.is_null() || found == items.end())
            throw ApiError(400,
                           "INVALID_REQUEST",
                           "A line to change is not in the record.",
                           "Une ligne à modifier n'existe pas dans l'enregistrement.",
                           list.field + ": no item " + itemKey.dump());
        if (action == "UPDATE") {
            // Fields the body omits keep their stored value; a nested object or list is replaced
            // whole, not merged.
            for (const auto &[key, value] : changes.items())
                if (key != list.storedKey)
                    (*found)[key] = value;
        } else if (action == "DELETE") {
            items.erase(found);
        } else {
            throw invalidRequest(list.field + ": unknown action " + action);
        }
    }
    return items;
}

} // namespace zavo::server::records
