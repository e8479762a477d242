/*
 * Serves value lists over HTTP: reading a list or one item by code, creating, updating and
 * deleting items, and reading or saving their translations. Each item request names a list code,
 * which sourceOf turns into a ListSource saying which collection holds the items and how to narrow
 * it. Reads go through itemsOf and leave as itemView or translation rows; writes first pass
 * writableSourceOf, which refuses lists kept elsewhere, then do their checks and the change inside
 * one database transaction. The source is worked out afresh for each request, so the lasting state
 * is the store and database in ServerState. The last function registers the ValueItem schema and
 * ties the routes to their rights.
 */
#include "domains/delivery_records.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/reference_items.h"
#include "domains/tax_profiles.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

namespace zavo::server {

namespace {

using namespace reference;

// Where the items of a list live: units, payment conditions and remainder
// types have tables of their own and are also read and written as value
// lists; the customers' representatives are the folder's salespeople, read
// from the users and changed only there; every other list is a slice of
// "ValueItem".
struct ListSource
{
    // The collection name also steers later choices: the refusal message in writableSourceOf, the
    // defaults in addOwnDefaults and the check for children in deleteItem all compare it.
    std::string collection;
    // Empty means the whole collection is the list. Parents are checked and saved only when it is
    // set, so items in tables of their own get no dependanceId from here.
    std::optional<std::string> listIdentifier; // the slice of "ValueItem"
    // Rounds, vehicles and deliverers are written through their own pages,
    // which check the right to; the value lists only read them.
    bool readOnly = false;
    // Which users a list of users shows: those who deliver or those flagged
    // as representatives.
    enum class Users { none, deliverers, salespeople } users = Users::none;
};

// Never fails: a code that matches no branch becomes a slice of ValueItem under that very code.
// STOCK_AISLE, for instance, gives the collection ValueItem with the identifier STOCK_AISLE. A
// list kept in another table therefore needs its branch before the final return, or its items
// would be looked for in ValueItem.
ListSource sourceOf(const std::string &listCode)
{
    if (listCode == "CUSTOMER_DELIVERY_ROUND")
        return {delivery::kRounds, std::nullopt, true};
    if (listCode == "VEHICLE")
        return {delivery::kVehicles, std::nullopt, true};
    if (listCode == "DELIVERER")
        return {"User", std::nullopt, true, ListSource::Users::deliverers};
    if (listCode == "UNIT")
        return {"Unit", std::nullopt};
    // The profiles themselves, kept by the users' settings.
    if (listCode == "USER_PROFILE")
        return {"UserProfile", std::nullopt, true};
    // The warehouses that hold stock, kept by their own page.
    if (listCode == "WAREHOUSE")
        return {"Warehouse", std::nullopt, true};
    // The remote volumes, kept by their own settings.
    if (listCode == "REMOTE_VOLUME")
        return {"RemoteVolume", std::nullopt, true};
    if (listCode == "PAYMENT_CONDITION")
        return {"PaymentCondition", std::nullopt};
    if (listCode == "REMAINDER_TYPE")
        return {"RemainderType", std::nullopt};
    if (listCode == "CUSTOMER_REPRESENTATIVE")
        return {"User", std::nullopt, true, ListSource::Users::salespeople};
    // The tax profiles are the items of their lists, under their own ids.
    if (auto table = taxes::profileTableOfList(listCode))
        return {*table, std::nullopt, true};
    // Lists of this kind need no declaration: creating the first item under a new code is enough
    // to start one.
    return {"ValueItem", listCode};
}

// A salesperson as an item of the representatives' list: the user's id, his
// login as the code and his full name, as the printed documents name him.
json salespersonItem(const json &user)
{
    // The space is added only between two parts: "Ann" and "Lee" give "Ann Lee", while a user with
    // only a last name gives "Lee" without a leading space.
    std::string name = textOr(user.value("firstname", json()));
    const std::string last = textOr(user.value("lastname", json()));
    if (!last.empty())
        name += (name.empty() ? "" : " ") + last;
    // The members match those of a stored item, so itemView and the translation reader can treat a
    // user like any other item. Such a user has no parent and is shown as active.
    return json{{"id", memberOf(user, "id")},
                {"createDate", user.value("createDate", json())},
                {"createUser", user.value("createUser", json())},
                {"code", textOr(user.value("username", json()))},
                {"name", name},
                {"complements", ""},
                {"actif", true},
                {"valueItemTrads", json::array()},
                {"dependanceId", nullptr}};
}

// Only a stored boolean true counts; a user without the flag is taken as not being a
// representative.
bool isSalesperson(const json &user)
{
    return user.value("isRepresentative", json(false)) == json(true);
}

// The salespeople are changed in the users' settings, never as list items.
void refuseSalespeopleWrites(const ListSource &source)
{
    if (source.users == ListSource::Users::salespeople)
        throw ApiError(409,
                       "READ_ONLY_LIST",
                       "The representatives are the folder's salespeople: "
                       "change them in the users' settings.",
                       "Les représentants sont les commerciaux du dossier : "
                       "modifiez-les dans les réglages des utilisateurs.",
                       "CUSTOMER_REPRESENTATIVE");
}

std::string listCode(const RequestContext &context)
{
    const std::string code = context.queryText("list_identifier");
    // Checked here because sourceOf accepts whatever it is given, and createItem then stores an
    // unrecognised code as the listIdentifier of the new item.
    if (code.empty() || code.size() > 100)
        throw invalidRequest("list_identifier needs 1 to 100 characters");
    return code;
}

// The gate of every write handler, called before any transaction opens. It either returns a source
// that may be written or throws, so the handlers do not look at readOnly again.
ListSource writableSourceOf(const RequestContext &context)
{
    ListSource source = sourceOf(listCode(context));
    // Comes before the other read-only checks because this source is read-only as well and would
    // otherwise end in the general refusal at the bottom, with a message that does not point to
    // the users' settings.
    refuseSalespeopleWrites(source);
    requireSettingsWriter(context, source.collection);
    // Recognised by list code and not by collection, since the table differs from one tax profile
    // list to another.
    if (source.readOnly && taxes::profileTableOfList(listCode(context)))
        throw ApiError(409,
                       "READ_ONLY_LIST",
                       "This list is kept by the tax profile pages.",
                       "Cette liste est tenue par les pages des profils de taxe.",
                       listCode(context));
    if (source.readOnly && source.collection == "UserProfile")
        throw ApiError(409,
                       "READ_ONLY_LIST",
                       "The profiles are kept by the users' settings.",
                       "Les profils sont tenus par les réglages des utilisateurs.",
                       listCode(context));
    if (source.readOnly && source.collection == "RemoteVolume")
        throw ApiError(409,
                       "READ_ONLY_LIST",
                       "This list is kept by the remote volumes' settings.",
                       "Cette liste est tenue par les réglages des volumes distants.",
                       listCode(context));
    // The catch-all for the remaining read-only sources. It must stay after the specific tests,
    // which could not be reached if it came first.
    if (source.readOnly)
        throw ApiError(409,
                       "READ_ONLY_LIST",
                       "This list is kept by the delivery pages.",
                       "Cette liste est tenue par les pages des livraisons.",
                       listCode(context));
    return source;
}

// A user who delivers, in the shape of an item: the login as code.
std::optional<json> delivererItem(ServerState &state, const json &user)
{
    // An empty result is how a user is left out: itemsOf skips him, and itemOf passes it on as an
    // item that is not in the list.
    if (memberOf(user, "isDeliverer") != true)
        return std::nullopt;
    // No translations or parent are set here; itemView answers null for both when they are
    // missing.
    return json{{"id", memberOf(user, "id")},
                {"createDate", memberOf(user, "createDate")},
                {"createUser", memberOf(user, "createUser")},
                {"code", memberOf(user, "username")},
                {"name", delivery::userName(state, memberOf(user, "id"))},
                {"complements", ""},
                {"actif", true}};
}

// A user in the shape of an item of the list, when the list shows him.
std::optional<json> userItem(ServerState &state, const ListSource &source, const json &user)
{
    // Called only when the source shows users. Whatever is not the deliverers' list is treated as
    // the salespeople's, so another kind of user list would need its own branch here.
    if (source.users == ListSource::Users::deliverers)
        return delivererItem(state, user);
    if (isSalesperson(user))
        return salespersonItem(user);
    return std::nullopt;
}

// Loads the whole collection and narrows it in memory: users are filtered and reshaped, a slice
// keeps the items with its identifier, and any other table is returned as stored. The result holds
// documents, not views, so callers can still read members that itemView leaves out, such as
// listIdentifier.
std::vector<json> itemsOf(ServerState &state, const ListSource &source)
{
    std::vector<json> items = state.store.all(source.collection);
    if (source.users != ListSource::Users::none) {
        std::vector<json> shown;
        for (const auto &user : items)
            if (auto item = userItem(state, source, user))
                shown.push_back(std::move(*item));
        return shown;
    }
    if (source.listIdentifier)
        std::erase_if(items, [&](const json &item) {
            return memberOf(item, "listIdentifier") != *source.listIdentifier;
        });
    return items;
}

// Applies the same membership tests as itemsOf to a single record. An id that exists but belongs
// to another list gives nothing: item 12 of list A cannot be reached, changed or deleted by naming
// list B.
std::optional<json> itemOf(ServerState &state, const ListSource &source, long long id)
{
    auto item = state.store.find(source.collection, id);
    if (item && source.users != ListSource::Users::none)
        return userItem(state, source, *item);
    if (item && source.listIdentifier && (*item)["listIdentifier"] != *source.listIdentifier)
        return std::nullopt;
    return item;
}

// Gives one and the same 404 for an id that does not exist and for one that sits in another list.
// The write handlers use it as their membership check, even where the returned item is not needed.
json itemOrNotFound(ServerState &state, const ListSource &source, long long id)
{
    auto item = itemOf(state, source, id);
    if (!item)
        throw ApiError(404,
                       "NOT_FOUND",
                       "This item is not in the list.",
                       "Cet élément n'est pas dans la liste.",
                       source.collection + " " + std::to_string(id));
    return *item;
}

// The item as the value-list endpoints answer it, parents included. The
// chain is cut after a few levels so a damaged parent link cannot loop.
json itemView(ServerState &state, const json &document, int depth = 0)
{
    // Built member by member, so every list answers the same shape whatever its table stores.
    // Members missing from the document become null.
    json view;
    for (const char *key : {"id", "createDate", "createUser", "code", "name", "complements"})
        view[key] = document.contains(key) ? memberOf(document, key) : json();
    // Items whose table has no such flag, or that hold something other than a boolean in it, are
    // shown as active.
    view["actif"] = document.contains("actif") && memberOf(document, "actif").is_boolean()
                        ? memberOf(document, "actif")
                        : json(true);
    view["valueItemTrads"] = document.contains("valueItemTrads")
                                 ? memberOf(document, "valueItemTrads")
                                 : json();
    const json parentId = document.contains("dependanceId") ? memberOf(document, "dependanceId")
                                                            : json();
    json parent;
    // An aisle's parent id numbers a warehouse, not a ValueItem. The two collections can use the
    // same number, so looking up parent 3 in the wrong one could show an unrelated record.
    const bool aisle = document.value("listIdentifier", json()) == "STOCK_AISLE";
    // The requested item is at depth 0 and parents are loaded up to depth 7, which gives at most
    // eight nested parents. A document reached at depth 8 still answers its dependanceId, but its
    // dependance is null.
    if (depth < 8 && !parentId.is_null()) {
        // An aisle hangs from a warehouse record: its identity stands as the
        // parent, in the shape of an item so that the aisle reads as one.
        if (aisle) {
            if (auto warehouse = state.store.find("Warehouse", integerValue(parentId).value_or(0))) {
                for (const char *key : {"id", "code", "name"})
                    parent[key] = warehouse->contains(key) ? (*warehouse)[key] : json();
                parent["complements"] = "";
                parent["actif"] = true;
            }
        } else if (auto stored = state.store.find("ValueItem", integerValue(parentId).value_or(0))) {
            // A location thus nests its aisle, and the aisle nests its warehouse, where the chain
            // ends because the warehouse is copied without a parent of its own.
            parent = itemView(state, *stored, depth + 1);
        }
    }
    // Stays null when the parent no longer exists, while dependanceId still carries the stored id.
    // Clients can meet an id without its parent object.
    view["dependance"] = parent;
    view["dependanceId"] = parentId;
    return view;
}

json getList(RequestContext &context)
{
    ServerState &state = context.state;
    const ListSource source = sourceOf(listCode(context));
    std::optional<long long> parentId;
    // An absent parameter leaves parentId empty, which means no filter at all and not a search for
    // items without a parent.
    if (context.request.queryValue("parentId"))
        parentId = context.queryInteger("parentId");
    json items = json::array();
    for (const auto &document : itemsOf(state, source)) {
        // Both sides are optional numbers. With parentId=5 only items whose dependanceId reads as
        // 5 pass; one whose parent cannot be read as a number compares as empty and is skipped.
        if (parentId
            && integerValue(document.contains("dependanceId") ? memberOf(document, "dependanceId")
                                                              : json())
                   != parentId)
            continue;
        items.push_back(itemView(state, document));
    }
    return items;
}

json getItemByCode(RequestContext &context)
{
    ServerState &state = context.state;
    const ListSource source = sourceOf(listCode(context));
    const std::string code = context.queryText("code");
    // The first match wins. Codes of aisles and locations can repeat under different parents, so
    // for those lists the answer is one of the items bearing the code, not necessarily the one
    // under a given parent.
    for (const auto &document : itemsOf(state, source))
        if (memberOf(document, "code") == code)
            return itemView(state, document);
    throw ApiError(404,
                   "NOT_FOUND",
                   "This item is not in the list.",
                   "Cet élément n'est pas dans la liste.",
                   code);
}

// The aisles of a warehouse hang from the warehouse record itself, not from
// another value-list item.
bool dependsOnWarehouse(const ListSource &source)
{
    // A list with a table of its own has no identifier, and an empty optional never equals the
    // text, so the test is false for it.
    return source.listIdentifier == "STOCK_AISLE";
}

// Aisles are coded within their warehouse and locations within their aisle.
bool codedWithinParent(const ListSource &source)
{
    // Code A1 may exist in warehouse 1 and again in warehouse 2, but not twice in the same one. In
    // other lists a code must be free across the whole list.
    return source.listIdentifier == "STOCK_AISLE" || source.listIdentifier == "STOCK_LOCATION";
}

// A parent is an item of a value list, never the item itself nor one of its
// children; an aisle's parent is a warehouse.
json checkedParent(ServerState &state,
                   const ListSource &source,
                   const json &body,
                   std::optional<long long> itemId)
{
    // A missing member and an explicit null both give a null parent. updateItem calls this only
    // when the member was sent, so there a null detaches the item from its parent.
    if (!body.contains("dependanceId") || memberOf(body, "dependanceId").is_null())
        return nullptr;
    const auto parentId = integerValue(memberOf(body, "dependanceId"));
    if (!parentId)
        throw invalidRequest("dependanceId needs a whole number");
    // Returns before the walk up the chain: a warehouse is not a list item, so an aisle cannot end
    // up as its own ancestor through it.
    if (dependsOnWarehouse(source)) {
        if (!state.store.find("Warehouse", *parentId))
            throw ApiError(400,
                           "INVALID_REQUEST",
                           "The warehouse does not exist.",
                           "L'entrepôt n'existe pas.",
                           std::to_string(*parentId));
        return *parentId;
    }
    // The parent may belong to a different list, as a location's aisle does; its existence is
    // checked, not its list.
    std::optional<json> parent = state.store.find("ValueItem", *parentId);
    if (!parent)
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The parent item does not exist.",
                       "L'élément parent n'existe pas.",
                       std::to_string(*parentId));
    // Walks up from the proposed parent looking for the item itself. If 4 hangs from 7 and 7 from
    // 9, giving 9 the parent 4 visits 4, 7 and then 9, and is refused. A new item passes no id and
    // skips the walk, since nothing can depend on it yet. The limit of 16 steps ends the walk on a
    // chain that already loops.
    for (int depth = 0; itemId && parent && depth < 16; ++depth) {
        if ((*parent)["id"] == *itemId)
            throw ApiError(400,
                           "INVALID_REQUEST",
                           "An item cannot depend on itself.",
                           "Un élément ne peut pas dépendre de lui-même.",
                           std::to_string(*parentId));
        const json next = parent->contains("dependanceId") ? (*parent)["dependanceId"] : json();
        parent = next.is_null() ? std::nullopt
                                : state.store.find("ValueItem", integerValue(next).value_or(0));
    }
    return *parentId;
}

// Members a table of its own needs beside the value-list ones.
void addOwnDefaults(const ListSource &source, json &document)
{
    // Fit for a new document only: the other branches overwrite their members without looking, so
    // running this on a stored item would reset its day counts and final flag.
    if (source.collection == "Unit" && !document.contains("baseUnit"))
        document["baseUnit"] = "U";
    if (source.collection == "PaymentCondition") {
        document["daysToAddBefore"] = 0;
        document["type"] = "";
        document["daysToAddAfter"] = 0;
    }
    if (source.collection == "RemainderType") {
        document["daysToAdd"] = 0;
        document["isFinal"] = false;
    }
}

// Checks the body's shape first, then verifies the parent and the code and inserts the item in one
// transaction, so that all three steps rest on the same state.
json createItem(RequestContext &context)
{
    ServerState &state = context.state;
    const ListSource source = writableSourceOf(context);
    const json &body = context.body;
    if (!body.is_object())
        throw invalidRequest("the body must be a JSON object");
    // Filled from named members only. Anything else in the body, such as an id or a
    // listIdentifier, is ignored, and the list comes from the query.
    json document;
    document["code"] = requiredText(body, "code");
    document["name"] = optionalText(body, "name");
    document["complements"] = optionalText(body, "complements");
    document["actif"] = flag(body, "actif", true);
    if (source.listIdentifier)
        document["listIdentifier"] = *source.listIdentifier;
    addOwnDefaults(source, document);
    const CollectionSchema &schema = state.schema(source.collection);
    json created;
    state.database.transaction([&] {
        // Must be set before the siblings are narrowed, since that filter compares their parent
        // with this one.
        if (source.listIdentifier)
            document["dependanceId"] = checkedParent(state, source, body, std::nullopt);
        std::vector<json> siblings = itemsOf(state, source);
        // Leaves only the items under the same parent, so the code check below does not object to
        // a namesake elsewhere. Items without a parent count as siblings of each other.
        if (codedWithinParent(source))
            std::erase_if(siblings, [&](const json &other) {
                return other.value("dependanceId", json()) != document["dependanceId"];
            });
        checkCodeFree(siblings, document["code"].get<std::string>());
        const json changes = body.contains("valueItemTrads") ? memberOf(body, "valueItemTrads")
                                                             : json();
        // Translations are merged inside the callback because they need the new item's id, which
        // is not known while the document is being built.
        created = records::create(state, schema, document, context.userId(), [&](json &item) {
            if (!changes.is_null())
                item["valueItemTrads"]
                    = mergeTranslations(context, json(), changes, item["id"].get<long long>());
        });
        // Read back from the store so that the answer is made from the record as it was saved.
        created = *state.store.find(source.collection, created["id"].get<long long>());
    });
    return itemView(state, created);
}

// Collects only the members present in the body, so a client can send just what it wants to
// change. A code in the body is ignored without an error.
json updateItem(RequestContext &context)
{
    ServerState &state = context.state;
    const ListSource source = writableSourceOf(context);
    const json &body = context.body;
    if (!body.is_object() || !body.contains("valueItemId")
        || !integerValue(memberOf(body, "valueItemId")))
        throw invalidRequest("the body needs the whole number valueItemId");
    const long long id = *integerValue(memberOf(body, "valueItemId"));
    json updated;
    state.database.transaction([&] {
        // Proves that the item belongs to the named list before anything is written, and supplies
        // the translations that the new ones are merged into.
        const json stored = itemOrNotFound(state, source, id);
        json changes;
        changes["id"] = id; // the code never changes
        if (body.contains("name"))
            changes["name"] = optionalText(body, "name");
        if (body.contains("complements"))
            changes["complements"] = optionalText(body, "complements");
        // Some tables have no such field. For them the member is dropped and itemView goes on
        // showing the item as active.
        if (body.contains("actif") && state.schema(source.collection).hasField("actif"))
            changes["actif"] = flag(body, "actif", true);
        if (source.listIdentifier && body.contains("dependanceId"))
            changes["dependanceId"] = checkedParent(state, source, body, id);
        // A null here means no change, unlike a null dependanceId, which clears the parent.
        if (body.contains("valueItemTrads") && !memberOf(body, "valueItemTrads").is_null())
            changes["valueItemTrads"] = mergeTranslations(context,
                                                          stored.contains("valueItemTrads")
                                                              ? memberOf(stored, "valueItemTrads")
                                                              : json(),
                                                          memberOf(body, "valueItemTrads"),
                                                          id);
        updated = records::update(state,
                                  state.schema(source.collection),
                                  changes,
                                  "id",
                                  context.userId());
    });
    return itemView(state, updated);
}

// Refuses in order: an id outside the list, a record still held, then an item with children. The
// removal comes last, in the same transaction, so the checks and the deletion see the same data.
json deleteItem(RequestContext &context)
{
    ServerState &state = context.state;
    const ListSource source = writableSourceOf(context);
    const long long id = context.queryInteger("id");
    bool removed = false;
    state.database.transaction([&] {
        itemOrNotFound(state, source, id);
        refuseDeletingHeld(state, source.collection, id);
        // Only ValueItem records serve as parents among the writable lists. The scan covers the
        // whole collection because children may sit in another list. Aisles are left out as their
        // parent id numbers a warehouse: an aisle of warehouse 3 must not block the deletion of
        // item 3.
        if (source.collection == "ValueItem")
            for (const auto &other : state.store.all("ValueItem"))
                if (other.contains("dependanceId")
                    && integerValue(memberOf(other, "dependanceId")) == id
                    && other.value("listIdentifier", json()) != "STOCK_AISLE")
                    throw ApiError(409,
                                   "IN_USE",
                                   "Other items depend on this item.",
                                   "D'autres éléments dépendent de cet élément.",
                                   std::to_string(id));
        removed = records::remove(state, state.schema(source.collection), id, context.userId());
    });
    return removed;
}

// Looks for the language's own identifier member, not its record id. Both callers use it only as a
// check and drop the returned row.
json languageOrNotFound(ServerState &state, long long identifier)
{
    for (const auto &row : state.store.all("Language"))
        if (integerValue(memberOf(row, "identifier")) == identifier)
            return row;
    throw ApiError(404,
                   "NOT_FOUND",
                   "This language does not exist.",
                   "Cette langue n'existe pas.",
                   std::to_string(identifier));
}

// Returns JSON null when the item has no translation in this language, including when it has no
// translation list at all; callers test with is_null. Entries that are not objects are passed
// over.
json translationIn(const json &document, long long identifier)
{
    if (document.contains("valueItemTrads") && memberOf(document, "valueItemTrads").is_array())
        for (const auto &trad : memberOf(document, "valueItemTrads"))
            if (trad.is_object() && integerValue(memberOf(trad, "langIdentifier")) == identifier)
                return trad;
    return nullptr;
}

// Answers one row for every item of the list, translated or not. Untranslated items carry null in
// tradName and tradComplements, so a client can tell what remains to be filled in.
json getTranslations(RequestContext &context)
{
    ServerState &state = context.state;
    const ListSource source = sourceOf(listCode(context));
    const long long identifier = context.queryInteger("lang_identifier");
    languageOrNotFound(state, identifier);
    json rows = json::array();
    for (const auto &document : itemsOf(state, source)) {
        const json trad = translationIn(document, identifier);
        json row;
        row["itemId"] = memberOf(document, "id");
        row["code"] = memberOf(document, "code");
        row["name"] = memberOf(document, "name");
        row["complements"] = memberOf(document, "complements");
        row["tradName"] = trad.is_null() ? json() : memberOf(trad, "name");
        row["tradComplements"] = trad.is_null() ? json() : memberOf(trad, "complements");
        rows.push_back(row);
    }
    return rows;
}

// An entry whose name and complements are both empty removes the translation.
json saveTranslations(RequestContext &context)
{
    // Returns how many translations were created or updated; removals are not counted. Three
    // entries of which one is empty give 2.
    ServerState &state = context.state;
    const ListSource source = writableSourceOf(context);
    const json &body = context.body;
    if (!body.is_object() || !body.contains("langIdentifier")
        || !integerValue(memberOf(body, "langIdentifier")) || !body.contains("entries")
        || !memberOf(body, "entries").is_array())
        throw invalidRequest("the body needs langIdentifier and a list of entries");
    const long long identifier = *integerValue(memberOf(body, "langIdentifier"));
    languageOrNotFound(state, identifier);
    long long saved = 0;
    // The whole batch shares one transaction, so the entries are handled as a unit and not as
    // separate saves.
    state.database.transaction([&] {
        for (const auto &entry : memberOf(body, "entries")) {
            if (!entry.is_object() || !entry.contains("itemId")
                || !integerValue(memberOf(entry, "itemId")))
                throw invalidRequest("every entry needs its itemId");
            const long long id = *integerValue(memberOf(entry, "itemId"));
            // Read anew for each entry, not once for the batch. If an item appears twice, the
            // second entry has to see what the first one saved to choose between creating and
            // updating.
            json stored = itemOrNotFound(state, source, id);
            const std::string name = optionalText(entry, "name");
            const std::string complements = optionalText(entry, "complements");
            const bool exists = !translationIn(stored, identifier).is_null();
            json change;
            change["langIdentifier"] = identifier;
            if (name.empty() && complements.empty()) {
                change["action"] = "DELETE";
            } else {
                change["action"] = exists ? "UPDATE" : "CREATE";
                // Complements can be translated alone: the name then falls back to the item's own.
                // An item named Box sent with an empty name and some complements is saved under
                // the name Box.
                change["name"] = name.empty() ? stored["name"] : json(name);
                change["complements"] = complements;
                ++saved;
            }
            json changes;
            changes["id"] = id;
            changes["valueItemTrads"] = mergeTranslations(context,
                                                          stored.contains("valueItemTrads")
                                                              ? stored["valueItemTrads"]
                                                              : json(),
                                                          json::array({change}),
                                                          id);
            records::update(state, state.schema(source.collection), changes, "id", context.userId());
        }
    });
    return saved;
}

} // namespace

