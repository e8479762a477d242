// The cost referential: fees and charges of arrivals and sales, with their
// method (per unit or lump sum), unit, value and free-of-charge threshold,
// and the scope rows that say which suppliers, customers or families a cost
// applies to. A cost is named by its type, scope, method and id together;
// its history lies in one of eight tables chosen by the first three.
#include "domains/costs.h"

#include "body_fields.h"
#include "domains/cost_scopes.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "json_values.h"
#include "paging.h"
#include "records.h"
#include "search_builder.h"
#include "server_state.h"

#include <zavo_shared/audit_vocabulary.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace zavo::server {

namespace {

// The two schemas below register these collection names, and every lookup in the store or of a
// schema goes through the same constants, so both sides must keep agreeing on the string.
const char *const kCosts = "Cost";
const char *const kCostUnits = "CostUnit";
constexpr const char *kCostRight = "settings";
const char *const kVatApplianceList = "VAT_PRODUCT_APPLIANCE";
const char *const kAccountList = "ACCOUNTING_NUMBER";

// Anything that is no string counts as empty too: completeCostFromReferential replaces a null or a
// number in code or unit just as it does "".
bool isEmptyText(const json &value)
{
    return !value.is_string() || value.get<std::string>().empty();
}

json unitOf(ServerState &state, const json &cost)
{
    // The unit named by unitId wins, so a change to that unit shows at once in each cost that
    // names it.
    const json unit = item(state, kCostUnits, memberOf(cost, "unitId"));
    if (unit.is_object())
        return records::publicView(state.schema(kCostUnits), unit);
    // A cost whose unitId finds nothing falls back on the unit object held in its own record, and
    // gives null when it has none.
    return memberOf(cost, "unit").is_object() ? memberOf(cost, "unit") : json();
}

// The unit a document cost row carries: the box, piece, weight or volume
// code, "%" for anything else. A lump sum's unit is the measure it is shared
// over its lines by; without one it is shared by their amounts.
std::string rowUnit(ServerState &state, const json &cost)
{
    const json unit = unitOf(state, cost);
    const std::string code = unit.is_object() ? textOr(memberOf(unit, "code")) : "";
    if (code == "B" || code == "U" || code == "W" || code == "V")
        return code;
    // The "||" binds tighter than "?:", so the choice is between "%" and "". A UNIT cost without a
    // unit gives "%", a TOTAL cost with an unlisted code such as "K" gives "%" too, and only a
    // cost of another method than UNIT without any code gives "".
    return memberOf(cost, "costMethod") == "UNIT" || !code.empty() ? "%" : "";
}

// A new document's row of a referential cost: per unit, its value is
// counted on the document's quantities; a lump sum bills the value once.
json documentCostRow(ServerState &state, const json &cost, long long id)
{
    const bool perUnit = memberOf(cost, "costMethod") == "UNIT";
    const bool fee = memberOf(cost, "costType") == "FEE";
    // costsTakenBy lets through only costs whose value is a number, so there is always a figure to
    // read here.
    const double value = memberAs<double>(cost, "value");
    json row{{"id", id},
             {"createDate", nullptr},
             {"createUser", nullptr},
             {"costId", memberOf(cost, "id")},
             {"code", memberOf(cost, "code")},
             {"name", memberOf(cost, "name")},
             {"unit", rowUnit(state, cost)},
             {"costType", memberOf(cost, "costType")}};
    // A lump sum's row has no costValue key at all, rather than a null one. With a value of 2.5, a
    // UNIT cost gives costValue 2.5 and costAmount 0, a TOTAL cost gives costAmount 2.5 alone.
    if (perUnit)
        row["costValue"] = value;
    row["costAmount"] = perUnit ? 0.0 : value;
    // A charge gets null for these three whatever its record holds, the same rule changeableFields
    // applies when a cost is written.
    row["vatApplianceId"] = fee ? memberOf(cost, "vatApplianceId") : json();
    row["accountingNumberId"] = fee ? memberOf(cost, "accountingNumberId") : json();
    row["waiverThreshold"] = fee ? memberOf(cost, "waiverThreshold") : json();
    return row;
}

json costReply(ServerState &state, const json &stored)
{
    json reply = records::publicView(state.schema(kCosts), stored);
    // Reading a missing key through [] on this non-const object adds it as null, so records
    // without the flag are answered as active. costsTakenBy reads them the same way.
    if (!reply["actif"].is_boolean())
        reply["actif"] = true;
    // This replaces the unit kept in the record, if any, by the one unitOf resolves.
    reply["unit"] = unitOf(state, stored);
    reply["scopes"] = costScopes::rowsOf(state, integerOr(memberOf(stored, "id")));
    return reply;
}

std::string auditTableOf(const json &cost)
{
    // The three fields are set at creation and no update touches them, so a cost's history stays
    // in one table for its whole life.
    return std::string(shared::audit::table::costTable(textOr(memberOf(cost, "costType")),
                                                       textOr(memberOf(cost, "costScope")),
                                                       textOr(memberOf(cost, "costMethod"))));
}

CollectionSchema auditedSchema(ServerState &state, const json &cost)
{
    // A copy is taken because the audit table differs from one cost to the next; the registered
    // schema must stay as it is for the other costs.
    CollectionSchema schema = state.schema(kCosts);
    schema.auditRegion = "cost";
    schema.auditTable = auditTableOf(cost);
    return schema;
}

ApiError invalidCost(const std::string &english, const std::string &french)
{
    return ApiError(400, "INVALID_REQUEST", english, french);
}

std::string oneOf(const json &body, const std::string &key, const std::vector<std::string> &codes)
{
    // The comparison is exact: "FEE" passes, "fee" is refused.
    const std::string value = body::text(body, key);
    if (std::find(codes.begin(), codes.end(), value) == codes.end())
        throw invalidCost(key + " must be one of its codes", key + " doit être l'un de ses codes");
    return value;
}

// Upper case, at most 15 letters, digits, "-", "_" or "/".
std::string checkedCode(const json &body)
{
    const std::string code = body::text(body, "code");
    // The parameter is unsigned because std::isupper and std::isdigit are undefined for negative
    // values, which the bytes of an accented UTF-8 letter can be as plain char.
    const bool allowed = std::all_of(code.begin(), code.end(), [](unsigned char c) {
        return std::isupper(c) || std::isdigit(c) || c == '-' || c == '_' || c == '/';
    });
    // all_of is true of an empty text, so emptiness needs its own test. Counting bytes is enough
    // for the length, as each allowed character takes one.
    if (code.empty() || code.size() > 15 || !allowed)
        throw invalidCost("The code needs 1 to 15 capitals, digits, \"-\", \"_\" or \"/\".",
                          "Le code demande 1 à 15 majuscules, chiffres, « - », « _ » ou « / ».");
    return code;
}

json checkedName(const json &body)
{
    const auto name = body::optionalText(body, "name");
    if (name && body::characterCount(*name) > 50)
        throw invalidCost("The name has at most 50 characters.", "Le nom a 50 caractères au plus.");
    // No name becomes an explicit null, so an update whose body leaves the name out still sends
    // the field.
    return name ? json(*name) : json();
}

json optionalNumber(const json &body, const std::string &key)
{
    const json value = memberOf(body, key);
    // A text such as "12" is refused, not converted; null passes as "no number".
    if (!value.is_null() && !value.is_number())
        throw invalidCost(key + " needs a number", key + " demande un nombre");
    return value;
}

json listReference(ServerState &state, const json &body, const std::string &key, const char *list)
{
    const auto id = body::optionalInteger(body, key);
    if (!id)
        return nullptr;
    const json found = item(state, "ValueItem", json(*id));
    // Items of several lists share one collection, so finding the id is not enough: without the
    // list test an accounting number could be stored as a VAT regime.
    if (!found.is_object() || memberOf(found, "listIdentifier") != list)
        throw invalidCost(key + " names no item of " + list, key + " ne désigne aucun élément de " + list);
    return *id;
}

// What the body may change: name, unit, value, and for a fee its VAT
// regime, account and franco (a charge keeps none of them).
json changeableFields(ServerState &state, const json &body, const std::string &costType)
{
    // Each field is set on every call, with null where the body gives nothing. An update therefore
    // works on the whole set, and a caller has to send again the values it wants to keep.
    json fields;
    fields["name"] = checkedName(body);
    const auto unitId = body::optionalInteger(body, "unitId");
    // The unit is checked here, before either caller opens its transaction, so a bad id is refused
    // with nothing written.
    if (unitId && !state.store.find(kCostUnits, *unitId))
        throw invalidCost("unitId names no cost unit", "unitId ne désigne aucune unité de coût");
    fields["unitId"] = unitId ? json(*unitId) : json();
    fields["value"] = optionalNumber(body, "value");
    const bool fee = costType == "FEE";
    // For a charge the three fee fields become null without being looked at, so even an unknown id
    // in them raises no refusal.
    fields["vatApplianceId"] = fee ? listReference(state, body, "vatApplianceId", kVatApplianceList) : json();
    fields["accountingNumberId"] = fee ? listReference(state, body, "accountingNumberId", kAccountList) : json();
    fields["waiverThreshold"] = fee ? optionalNumber(body, "waiverThreshold") : json();
    return fields;
}

json storedCost(ServerState &state, const json &key)
{
    const long long id = body::integer(key, "costId");
    const auto stored = state.store.find(kCosts, id);
    // The id alone finds the record; the other three must then match it. "stored &&" comes first
    // since the rest dereferences it. A FEE asked for as a CHARGE gets the same 404 as an unknown
    // id.
    const bool same = stored && memberOf(*stored, "costType") == memberOf(key, "costType")
                      && memberOf(*stored, "costScope") == memberOf(key, "costScope")
                      && memberOf(*stored, "costMethod") == memberOf(key, "costMethod");
    if (!same)
        throw ApiError(404,
                       "NOT_FOUND",
                       "No cost has this type, scope, method and id.",
                       "Aucun coût n'a ce type, ce périmètre, cette méthode et cet identifiant.",
                       "costId " + std::to_string(id));
    return *stored;
}

json searchCosts(RequestContext &context)
{
    const json &body = context.body;
    if (!body.is_null() && !body.is_object())
        throw invalidRequest("the body must be a JSON object");
    // A null body is accepted and means no filter: type and search stay null and every cost
    // matches.
    const json type = body.is_object() ? body.value("cost_type", json()) : json();
    if (!type.is_null() && !type.is_string())
        throw invalidRequest("cost_type needs a text");
    const json search = body.is_object() ? body.value("search", json()) : json();
    if (!search.is_null() && !search.is_string())
        throw invalidRequest("search needs a text");
    const std::string text = search.is_string() ? search.get<std::string>() : std::string();
    // The type must be equal, while the search text may be found in either the code or the name.
    // An empty text filters nothing.
    const auto matches = [&](const json &cost) {
        return (type.is_null() || memberOf(cost, "costType") == type)
               && (text.empty() || containsSearchText(textOr(memberOf(cost, "code")), text)
                   || containsSearchText(textOr(memberOf(cost, "name")), text));
    };
    json list = json::array();
    for (const auto &cost : context.state.store.all(kCosts))
        if (matches(cost))
            list.push_back(cost);
    // The total counts all matches, not the page's rows, so it has to be taken from the full list.
    const long long total = static_cast<long long>(list.size());
    const auto [first, end] = pagingOf(body).window(list.size());
    json paged = json::array();
    // Only the page's costs go through costReply, which looks up a unit and scope rows for each
    // one.
    for (std::size_t i = first; i < end; ++i)
        paged.push_back(costReply(context.state, list[i]));
    return json{{"totalListCount", total}, {"dataList", paged}};
}

json getCost(RequestContext &context)
{
    return costReply(context.state, storedCost(context.state, body::object(context.body)));
}

json createCost(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // The type is checked first because changeableFields decides by it which fields to keep.
    json document = changeableFields(state, body, oneOf(body, "costType", {"FEE", "CHARGE"}));
    document["code"] = checkedCode(body);
    document["costType"] = memberOf(body, "costType");
    document["costScope"] = oneOf(body, "costScope", {"ARRIVAL", "SALE"});
    document["costMethod"] = oneOf(body, "costMethod", {"UNIT", "TOTAL"});
    // A new cost is active whatever the body says of it.
    document["actif"] = true;
    // The code must be unique among all costs, whatever their type, scope or method, and inactive
    // ones count too.
    for (const json &cost : state.store.all(kCosts))
        if (memberOf(cost, "code") == document["code"])
            throw ApiError(409,
                           "ALREADY_EXISTS",
                           "A cost already has this code.",
                           "Un coût porte déjà ce code.",
                           textOr(document["code"]));
    json created;
    // The cost and its scope rows are written in one transaction, so a scope edit refused by apply
    // does not leave a cost without its scopes. apply gets the created record, as its rows need
    // the id given there.
    state.database.transaction([&] {
        created = records::create(state, auditedSchema(state, document), document, context.userId());
        costScopes::apply(state, created, memberOf(body, "scopes"), context.userId());
    });
    // The record is read again from the store, and costReply adds the scope rows just written.
    return costReply(state, *state.store.find(kCosts, integerOr(created["id"])));
}

json updateCost(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const json stored = storedCost(state, body);
    // The type comes from the stored record, already matched against the body. Code, type, scope
    // and method are not among the changes.
    json changes = changeableFields(state, body, textOr(memberOf(stored, "costType")));
    // An update demands a value, whereas a creation may leave it null; costsTakenBy passes over a
    // cost until it has one.
    if (!body.contains("value") || !memberOf(body, "value").is_number())
        throw invalidCost("value needs a number", "value demande un nombre");
    changes["id"] = memberOf(stored, "id");
    state.database.transaction([&] {
        records::update(state, auditedSchema(state, stored), changes, "id", context.userId());
        costScopes::apply(state, stored, memberOf(body, "scopes"), context.userId());
    });
    return costReply(state, *state.store.find(kCosts, integerOr(memberOf(stored, "id"))));
}

json deleteCost(RequestContext &context)
{
    ServerState &state = context.state;
    // The whole record is fetched before anything is removed, because its type, scope and method
    // choose the audit table.
    const json stored = storedCost(state, body::object(context.body));
    const long long id = integerOr(memberOf(stored, "id"));
    state.database.transaction([&] {
        // Scope rows go before the cost they belong to, in the same transaction, so none is left
        // pointing at a removed cost.
        costScopes::removeAllOf(state, id, context.userId());
        records::remove(state, auditedSchema(state, stored), id, context.userId());
    });
    return true;
}

json unitList(RequestContext &context)
{
    json list = json::array();
    // Units are listed without paging or filter, so the total equals the length of the list.
    for (const json &unit : context.state.store.all(kCostUnits))
        list.push_back(records::publicView(context.state.schema(kCostUnits), unit));
    const long long total = static_cast<long long>(list.size());
    return json{{"totalListCount", total}, {"dataList", list}};
}

CollectionSchema costSchema()
{
    CollectionSchema costs;
    costs.name = kCosts;
    costs.fields = {"id",
                    "createDate",
                    "createUser",
                    "code",
                    "name",
                    "actif",
                    "costType",
                    "costScope",
                    "costMethod",
                    "unitId",
                    "value",
                    "vatApplianceId",
                    "accountingNumberId",
                    "waiverThreshold",
                    "unit"};
    // These are the two fields searchCosts looks through.
    costs.textFields = {"code", "name"};
    return costs;
}

CollectionSchema unitSchema()
{
    CollectionSchema units;
    units.name = kCostUnits;
    units.fields = {"id", "createDate", "createUser", "code", "name", "complements", "actif"};
    units.textFields = {"code", "name", "complements"};
    return units;
}

Route costWrite(Verb verb, const std::string &path, json (*handler)(RequestContext &), const char *flag)
{
    // Each write route needs the settings right with its own flag, so creating, changing and
    // deleting can be granted apart.
    return requiringRight(customRoute(verb, path, handler), kCostRight, flag);
}

} // namespace

