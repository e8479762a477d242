// The folder's duties: each tax with its regimes for third parties and for
// products, the units rates are expressed in, and the dated rates of a tax
// for a pair of regimes; beside them the customer and supplier tax profiles.
// Every write needs the "settings" right and leaves its change in the "tax"
// history.
#include "domains/accounting_breakdowns.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "domains/reference_items.h"
#include "domains/tax_profiles.h"
#include "iso_time.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <zavo_shared/audit_vocabulary.h>

#include <algorithm>
#include <regex>
#include <set>

namespace zavo::server {

namespace {

// Answers the /Tax requests from five collections of the state's store, each given its fields and
// history table by taxesDomain. Rows build on each other: a regime points at a tax, and a rate
// joins one third-party regime, one product regime and a unit, so the parents must exist first. A
// write handler checks the form of its body, then opens a database transaction in which it looks
// up the rows the change depends on and writes through records with the caller's user id. The two
// kinds of regime share their handlers and differ by the collection name bound into their routes.
// The functions outside the anonymous namespace open the same checks and the same rate reply to
// other domains.
constexpr const char *kTaxes = "Tax";
constexpr const char *kTaxUnits = "TaxUnit";
constexpr const char *kThirdPartyRegimes = "TaxThirdPartyAppliance";
constexpr const char *kProductRegimes = "TaxProductAppliance";
constexpr const char *kTaxRates = "TaxRate";
// The code limit counts bytes, which equal characters for the plain ASCII that taxCode accepts.
// The two limits below go to boundedText, which counts characters. The refusal in taxCode spells
// the 15 out, so the text has to follow a change here.
constexpr std::size_t kTaxCodeLength = 15;
constexpr std::size_t kTaxNameLength = 50;
constexpr std::size_t kTaxComplementsLength = 255;

// Puts the three fields every tax collection shares ahead of its own, so callers list only what is
// particular to theirs.
CollectionSchema taxSchema(const char *name, std::vector<std::string> fields, std::string_view table)
{
    CollectionSchema schema;
    schema.name = name;
    schema.fields = {"id", "createDate", "createUser"};
    schema.fields.insert(schema.fields.end(), fields.begin(), fields.end());
    // Fits collections whose rows have a code and a name. Rates have neither, so taxesDomain
    // empties this list for them.
    schema.textFields = {"code", "name"};
    schema.auditRegion = std::string(zavo::shared::audit::region::tax);
    schema.auditTable = std::string(table);
    return schema;
}

// One list for both kinds of regime, because createRegime fills the same five members whichever
// collection it writes to.
std::vector<std::string> regimeFields()
{
    return {"code", "name", "complements", "taxId", "included"};
}

// Refuses a null, an array or a bare value before a handler reads members from it. The result
// refers into the context and is not a copy, so it must not outlive the request.
const json &taxBody(const RequestContext &context)
{
    if (!context.body.is_object())
        throw invalidRequest("the body must be a JSON object");
    return context.body;
}

// The last argument is the debug text; callers put the offending value, the member's name or the
// record's id there.
ApiError taxRefusal(int status,
                    const std::string &code,
                    const std::string &english,
                    const std::string &french,
                    const std::string &debug)
{
    return ApiError(status, code, english, french, debug);
}

// Codes are kept in upper case and hold only letters, digits, "-", "_" and "/".
std::string taxCode(const json &body)
{
    std::string code = reference::requiredText(body, "code");
    // Only a to z are raised, by arithmetic and without the locale: "tva-20" becomes "TVA-20",
    // while the bytes of an accented letter stay as they are and fail the pattern below.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) {
        return char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    // Static, so the expression is compiled once, on the first call. The last hyphen of the class
    // stands for itself, and the plus sign refuses an empty code.
    static const std::regex pattern("^[A-Z0-9_/-]+$");
    // The size is tested first, so an overlong text never reaches the regular expression.
    if (code.size() > kTaxCodeLength || !std::regex_match(code, pattern))
        throw taxRefusal(400,
                         "INVALID_REQUEST",
                         "A code holds at most 15 letters, digits, -, _ or /.",
                         "Un code compte au plus 15 lettres, chiffres, -, _ ou /.",
                         code);
    return code;
}

// Lengths count characters, not the bytes of their UTF-8 form.
std::size_t characterCount(const std::string &text)
{
    // In UTF-8 each byte after the first of a character has the form 10xxxxxx, and those are
    // skipped: "été" takes 5 bytes and counts as 3. A combining accent sent as its own code point
    // counts as one more.
    return std::size_t(std::count_if(text.begin(), text.end(), [](unsigned char c) {
        return (c & 0xC0) != 0x80;
    }));
}

std::string boundedText(const json &body, const std::string &key, std::size_t length, bool required)
{
    // The flag only chooses how the member is read; the limit applies either way. A text of
    // exactly `length` characters passes, so a name of 50 is kept and one of 51 is refused.
    const std::string text = required ? reference::requiredText(body, key)
                                      : reference::optionalText(body, key);
    if (characterCount(text) > length)
        throw taxRefusal(400,
                         "INVALID_REQUEST",
                         "The field " + key + " holds at most " + std::to_string(length)
                             + " characters.",
                         "Le champ " + key + " compte au plus " + std::to_string(length)
                             + " caractères.",
                         key);
    return text;
}

std::string taxTypeOf(const json &body)
{
    static const std::set<std::string> types{"STANDARD", "FISCAL", "CUSTOMS"};
    const std::string type = reference::optionalText(body, "taxType");
    // An empty type means STANDARD, on a change as on a creation: updateTax with an empty type
    // turns a FISCAL tax into a STANDARD one.
    if (type.empty())
        return "STANDARD";
    // The comparison is exact, so "fiscal" in lower case is refused.
    if (!types.count(type))
        throw taxRefusal(400,
                         "INVALID_REQUEST",
                         "The tax type must be STANDARD, FISCAL or CUSTOMS.",
                         "Le type de taxe doit être STANDARD, FISCAL ou CUSTOMS.",
                         type);
    return type;
}

// Checks only that the member is a whole number, not that it names a record; callers look the id
// up with storedOrRefused where a row must exist.
long long requiredId(const json &body, const std::string &key)
{
    const auto id = integerValue(memberOf(body, key));
    if (!id)
        throw invalidRequest("the body needs the whole number " + key);
    return *id;
}

// An identifier that may be null; anything else than a whole number is refused.
json optionalId(const json &body, const std::string &key)
{
    const json &value = memberOf(body, key);
    // Tested before the number check, which would otherwise refuse null. Callers read the null
    // differently: searchRates drops the filter, takeRateValues puts it in the rate as the link's
    // value.
    if (value.is_null())
        return nullptr;
    const auto id = integerValue(value);
    if (!id)
        throw invalidRequest(key + " must be a whole number or null");
    return *id;
}

// Serves both to fetch a row and, with the result dropped, to make sure one exists. Since it
// throws, a handler that calls it before its write never reaches the write for an unknown id.
json storedOrRefused(ServerState &state, const std::string &collection, long long id)
{
    auto found = state.store.find(collection, id);
    if (!found)
        throw recordNotFound(collection + " " + std::to_string(id));
    return *found;
}

// ---- taxes ---------------------------------------------------------------

json createTax(RequestContext &context)
{
    const json &body = taxBody(context);
    json tax;
    tax["code"] = taxCode(body);
    tax["name"] = boundedText(body, "name", kTaxNameLength, true);
    tax["taxType"] = taxTypeOf(body);
    // A new tax starts at rate 0 and active whatever the body says about them, and updateTax sends
    // neither member.
    tax["rate"] = 0.0;
    tax["actif"] = true;
    ServerState &state = context.state;
    json created;
    state.database.transaction([&] {
        // Has to run before the create, or the new tax would meet its own code among the stored
        // ones. Both steps share the transaction.
        reference::checkCodeFree(state.store.all(kTaxes), tax["code"].get<std::string>());
        created = records::create(state, state.schema(kTaxes), tax, context.userId());
    });
    return created;
}

json updateTax(RequestContext &context)
{
    const json &body = taxBody(context);
    json changes;
    // A code in the body is ignored here without an error, whereas updateRate refuses a changed
    // value for a fixed member.
    changes["id"] = requiredId(body, "taxId"); // the code never changes
    changes["name"] = boundedText(body, "name", kTaxNameLength, true);
    changes["taxType"] = taxTypeOf(body);
    ServerState &state = context.state;
    json updated;
    state.database.transaction([&] {
        storedOrRefused(state, kTaxes, changes["id"].get<long long>());
        updated = records::update(state, state.schema(kTaxes), changes, "id", context.userId());
    });
    return updated;
}

// ---- regimes -------------------------------------------------------------

json regimesOf(RequestContext &context, const char *collection)
{
    // The tax itself is not looked up, so an id that names no tax gives an empty list and not a
    // refusal.
    const long long taxId = context.queryInteger("tax_id");
    const CollectionSchema &schema = context.state.schema(collection);
    std::vector<json> rows;
    for (const json &regime : context.state.store.all(collection))
        if (integerValue(memberOf(regime, "taxId")) == taxId)
            rows.push_back(records::publicView(schema, regime));
    // The matches are not cut into pages: the total passed on is the number of rows in this one
    // reply.
    return records::page(schema, (long long) rows.size(), rows);
}

json createRegime(RequestContext &context, const char *collection)
{
    const json &body = taxBody(context);
    json regime;
    regime["code"] = taxCode(body);
    regime["name"] = boundedText(body, "name", kTaxNameLength, true);
    regime["complements"] = boundedText(body, "complements", kTaxComplementsLength, false);
    regime["taxId"] = requiredId(body, "taxId");
    // A creation without the flag means false; updateRegime treats the same absence as no change.
    regime["included"] = reference::flag(body, "included", false);
    ServerState &state = context.state;
    json created;
    state.database.transaction([&] {
        // Keeps a regime from pointing at a tax that does not exist.
        storedOrRefused(state, kTaxes, regime["taxId"].get<long long>());
        // A code is unique among the regimes of its tax and kind.
        std::vector<json> siblings;
        // Narrows the check to one tax and one collection. With NORMAL stored for tax 1, a second
        // NORMAL counts as taken for tax 1, but not for tax 2 nor in the collection of the other
        // kind.
        for (const json &other : state.store.all(collection))
            if (memberOf(other, "taxId") == regime["taxId"])
                siblings.push_back(other);
        reference::checkCodeFree(siblings, regime["code"].get<std::string>());
        created = records::create(state, state.schema(collection), regime, context.userId());
    });
    return created;
}

json updateRegime(RequestContext &context, const char *collection)
{
    const json &body = taxBody(context);
    json changes;
    changes["id"] = requiredId(body, "applianceId"); // the code and the tax never change
    changes["name"] = boundedText(body, "name", kTaxNameLength, true);
    changes["complements"] = boundedText(body, "complements", kTaxComplementsLength, false);
    // An absent or null flag stays out of the changes. Reading it regardless would bring in the
    // default false and turn off a regime stored as included.
    if (body.contains("included") && !memberOf(body, "included").is_null())
        changes["included"] = reference::flag(body, "included", false);
    ServerState &state = context.state;
    json updated;
    state.database.transaction([&] {
        storedOrRefused(state, collection, changes["id"].get<long long>());
        updated = records::update(state, state.schema(collection), changes, "id", context.userId());
    });
    return updated;
}

// The identifier of a deletion, given twice: in the query and as the body.
long long deletedId(const RequestContext &context)
{
    // taxBody is not used because the body here is a bare number: a query with id=12 needs the
    // body 12.
    const long long id = context.queryInteger("id");
    // The second test wants a JSON integer, so 12.0 and "12" are refused even where their value
    // would match.
    if (integerValue(context.body) != id || !context.body.is_number_integer())
        throw taxRefusal(400,
                         "INVALID_REQUEST",
                         "The body of a deletion must be the identifier of its query.",
                         "Le corps d'une suppression doit être l'identifiant de sa requête.",
                         context.body.dump());
    return id;
}

// A regime a rate or a tax profile still uses stays.
void checkRegimeUnused(ServerState &state, const char *collection, long long id)
{
    // The conversion to std::string makes this a comparison of text and not of two pointers.
    const bool thirdParty = std::string(collection) == kThirdPartyRegimes;
    const char *rateKey = thirdParty ? "thirdPartyApplianceId" : "productApplianceId";
    bool used = false;
    // Once true, `used` stays true and the comparison is skipped for the remaining rows.
    for (const json &rate : state.store.all(kTaxRates))
        used = used || integerValue(memberOf(rate, rateKey)) == id;
    // An id means something only together with its collection. Customer and supplier profiles list
    // third-party regimes and product profiles list product regimes, so only the tables of the
    // matching kind are searched.
    const std::vector<const char *> profileTables
        = thirdParty ? std::vector<const char *>{taxes::kCustomerProfiles, taxes::kSupplierProfiles}
                     : std::vector<const char *>{taxes::kProductProfiles};
    for (const char *profiles : profileTables)
        for (const json &profile : state.store.all(profiles))
            for (const json &entry : memberOf(profile, "appliances"))
                used = used || integerValue(memberOf(entry, "id")) == id;
    if (used)
        throw taxRefusal(409,
                         "TAX_APPLIANCE_USED",
                         "This regime is used by a rate or a tax profile.",
                         "Ce régime est utilisé par un taux ou un profil de taxe.",
                         std::to_string(id));
}

json deleteRegime(RequestContext &context, const char *collection)
{
    const long long id = deletedId(context);
    ServerState &state = context.state;
    bool removed = false;
    state.database.transaction([&] {
        // Comes before the usage check, so an unknown id is reported as not found. The usage check
        // in turn must precede the removal, which would leave rates or profiles pointing at
        // nothing.
        storedOrRefused(state, collection, id);
        checkRegimeUnused(state, collection, id);
        removed = records::remove(state, state.schema(collection), id, context.userId());
    });
    return removed;
}

// ---- rates ---------------------------------------------------------------

// The rate as clients read it: its two regimes and its unit nested.
json rateReply(ServerState &state, const json &rate)
{
    // Starts from the public view, which carries the ids, and adds the rows they name: a rate with
    // thirdPartyApplianceId 3 also gets regime 3 under thirdPartyAppliance.
    json reply = records::publicView(state.schema(kTaxRates), rate);
    const auto nest = [&](const char *key, const char *idKey, const char *collection) {
        const auto id = integerValue(memberOf(rate, idKey));
        // An unusable id and an id whose row is not found both end as null, so the key is present
        // in the reply either way.
        const auto found = id ? state.store.find(collection, *id) : std::nullopt;
        reply[key] = found ? records::publicView(state.schema(collection), *found) : json();
    };
    nest("thirdPartyAppliance", "thirdPartyApplianceId", kThirdPartyRegimes);
    nest("productAppliance", "productApplianceId", kProductRegimes);
    nest("unit", "unitId", kTaxUnits);
    return reply;
}

json searchRates(RequestContext &context)
{
    const json &body = taxBody(context);
    const long long taxId = requiredId(body, "tax_id");
    const json thirdParty = optionalId(body, "third_party_appliance_id");
    const json product = optionalId(body, "product_appliance_id");
    // Holds the rows as stored, because the filters need taxId, which is hidden from clients. The
    // client's form is built by the function given to pagedList.
    std::vector<json> rows;
    for (const json &rate : context.state.store.all(kTaxRates)) {
        if (integerValue(memberOf(rate, "taxId")) != taxId)
            continue;
        // A null filter lets every value through. With tax 1, third party 3 and a null product,
        // the search keeps the rates of tax 1 for regime 3 whatever their product regime.
        if (!thirdParty.is_null() && memberOf(rate, "thirdPartyApplianceId") != thirdParty)
            continue;
        if (!product.is_null() && memberOf(rate, "productApplianceId") != product)
            continue;
        rows.push_back(rate);
    }
    const std::vector<SortKey> order
        = sortKeys(body, context.state.schema(kTaxRates).fields, {}, SortKey{"startDate", true});
    ServerState &state = context.state;
    return pagedList(std::move(rows), body, order, [&](const json &rate) {
        return rateReply(state, rate);
    });
}

double rateValue(const json &body)
{
    const json &value = memberOf(body, "value");
    // The type is tested first, since get<double> throws its own error on a text. Zero is
    // accepted.
    if (!value.is_number() || value.get<double>() < 0)
        throw invalidRequest("value must be a number of at least 0");
    return value.get<double>();
}

// The members both a new and a changed rate carry.
void takeRateValues(ServerState &state, const json &body, json &rate)
{
    // Runs inside the caller's transaction, as it reads the unit's row. An update goes through
    // here too, so it must send unitId and value again even when only one of them changes.
    rate["unitId"] = requiredId(body, "unitId");
    storedOrRefused(state, kTaxUnits, rate["unitId"].get<long long>());
    rate["value"] = rateValue(body);
    for (const char *key : {"arrivalsAccountingId", "salesAccountingId", "vatApplianceId"})
        rate[key] = optionalId(body, key);
}

json createRate(RequestContext &context)
{
    const json &body = taxBody(context);
    ServerState &state = context.state;
    const json &start = memberOf(body, "startDate");
    // Checked before the transaction opens, so a bad date costs no lookup. The parsed time serves
    // only as a test; the text is passed on as it was sent.
    if (!start.is_string() || !parseIsoTime(start.get<std::string>()))
        throw invalidRequest("startDate must be an ISO 8601 date-time");
    json created;
    state.database.transaction([&] {
        const json thirdParty = storedOrRefused(state,
                                                kThirdPartyRegimes,
                                                requiredId(body, "thirdPartyApplianceId"));
        const json product = storedOrRefused(state,
                                             kProductRegimes,
                                             requiredId(body, "productApplianceId"));
        // A rate belongs to one tax, which it takes from its regimes: a third-party regime of tax
        // 1 with a product regime of tax 2 is refused.
        if (memberOf(thirdParty, "taxId") != memberOf(product, "taxId"))
            throw taxRefusal(400,
                             "INVALID_REQUEST",
                             "The two regimes of a rate belong to the same tax.",
                             "Les deux régimes d'un taux appartiennent à la même taxe.",
                             "taxId");
        json rate;
        rate["thirdPartyApplianceId"] = memberOf(thirdParty, "id");
        rate["productApplianceId"] = memberOf(product, "id");
        rate["startDate"] = start;
        // Copied from the regime and not read from the body, so it cannot disagree with the
        // regimes. searchRates selects on this copy without looking the regimes up.
        rate["taxId"] = memberOf(thirdParty, "taxId");
        takeRateValues(state, body, rate);
        const json stored = records::create(state, state.schema(kTaxRates), rate, context.userId());
        // The row is read again by its new id, so the reply is built from what the table holds, in
        // the same form a search returns.
        created = rateReply(state,
                            storedOrRefused(state, kTaxRates, memberAs<long long>(stored, "id")));
    });
    return created;
}

json updateRate(RequestContext &context)
{
    const json &body = taxBody(context);
    ServerState &state = context.state;
    const long long id = requiredId(body, "taxRateId");
    json updated;
    state.database.transaction([&] {
        // Needed before any change, both to refuse an unknown id and to compare the fixed members
        // below.
        const json stored = storedOrRefused(state, kTaxRates, id);
        // The regimes and the start date are fixed once the rate exists.
        for (const char *fixed : {"thirdPartyApplianceId", "productApplianceId", "startDate"})
            if (body.contains(fixed) && memberOf(body, fixed) != memberOf(stored, fixed))
                throw taxRefusal(400,
                                 "INVALID_REQUEST",
                                 "The regimes and the start date of a rate cannot change.",
                                 "Les régimes et la date de début d'un taux ne changent pas.",
                                 fixed);
        // Starts empty and not from the stored row, so only the id, the unit, the value and the
        // three links are sent to the update.
        json changes;
        changes["id"] = id;
        takeRateValues(state, body, changes);
        records::update(state, state.schema(kTaxRates), changes, "id", context.userId());
        updated = rateReply(state, storedOrRefused(state, kTaxRates, id));
    });
    return updated;
}

json deleteRate(RequestContext &context)
{
    const long long id = deletedId(context);
    ServerState &state = context.state;
    bool removed = false;
    state.database.transaction([&] {
        // An id that names no rate is answered as not found, before the removal is tried.
        storedOrRefused(state, kTaxRates, id);
        removed = records::remove(state, state.schema(kTaxRates), id, context.userId());
    });
    return removed;
}

// `flag` names the part of the "settings" right a route asks for, such as canCreate. Registering a
// write through here is what attaches the right to it.
Route settingsWrite(Verb verb, std::string path, Handler handler, const char *flag)
{
    return requiringRight(customRoute(verb, std::move(path), std::move(handler)), "settings", flag);
}

// The handlers keep the `collection` pointer after this call returns, so it must point to text
// that lives as long as the routes do, as the constants at the top do. `base` is only needed while
// the paths are built.
std::vector<Route> regimeRoutes(const std::string &base, const char *collection)
{
    return {customRoute(Verb::Get,
                        base + "/GetAll",
                        [collection](RequestContext &c) { return regimesOf(c, collection); }),
            settingsWrite(
                Verb::Post,
                base + "/New",
                [collection](RequestContext &c) { return createRegime(c, collection); },
                "canCreate"),
            settingsWrite(
                Verb::Put,
                base + "/Update",
                [collection](RequestContext &c) { return updateRegime(c, collection); },
                "canUpdate"),
            settingsWrite(
                Verb::Delete,
                base + "/Delete",
                [collection](RequestContext &c) { return deleteRegime(c, collection); },
                "canDelete")};
}

} // namespace

namespace taxes {

// Lets code outside this unit apply the same rule to its codes, since taxCode itself is in the
// anonymous namespace.
std::string checkedCode(const json &body)
{
    return taxCode(body);
}

std::string checkedText(const json &body, const std::string &key, std::size_t length, bool required)
{
    return boundedText(body, key, length, required);
}

} // namespace taxes

json taxRateEntryReply(ServerState &state, const json &id)
{
    // A null id, or one that names no rate, gives null and not a refusal, so a caller can nest the
    // result directly in a larger reply.
    const auto entry = integerValue(id) ? state.store.find(kTaxRates, *integerValue(id)) : std::nullopt;
    return entry ? rateReply(state, *entry) : json();
}

Domain taxesDomain()
{
    namespace auditTable = zavo::shared::audit::table;
    CollectionSchema rates = taxSchema(kTaxRates,
                                       {"thirdPartyApplianceId",
                                        "productApplianceId",
                                        "unitId",
                                        "value",
                                        "startDate",
                                        "arrivalsAccountingId",
                                        "salesAccountingId",
                                        "vatApplianceId",
                                        "taxId"},
                                       auditTable::taxEntry);
    // Clears the code and name set by taxSchema, which a rate does not have.
    rates.textFields = {};
    // Stays in the stored row for searchRates but is left out of what clients read.
    rates.hiddenFields = {"taxId"};
    // Units have only a list here and no route that writes them. The rate search is a POST because
    // its filters travel in the body, and it is marked read-only so as not to count as a write.
    std::vector<Route> routes{getAllRoute("/Tax/Tax/GetAll", kTaxes),
                              settingsWrite(Verb::Post, "/Tax/Tax/New", createTax, "canCreate"),
                              settingsWrite(Verb::Put, "/Tax/Tax/Update", updateTax, "canUpdate"),
                              getAllRoute("/Tax/Unit/List", kTaxUnits),
                              readOnly(customRoute(Verb::Post, "/Tax/Rate/Search", searchRates)),
                              settingsWrite(Verb::Post, "/Tax/Rate/New", createRate, "canCreate"),
                              settingsWrite(Verb::Put, "/Tax/Rate/Update", updateRate, "canUpdate"),
                              settingsWrite(Verb::Delete,
                                            "/Tax/Rate/Delete",
                                            deleteRate,
                                            "canDelete")};
    // Both kinds get the same four routes; only the base path and the collection differ.
    for (Route &route : regimeRoutes("/Tax/Appliance/ThirdParty", kThirdPartyRegimes))
        routes.push_back(std::move(route));
    for (Route &route : regimeRoutes("/Tax/Appliance/Product", kProductRegimes))
        routes.push_back(std::move(route));
    return Domain{"taxes",
                  {taxSchema(kTaxes, {"code", "name", "taxType", "rate", "actif"}, auditTable::tax),
                   taxSchema(kTaxUnits, {"code", "name", "complements", "actif"}, auditTable::taxUnit),
                   taxSchema(kThirdPartyRegimes, regimeFields(), auditTable::taxThirdPartyAppliance),
                   taxSchema(kProductRegimes, regimeFields(), auditTable::taxProductAppliance),
                   std::move(rates)},
                  // Products, partners and lines name their taxes: value lists.
                  readsForEverySession(std::move(routes))};
}

} // namespace zavo::server
