/*
 * Serves the folder's settings, its CRM options, its languages and the list of product attribute
 * models. Settings are rows found by a text key: writes go through upsert, and reads ask for one
 * key or for a whole area, each area having its own route built from the table in areas(). The CRM
 * options are one record that is created on its first update. Languages carry an identifier
 * besides their record id, and translations refer to that identifier, which is why deletion looks
 * through products and value-list items first.
 */
#include "domains/domains.h"
#include "json_values.h"
#include "records.h"
#include "search_builder.h"
#include "server_state.h"

#include <functional>
#include <set>

namespace zavo::server {

namespace {

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::string &text, const std::string &prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The size test has to come first: the sizes are unsigned, and with a suffix longer than the text
// the subtraction would wrap to a huge position.
bool endsWith(const std::string &text, const std::string &suffix)
{
    return text.size() >= suffix.size()
           && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Settings rows carry the areas the settings pages read them in; a row made
// later by a save without areas falls in the area its dotted key suggests.
struct Area
{
    // Used twice: as the end of the area's route and as the text looked for in a row's "areas"
    // list. Renaming an area therefore changes its address and drops the rows that store the old
    // name.
    const char *name;
    // Decides by key alone, and is asked only for rows that store no list of areas.
    std::function<bool(const std::string &)> holds;
};

// The prefix is captured by value because the returned function outlives this call. Column layouts
// are kept out of the prefix areas: "sale.list.columns" belongs to Columns and not to Sale.
std::function<bool(const std::string &)> prefixArea(std::string prefix)
{
    return [prefix](const std::string &key) {
        return startsWith(key, prefix) && !endsWith(key, ".columns");
    };
}

// Areas may overlap, and a row is shown in each one that holds it: "sale.input.type" is in Input,
// in Input/Type and in Sale. The order here is only the order in which the routes are added.
const std::vector<Area> &areas()
{
    static const std::vector<Area> list{
        {"Input",
         [](const std::string &key) {
             return key.find(".input.") != std::string::npos || endsWith(key, ".code_input_type");
         }},
        {"Input/Type",
         [](const std::string &key) {
             return key == "sale.input.type" || key == "sale.input.tare"
                    || key == "arrival.input.type" || key == "arrival.input.tare";
         }},
        {"Sale", prefixArea("sale.")},
        {"Arrival", prefixArea("arrival.")},
        {"Accounting", prefixArea("accounting.")},
        {"Ai", prefixArea("ai.")},
        {"Columns", [](const std::string &key) { return endsWith(key, ".columns"); }},
        {"Delivery", prefixArea("delivery.")},
        {"Security",
         [](const std::string &key) {
             // The session timeout is listed by name because its key lacks the "security." prefix.
             return key == "user.token.timeout" || prefixArea("security.")(key);
         }},
    };
    return list;
}

const CollectionSchema &settings(ServerState &state)
{
    return state.schema("Configuration");
}

// Asks for one row at most and hands back a copy of it, so a caller can change the result without
// touching the search page.
std::optional<json> rowByKey(ServerState &state, const std::string &key)
{
    json criteria;
    criteria["key"] = key;
    criteria["_Take"] = 1;
    const SearchPage found = state.store.search("Configuration",
                                                buildSearchQuery(settings(state), criteria));
    if (found.documents.empty())
        return std::nullopt;
    return *found.documents.front();
}

// The length is counted in bytes, so an accented letter in UTF-8 uses two of the 200. Only writes
// are checked; reading an overlong key simply finds no row.
void checkKey(const std::string &key)
{
    if (key.empty() || key.size() > 200)
        throw invalidRequest("a setting key needs 1 to 200 characters");
}

// Writes one setting, creating its row when the folder has none yet.
json upsert(RequestContext &context, const std::string &key, const json &value)
{
    checkKey(key);
    // Null is accepted as well as text, so a bulk save can blank a setting. Numbers and booleans
    // must be sent as text: "30" passes, 30 is refused.
    if (!value.is_string() && !value.is_null())
        throw invalidRequest("setting " + key + " needs a text value");
    ServerState &state = context.state;
    json saved;
    // The lookup and the write share one transaction, because the choice between update and create
    // holds only while the row's existence does not change.
    state.database.transaction([&] {
        if (auto row = rowByKey(state, key)) {
            // Carries just the row's id and the new value, so the key, the comments and the areas
            // are not part of the change.
            json change;
            change["id"] = (*row)["id"];
            change["value"] = value;
            saved = records::update(state, settings(state), change, "id", context.userId());
            return;
        }
        // A row made here has no "areas", so inArea places it by its key from then on.
        json body;
        body["key"] = key;
        body["value"] = value;
        saved = records::create(state, settings(state), body, context.userId());
    });
    return saved;
}

// A missing setting is a 404 that names the key, unlike getCrm, which answers null when nothing is
// stored.
json getByKey(RequestContext &context)
{
    const std::string key = context.queryText("key");
    auto row = rowByKey(context.state, key);
    if (!row)
        throw ApiError(404,
                       "NOT_FOUND",
                       "This setting does not exist.",
                       "Ce paramètre n'existe pas.",
                       key);
    return records::publicView(settings(context.state), *row);
}

// A stored list decides alone, even when it is empty: a row with key "sale.x" and areas
// ["Delivery"] is in Delivery and not in Sale, and one with areas [] is in no area. The key is
// consulted only when the row has no such list.
bool inArea(const Area &area, const json &row)
{
    if (row.contains("areas") && memberOf(row, "areas").is_array()) {
        for (const auto &name : memberOf(row, "areas"))
            if (name == area.name)
                return true;
        return false;
    }
    return memberOf(row, "key").is_string() && area.holds(memberAs<std::string>(row, "key"));
}

// The handler keeps its own copy of the area, so it does not depend on the caller's variable. It
// goes through all the settings on each call and answers an empty list when none match.
Handler areaHandler(const Area &area)
{
    return [area](RequestContext &context) {
        const CollectionSchema &schema = settings(context.state);
        json rows = json::array();
        // The area is tested on the stored row, before publicView, because "areas" is a hidden
        // field of the schema.
        for (const auto &row : context.state.store.all("Configuration"))
            if (inArea(area, row))
                rows.push_back(records::publicView(schema, row));
        return rows;
    };
}

json updateOne(RequestContext &context)
{
    return upsert(context, context.queryText("key"), context.queryText("value"));
}

json updateBulk(RequestContext &context)
{
    if (!context.body.is_object())
        throw invalidRequest("the body must be an object of setting keys and their text values");
    json saved = json::array();
    // Groups all the keys of the body in one transaction. upsert opens its own inside it, so
    // transaction has to accept nested calls.
    context.state.database.transaction([&] {
        for (const auto &[key, value] : context.body.items())
            saved.push_back(upsert(context, key, value));
    });
    return saved;
}

std::optional<json> crmRecord(ServerState &state)
{
    const auto all = state.store.all("CRMConfiguration");
    if (all.empty())
        return std::nullopt;
    return all.front();
}

// Answers null while the folder has no CRM record, so the client has to handle both a record and
// null.
json getCrm(RequestContext &context)
{
    auto record = crmRecord(context.state);
    return record ? *record : json();
}

json updateCrm(RequestContext &context)
{
    if (!context.body.is_object())
        throw invalidRequest("the body must be a JSON object");
    // The whole body is checked before the transaction starts, so one bad entry stops the request
    // with nothing written. Null passes for any key. {"canChangePrice": true, "limitDeliveryDate":
    // "WARNING"} is accepted, while {"canChangePrice": "yes"} is refused, as is true for
    // limitDeliveryDate.
    for (const auto &[key, value] : context.body.items()) {
        if (value.is_null())
            continue;
        if (key == "limitDeliveryDate") {
            if (value != "NO" && value != "WARNING" && value != "ERROR")
                throw invalidRequest("limitDeliveryDate needs \"NO\", \"WARNING\" or \"ERROR\"");
        } else if (!value.is_boolean()) {
            throw invalidRequest(key + " needs true or false");
        }
    }
    ServerState &state = context.state;
    const CollectionSchema &schema = state.schema("CRMConfiguration");
    json saved;
    state.database.transaction([&] {
        if (auto record = crmRecord(state)) {
            json change = context.body;
            change["id"] = (*record)["id"]; // the folder's one record, whatever the body names
            saved = records::update(state, schema, change, "id", context.userId());
        } else {
            saved = records::create(state, schema, context.body, context.userId());
        }
    });
    return saved;
}

// With only_product_definition=true: the built-in models of the optional
// modules the folder has installed and enabled (a model whose module is not
// installed is not offered to new products).
json productModules(RequestContext &context)
{
    // Empty criteria put no condition on the models; without the parameter the search result goes
    // back unfiltered.
    json criteria = json::object();
    const std::string *only = context.request.queryValue("only_product_definition");
    const bool definitions = only && *only == "true";
    if (definitions)
        criteria["isProductDefinition"] = true;
    ServerState &state = context.state;
    json found = records::search(state, state.schema("ProductAttributeModel"), criteria);
    if (!definitions || !found["dataList"].is_array())
        return found;
    // Collects the codes of the enabled modules once, so each model below needs only a set lookup.
    // "enabled" must be the boolean true; a module without that field counts as disabled.
    std::set<std::string> enabled;
    for (const auto &module : state.store.all("Module"))
        if (module.value("enabled", json(false)) == json(true)
            && memberOf(module, "code").is_string())
            enabled.insert(memberAs<std::string>(module, "code"));
    json kept = json::array();
    for (const auto &model : found["dataList"])
        if (model.value("internal", json(false)) == json(true)
            && memberOf(model, "code").is_string()
            && enabled.count(memberAs<std::string>(model, "code")))
            kept.push_back(model);
    // The count has to follow the filter: if the search found five models and two are kept, the
    // client must read 2 here and not 5.
    found["totalListCount"] = kept.size();
    found["dataList"] = kept;
    return found;
}

// Refuses a missing name, a name that is not text and one made only of spaces and tabs. Otherwise
// the name is returned as sent, with any surrounding spaces.
std::string languageName(const json &body)
{
    if (!body.is_object() || !body.contains("name") || !memberOf(body, "name").is_string())
        throw invalidRequest("a language needs a name");
    std::string name = memberAs<std::string>(body, "name");
    if (name.find_first_not_of(" \t") == std::string::npos)
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The language needs a name.",
                       "La langue doit avoir un nom.");
    return name;
}

json createLanguage(RequestContext &context)
{
    ServerState &state = context.state;
    json body;
    body["name"] = languageName(context.body);
    json created;
    state.database.transaction([&] {
        // The next identifier is one above the highest in use: 1, 2 and 5 give 6, leaving the gap
        // alone, and the first language gets 1. Reading the highest and creating the record share
        // a transaction so that the number still holds when it is stored.
        long long identifier = 0;
        for (const auto &language : state.store.all("Language"))
            identifier = std::max(identifier,
                                  integerValue(memberOf(language, "identifier")).value_or(0));
        body["identifier"] = identifier + 1;
        created = records::create(state, state.schema("Language"), body, context.userId());
    });
    return created;
}

json updateLanguage(RequestContext &context)
{
    // Called for its checks alone; the result is not needed. The body is then rebuilt from the id
    // and the name, which drops anything else the client sent.
    languageName(context.body);
    json body;
    body["id"] = context.body.contains("id") ? context.body["id"] : json();
    body["name"] = context.body["name"]; // the identifier never changes
    ServerState &state = context.state;
    return records::update(state, state.schema("Language"), body, "id", context.userId());
}

// Looks through every document of the collection until one entry in the named list uses the
// identifier. Documents without that list are passed over, and an entry without a readable
// identifier gives an empty optional, which equals no number.
bool translatedIn(ServerState &state,
                  const std::string &collection,
                  const char *list,
                  long long identifier)
{
    for (const auto &document : state.store.all(collection)) {
        const json trads = document.value(list, json());
        if (!trads.is_array())
            continue;
        for (const auto &trad : trads)
            if (trad.is_object() && integerValue(trad.value("langIdentifier", json())) == identifier)
                return true;
    }
    return false;
}

// A language that translations of products or value-list items use stays.
json deleteLanguage(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    const std::optional<json> language = state.store.find("Language", id);
    // The record is loaded because the request gives its id, while translations hold its
    // identifier; the two numbers can differ. For an id that is not found the usage check is
    // skipped and records::remove settles the outcome.
    if (language) {
        const std::optional<long long> identifier = integerValue(language->value("identifier", json()));
        if (identifier
            && (translatedIn(state, "Product", "productTrads", *identifier)
                || translatedIn(state, "ValueItem", "valueItemTrads", *identifier)))
            throw ApiError(409,
                           "LANGUAGE_IN_USE",
                           "This language is used by translations and cannot be deleted.",
                           "Cette langue est utilisée par des traductions et ne peut pas être "
                           "supprimée.");
    }
    return records::remove(state, state.schema("Language"), id, context.userId());
}

} // namespace

Domain configurationDomain()
{
    CollectionSchema rows;
    rows.name = "Configuration";
    rows.fields = {"id",
                   "createDate",
                   "createUser",
                   "key",
                   "comment",
                   "valueComment",
                   "defaultValue",
                   "value",
                   "areas"};
    rows.textFields = {"key", "comment"};
    rows.hiddenFields = {"areas"};
    // A setting is found by its key at every write and read of it.
    rows.indexedFields = {"key", "createDate"};
    rows.indexes = {{"key"}, {"createDate"}};

    CollectionSchema languages;
    languages.name = "Language";
    languages.fields = {"id", "createDate", "createUser", "identifier", "name"};
    languages.textFields = {"name"};

    // updateCrm takes every field other than limitDeliveryDate as a boolean, so a field of another
    // kind added here needs its own case there.
    CollectionSchema crm;
    crm.name = "CRMConfiguration";
    crm.fields = {"id",
                  "createDate",
                  "createUser",
                  "displayTaxDetails",
                  "displayTariffDetails",
                  "limitDeliveryDate",
                  "canChangePrice",
                  "canLineQuantityBeZero",
                  "canSetIsFreeInLine"};

    CollectionSchema modules;
    modules.name = "ProductAttributeModel";
    modules.fields = {"id",
                      "createDate",
                      "createUser",
                      "code",
                      "name",
                      "internal",
                      "isProductDefinition",
                      "productAttributes"};
    modules.textFields = {"code", "name"};

    std::vector<Route> routes{
        customRoute(Verb::Get, "/Configuration/GetByKey", getByKey),
        adminOnly(customRoute(Verb::Put, "/Configuration/Update", updateOne)),
        adminOnly(customRoute(Verb::Put, "/Configuration/Update/Bulk", updateBulk)),
        customRoute(Verb::Get, "/Configuration/Crm/Get", getCrm),
        adminOnly(customRoute(Verb::Put, "/Configuration/Crm/Update", updateCrm)),
        customRoute(Verb::Get, "/Configuration/Module/Product/GetList", productModules),
        getAllRoute("/Configuration/Language/GetAll", "Language"),
        adminOnly(customRoute(Verb::Post, "/Configuration/Language/New", createLanguage)),
        adminOnly(customRoute(Verb::Put, "/Configuration/Language/Update", updateLanguage)),
        adminOnly(customRoute(Verb::Delete, "/Configuration/Language/Delete", deleteLanguage)),
    };
    // A new entry in areas() gets its route without further work. The name may contain a slash:
    // "Input/Type" is served at "/Configuration/Get/Input/Type".
    for (const auto &area : areas())
        routes.push_back(customRoute(Verb::Get,
                                     std::string("/Configuration/Get/") + area.name,
                                     areaHandler(area)));

    // The client applies the folder's settings on every page.
    return Domain{"configuration",
                  {rows, languages, crm, modules},
                  readsForEverySession(std::move(routes))};
}

} // namespace zavo::server
