#include "domains/reference_items.h"

#include "json_values.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server::reference {

namespace {

bool isBlank(const std::string &text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::optional<json> language(ServerState &state, const json &identifier)
{
    for (const auto &row : state.store.all("Language"))
        if (row["identifier"] == identifier)
            return row;
    return std::nullopt;
}

long long nextTranslationId(ServerState &state)
{
    long long last = 0;
    for (const auto &collection : kTranslatedCollections)
        for (const auto &document : state.store.all(collection))
            if (document.contains("valueItemTrads") && document["valueItemTrads"].is_array())
                for (const auto &trad : document["valueItemTrads"])
                    if (trad.is_object() && trad.contains("id"))
                        last = std::max(last, integerValue(trad["id"]).value_or(0));
    return last + 1;
}

json::iterator findLanguage(json &trads, const json &identifier)
{
    return std::find_if(trads.begin(), trads.end(), [&](const json &trad) {
        return trad.is_object() && trad["langIdentifier"] == identifier;
    });
}

} // namespace

std::string requiredText(const json &body, const std::string &key)
{
    if (!body.contains(key) || !body[key].is_string() || isBlank(body[key].get<std::string>()))
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The field " + key + " is required.",
                       "Le champ " + key + " est obligatoire.",
                       key);
    return body[key].get<std::string>();
}

std::string optionalText(const json &body, const std::string &key)
{
    if (!body.contains(key) || body[key].is_null())
        return {};
    if (!body[key].is_string())
        throw invalidRequest(key + " needs a text");
    return body[key].get<std::string>();
}

long long dayCount(const json &body, const std::string &key, long long fallback)
{
    if (!body.contains(key) || body[key].is_null())
        return fallback;
    const auto value = integerValue(body[key]);
    if (!value || *value < 0 || *value > 3660)
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The number of days is not valid.",
                       "Le nombre de jours n'est pas valide.",
                       key);
    return *value;
}

bool flag(const json &body, const std::string &key, bool fallback)
{
    if (!body.contains(key) || body[key].is_null())
        return fallback;
    if (!body[key].is_boolean())
        throw invalidRequest(key + " needs true or false");
    return body[key].get<bool>();
}

void checkCodeFree(const std::vector<json> &documents, const std::string &code)
{
    for (const auto &document : documents)
        if (document["code"] == code)
            throw ApiError(409,
                           "ALREADY_EXISTS",
                           "This code is already used.",
                           "Ce code est déjà utilisé.",
                           code);
}

json mergeTranslations(RequestContext &context,
                       const json &stored,
                       const json &changes,
                       long long itemId)
{
    json trads = stored.is_array() ? stored : json::array();
    if (changes.is_null())
        return trads;
    if (!changes.is_array())
        throw invalidRequest("valueItemTrads needs a list");
    bool withActions = false;
    for (const auto &change : changes)
        withActions = withActions || (change.is_object() && change.contains("action"));
    if (!withActions)
        trads = json::array(); // a plain list replaces the stored one

    ServerState &state = context.state;
    long long nextId = 0;
    for (const auto &change : changes) {
        if (!change.is_object() || !change.contains("langIdentifier")
            || !integerValue(change["langIdentifier"]))
            throw invalidRequest("every translation needs its langIdentifier");
        const json identifier = *integerValue(change["langIdentifier"]);
        const std::string action = withActions && change["action"].is_string()
                                       ? change["action"].get<std::string>()
                                       : "CREATE";
        auto found = findLanguage(trads, identifier);
        if (action == "DELETE") {
            if (found != trads.end())
                trads.erase(found);
            continue;
        }
        if (action != "CREATE" && action != "UPDATE")
            throw invalidRequest("unknown translation action " + action);
        if (action == "CREATE" && found != trads.end())
            throw ApiError(400,
                           "INVALID_REQUEST",
                           "The item is already translated into this language.",
                           "L'élément est déjà traduit dans cette langue.",
                           identifier.dump());
        if (action == "UPDATE" && found == trads.end())
            throw ApiError(400,
                           "INVALID_REQUEST",
                           "The item has no translation in this language yet.",
                           "L'élément n'a pas encore de traduction dans cette langue.",
                           identifier.dump());
        const auto lang = language(state, identifier);
        if (!lang)
            throw ApiError(400,
                           "INVALID_REQUEST",
                           "This language does not exist.",
                           "Cette langue n'existe pas.",
                           identifier.dump());
        const std::string name = requiredText(change, "name");
        const std::string complements = optionalText(change, "complements");
        if (found != trads.end()) {
            (*found)["name"] = name;
            (*found)["complements"] = complements;
            (*found)["langName"] = (*lang)["name"];
            continue;
        }
        if (nextId == 0)
            nextId = nextTranslationId(state);
        json trad;
        trad["id"] = nextId++;
        trad["createDate"] = state.clock.isoNow();
        trad["createUser"] = context.userId() ? json(*context.userId()) : json();
        trad["itemId"] = itemId;
        trad["langIdentifier"] = identifier;
        trad["langName"] = (*lang)["name"];
        trad["name"] = name;
        trad["complements"] = complements;
        trads.push_back(trad);
    }
    return trads;
}

} // namespace zavo::server::reference
