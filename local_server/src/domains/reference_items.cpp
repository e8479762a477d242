/*
 * Reads fields of a request body into typed values, merges the translations of an item, and guards
 * the changes and deletions of settings. The readers and guards throw an ApiError when something
 * is wrong, so a normal return means the caller may go on. The translation merge works on a copy
 * and answers the new list without storing it; it uses the same text readers for each entry, and
 * takes its new ids from the documents already stored. The deletion guard searches the records
 * that could point to the item and names the first one found.
 */
#include "domains/reference_items.h"

#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"
#include "user_directory.h"

#include <algorithm>

namespace zavo::server::reference {

namespace {

bool isBlank(const std::string &text)
{
    // An empty text counts as blank too, since the search finds no other character in it.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Answers a copy of the first language row with this identifier, or nothing when there is none,
// which mergeTranslations turns into a 400.
std::optional<json> language(ServerState &state, const json &identifier)
{
    for (const auto &row : state.store.all("Language"))
        if (memberOf(row, "identifier") == identifier)
            return row;
    return std::nullopt;
}

// Translation ids are unique across all the translated collections together, so the highest id is
// looked for in each of them: 41 gives 42, and no translation at all gives 1. Only stored
// documents are read, so two calls without a write between them answer the same number.
long long nextTranslationId(ServerState &state)
{
    long long last = 0;
    for (const auto &collection : kTranslatedCollections)
        for (const auto &document : state.store.all(collection))
            if (document.contains("valueItemTrads")
                && memberOf(document, "valueItemTrads").is_array())
                for (const auto &trad : memberOf(document, "valueItemTrads"))
                    if (trad.is_object() && trad.contains("id"))
                        last = std::max(last, integerValue(memberOf(trad, "id")).value_or(0));
    return last + 1;
}

// The iterator points into `trads` and is lost once an entry is added or erased, so it has to be
// looked up again for each change.
json::iterator findLanguage(json &trads, const json &identifier)
{
    return std::find_if(trads.begin(), trads.end(), [&](const json &trad) {
        return trad.is_object() && memberOf(trad, "langIdentifier") == identifier;
    });
}

} // namespace

// Absent, null, non-text and blank values all give the same 400, with the key as its detail. The
// text comes back as sent: surrounding spaces are not trimmed.
std::string requiredText(const json &body, const std::string &key)
{
    if (!body.contains(key) || !memberOf(body, key).is_string()
        || isBlank(memberOf(body, key).get<std::string>()))
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The field " + key + " is required.",
                       "Le champ " + key + " est obligatoire.",
                       key);
    return memberOf(body, key).get<std::string>();
}

// Absent and null both give an empty text, so the caller cannot tell them from an empty text that
// was sent. Another type is an error rather than a missing value.
std::string optionalText(const json &body, const std::string &key)
{
    if (!body.contains(key) || memberOf(body, key).is_null())
        return {};
    if (!memberOf(body, key).is_string())
        throw invalidRequest(key + " needs a text");
    return memberOf(body, key).get<std::string>();
}

// Accepts 0 to 3660, both included; -1 and 3661 are refused. The fallback is answered as it is,
// without the range check.
long long dayCount(const json &body, const std::string &key, long long fallback)
{
    if (!body.contains(key) || memberOf(body, key).is_null())
        return fallback;
    const auto value = integerValue(memberOf(body, key));
    if (!value || *value < 0 || *value > 3660)
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The number of days is not valid.",
                       "Le nombre de jours n'est pas valide.",
                       key);
    return *value;
}

// Only a real JSON boolean counts: 1 or "true" is refused rather than converted, while absent and
// null give the fallback.
bool flag(const json &body, const std::string &key, bool fallback)
{
    if (!body.contains(key) || memberOf(body, key).is_null())
        return fallback;
    if (!memberOf(body, key).is_boolean())
        throw invalidRequest(key + " needs true or false");
    return memberOf(body, key).get<bool>();
}