void completeCostFromReferential(ServerState &state, json &entry)
{
    const auto id = integerValue(entry.value("costId", json()));
    if (!id)
        return;
    const auto cost = state.store.find(kCosts, *id);
    if (!cost)
        return;
    // An empty code or unit is filled in, but the name below only when it is null: a row sent with
    // the name "" keeps it.
    if (isEmptyText(entry.value("code", json())))
        entry["code"] = memberOf(*cost, "code");
    if (entry.value("name", json()).is_null())
        entry["name"] = memberOf(*cost, "name");
    if (isEmptyText(entry.value("unit", json())))
        entry["unit"] = rowUnit(state, *cost);
    if (entry.value("vatApplianceId", json()).is_null())
        entry["vatApplianceId"] = memberOf(*cost, "vatApplianceId");
    // A fee keeps the account it is made with, as a new document's row does:
    // a later change of the referential moves none of its postings.
    if (entry.value("accountingNumberId", json()).is_null()
        && entry.value("costType", json()) == "FEE")
        entry["accountingNumberId"] = memberOf(*cost, "accountingNumberId");
}

json costsTakenBy(ServerState &state, const std::string &costScope, const json &partner, long long firstId)
{
    // Without a partner both ids are null, and appliesTo decides on those.
    const json partnerId = partner.is_object() ? memberOf(partner, "id") : json();
    const json familyId = partner.is_object() ? memberOf(partner, "familyId") : json();
    json taken{{"unitCosts", json::array()}, {"totalCosts", json::array()}};
    // One counter serves both lists and moves only for a cost that is taken. From 10, a unit cost,
    // a skipped one and a lump sum give ids 10 and 11.
    long long next = firstId;
    for (const auto &shared : state.store.allShared(kCosts)) {
        const json &cost = *shared;
        // The scope rows are consulted last, so only costs passing the cheaper tests need that
        // lookup. A value of 0 is a number and is taken; a missing actif counts as active.
        const bool applies
            = memberOf(cost, "costScope") == costScope && memberOf(cost, "actif") != false
              && memberOf(cost, "value").is_number()
              && costScopes::appliesTo(state, integerOr(memberOf(cost, "id")), partnerId, familyId);
        if (applies)
            taken[memberOf(cost, "costMethod") == "UNIT" ? "unitCosts" : "totalCosts"].push_back(
                documentCostRow(state, cost, next++));
    }
    return taken;
}

Domain costsDomain()
{
    // Search and Get are POST routes because they take a body; readOnly marks them as changing
    // nothing, and sale or arrival rights open them as well as settings. The unit list is open to
    // every session.
    return Domain{"costs",
                  {costSchema(), unitSchema(), costScopes::schema()},
                  // The documents' cost dialogs pick from the referential.
                  {readableWith(readOnly(customRoute(Verb::Post, "/Cost/Search", searchCosts)),
                                kCostRight,
                                {"sale", "arrival"}),
                   readableWith(readOnly(customRoute(Verb::Post, "/Cost/Get", getCost)),
                                kCostRight,
                                {"sale", "arrival"}),
                   forEverySession(customRoute(Verb::Get, "/Cost/Unit/GetAll", unitList)),
                   costWrite(Verb::Post, "/Cost/New", createCost, "canCreate"),
                   costWrite(Verb::Put, "/Cost/Update", updateCost, "canUpdate"),
                   costWrite(Verb::Post, "/Cost/Delete", deleteCost, "canDelete")}};
}

} // namespace zavo::server