Domain valueListsDomain()
{
    // Only the ValueItem schema is described here. The write handlers ask the state for the schema
    // of whichever collection the source names, so the other writable tables must be known to it
    // too.
    CollectionSchema items;
    items.name = "ValueItem";
    items.fields = {"id",
                    "createDate",
                    "createUser",
                    "listIdentifier",
                    "code",
                    "name",
                    "complements",
                    "actif",
                    "valueItemTrads",
                    "dependanceId",
                    // Third-party VAT regimes only: reverse charge.
                    "vatSelfLiquidation"};
    items.textFields = {"code", "name"};
    // Still present on stored records, where itemsOf, itemOf and the aisle tests depend on it.
    items.hiddenFields = {"listIdentifier"};
    // Documents read the items of one list by their code.
    items.indexedFields = {"listIdentifier", "code"};
    items.indexes = {{"listIdentifier", "code"}};

    // Reading is open to every session, while each writing route also asks for a settings right.
    // That is a first barrier: writableSourceOf checks again for the collection concerned. Saving
    // translations needs canUpdate even when it removes some, because the item itself is only
    // updated.
    return Domain{"value_lists",
                  {items},
                  readsForEverySession({
                      customRoute(Verb::Get, "/ValueList/GetListByCode", getList),
                      customRoute(Verb::Get, "/ValueList/GetItemByCode", getItemByCode),
                      requiringRight(customRoute(Verb::Post, "/ValueList/New", createItem),
                                     "settings",
                                     "canCreate"),
                      requiringRight(customRoute(Verb::Put, "/ValueList/Update", updateItem),
                                     "settings",
                                     "canUpdate"),
                      requiringRight(customRoute(Verb::Delete, "/ValueList/Delete", deleteItem),
                                     "settings",
                                     "canDelete"),
                      customRoute(Verb::Get, "/ValueList/Translation/GetList", getTranslations),
                      requiringRight(customRoute(Verb::Put,
                                                 "/ValueList/Translation/Save",
                                                 saveTranslations),
                                     "settings",
                                     "canUpdate"),
                  })};
}

} // namespace zavo::server