// Compares exactly and knows nothing of the item being saved. On an update the caller has to leave
// that item out of `documents`, or its own unchanged code would be refused.
void checkCodeFree(const std::vector<json> &documents, const std::string &code)
{
    for (const auto &document : documents)
        if (memberOf(document, "code") == code)
            throw ApiError(409,
                           "ALREADY_EXISTS",
                           "This code is already used.",
                           "Ce code est déjà utilisé.",
                           code);
}

// Merges in one of two ways. When at least one entry has an "action", the entries are edits to the
// stored list; otherwise the list sent replaces it, and an empty one clears it. An error on any
// entry abandons the whole merge, and `stored` itself is never changed.
json mergeTranslations(RequestContext &context,
                       const json &stored,
                       const json &changes,
                       long long itemId)
{
    json trads = stored.is_array() ? stored : json::array();
    // Null means that the request says nothing about translations, which differs from an empty
    // list: the stored ones stay.
    if (changes.is_null())
        return trads;
    if (!changes.is_array())
        throw invalidRequest("valueItemTrads needs a list");
    // Settled over the whole list before any entry is applied, because a single "action" anywhere
    // keeps the stored translations as the starting point.
    bool withActions = false;
    for (const auto &change : changes)
        withActions = withActions || (change.is_object() && change.contains("action"));
    if (!withActions)
        trads = json::array(); // a plain list replaces the stored one

    ServerState &state = context.state;
    long long nextId = 0;
    for (const auto &change : changes) {
        if (!change.is_object() || !change.contains("langIdentifier")
            || !integerValue(memberOf(change, "langIdentifier")))
            throw invalidRequest("every translation needs its langIdentifier");
        // Rebuilt from the integer read, so the searches below compare a number whatever form
        // integerValue accepted.
        const json identifier = *integerValue(memberOf(change, "langIdentifier"));
        // In a list of edits, an entry without a text action counts as CREATE. In a plain list
        // every entry does.
        const std::string action = withActions && memberOf(change, "action").is_string()
                                       ? memberAs<std::string>(change, "action")
                                       : "CREATE";
        // Searched in the list as the earlier entries left it. Two entries for language 2 in a
        // plain list therefore fail: the second finds the first and is refused as already
        // translated.
        auto found = findLanguage(trads, identifier);
        // Handled before the language and name checks, so a translation can be removed with its
        // langIdentifier alone, even if the language no longer exists. Deleting one that is not
        // there does nothing.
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
        // Still valid here, as nothing was added or erased since the search. Only the texts and
        // the language name change; id, createDate and createUser stay.
        if (found != trads.end()) {
            (*found)["name"] = name;
            (*found)["complements"] = complements;
            (*found)["langName"] = memberOf(*lang, "name");
            continue;
        }
        // Computed once, at the first new translation, then counted up here. The entries added by
        // this merge are not stored yet, so asking again would give the same id twice: with 41 as
        // the highest, two new ones get 42 and 43.
        if (nextId == 0)
            nextId = nextTranslationId(state);
        json trad;
        trad["id"] = nextId++;
        trad["createDate"] = state.clock.isoNow();
        trad["createUser"] = context.userId() ? json(*context.userId()) : json();
        trad["itemId"] = itemId;
        trad["langIdentifier"] = identifier;
        // The language's name is copied into the translation, so it shows the name as it was at
        // the last write.
        trad["langName"] = memberOf(*lang, "name");
        trad["name"] = name;
        trad["complements"] = complements;
        trads.push_back(trad);
    }
    return trads;
}

namespace {

// False for anything but an object, so callers can pass a missing or null part directly. The type
// test has to come first, as value() throws on a non-object.
bool holdsReference(const json &row, const char *field, long long id)
{
    return row.is_object() && integerValue(row.value(field, json())) == id;
}

// What the error messages call the holder: its code, or its id as text when the code is not a
// text.
std::string holderCode(const json &row)
{
    const json code = row.value("code", json());
    return code.is_string() ? code.get<std::string>()
                            : std::to_string(integerValue(memberOf(row, "id")).value_or(0));
}

// The code of the first product that counts in the unit: sold, ordered or
// bought in it, or bought in it from one of its suppliers.
std::optional<std::string> productCountingIn(ServerState &state, long long unitId)
{
    // The collection is read only if it is declared; without products, no unit counts as used.
    if (!state.schemas.count("Product"))
        return std::nullopt;
    for (const auto &product : state.store.all("Product")) {
        bool counts = false;
        for (const char *field : {"defaultSellUnitId", "defaultOrderUnitId", "defaultBuyUnitId"})
            counts = counts || holdsReference(product, field, unitId);
        // Supplier references are a list inside the product. Null or another type simply adds
        // nothing to the three units tested above.
        const json references = product.value("productSupplierReferences", json());
        if (references.is_array())
            for (const auto &reference : references)
                counts = counts || holdsReference(reference, "buyUnitId", unitId);
        if (counts)
            return holderCode(product);
    }
    return std::nullopt;
}

} // namespace

void requireSettingsWriter(const RequestContext &context, const std::string &collection)
{
    // Only these collections need an administrator; for any other name the function returns at
    // once, whoever the user is.
    static const std::vector<std::string> settings{"Unit", "PaymentCondition", "RemainderType"};
    if (std::find(settings.begin(), settings.end(), collection) == settings.end())
        return;
    const auto userId = context.userId();
    // The missing user is tested first, as the optional may only be read when it holds a value. A
    // request without a user is refused like one from a non-administrator.
    if (!userId || !users::isAdministrator(context.state, *userId))
        throw ApiError(401,
                       "ACCESS_DENIED",
                       "Only an administrator may do this.",
                       "Seul un administrateur peut faire cela.");
}

// Has to be called before the removal, since it only reads and throws. It stops at the first
// holder found, and a collection not treated here passes without a check.
void refuseDeletingHeld(ServerState &state, const std::string &collection, long long id)
{
    if (collection == "Unit") {
        if (const auto product = productCountingIn(state, id))
            throw ApiError(409,
                           "IN_USE",
                           "This unit is used by the product " + *product + ".",
                           "Cette unité est utilisée par l'article " + *product + ".",
                           *product);
    } else if (collection == "PaymentCondition") {
        // Each collection comes with its English and French words, so one loop writes both
        // messages for customers and suppliers.
        const std::pair<const char *, std::pair<const char *, const char *>> holders[]
            = {{"Customer", {"customer", "le client"}}, {"Supplier", {"supplier", "le fournisseur"}}};
        for (const auto &[kind, words] : holders) {
            if (!state.schemas.count(kind))
                continue;
            for (const auto &row : state.store.all(kind))
                if (holdsReference(row, "paymentConditionId", id))
                    throw ApiError(409,
                                   "IN_USE",
                                   "This payment condition is held by the " + std::string(words.first)
                                       + " " + holderCode(row) + ".",
                                   "Cette condition de règlement est utilisée par "
                                       + std::string(words.second) + " " + holderCode(row) + ".",
                                   holderCode(row));
        }
    } else if (collection == "RemainderType" && state.schemas.count(sales::kLines)) {
        // The type sits inside the line's remainderDetail. A line without one passes null, which
        // holdsReference answers with false.
        for (const auto &line : state.store.all(sales::kLines))
            if (holdsReference(line.value("remainderDetail", json()), "remainderTypeId", id))
                throw ApiError(409,
                               "IN_USE",
                               "This remainder type is used by a back-order.",
                               "Ce type de reliquat est utilisé par un reliquat.",
                               std::to_string(integerValue(memberOf(line, "id")).value_or(0)));
    }
}

} // namespace zavo::server::reference
