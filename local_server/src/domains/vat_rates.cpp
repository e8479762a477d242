// "/Vat/Rate/...": the dated VAT rates of the folder, each for a pair of VAT
// regimes (the third party's and the product's) with its purchase and sales
// accounts. The regimes themselves are value-list items (vat_appliances.cpp).
#include "domains/vat_rates.h"

#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/document_values.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "iso_time.h"
#include "json_values.h"
#include "records.h"
#include "search_builder.h"
#include "server_state.h"

#include <zavo_shared/audit_vocabulary.h>

namespace zavo::server {

namespace {

constexpr const char *kRateRight = "settings";

json vatRateAccountItem(ServerState &state, const json &id)
{
    // Any id that does not lead to an "ACCOUNTING_NUMBER" item gives null. checkedAccount uses
    // that as its test, so an account accepted on writing is one the answer can show.
    const json found = item(state, "ValueItem", id);
    if (!found.is_object() || memberOf(found, "listIdentifier") != "ACCOUNTING_NUMBER")
        return nullptr;
    // An item whose "actif" is missing or not a boolean is shown as active. The last three members
    // are sent as null whatever the item holds.
    return json{{"id", memberOf(found, "id")},
                {"createDate", memberOf(found, "createDate")},
                {"createUser", memberOf(found, "createUser")},
                {"code", textOr(memberOf(found, "code"))},
                {"name", textOr(memberOf(found, "name"))},
                {"complements", textOr(memberOf(found, "complements"))},
                {"actif",
                 memberOf(found, "actif").is_boolean() ? memberOf(found, "actif") : json(true)},
                {"valueItemTrads", nullptr},
                {"dependance", nullptr},
                {"dependanceId", nullptr}};
}

json deductibleVatAccount(ServerState &state)
{
    // rfind with position 0 tests the start of the code only: "44566" matches, "64456" does not.
    // The first match in the order of the store is taken, and null is returned when there is none.
    for (const auto &entry :
         state.store.findBy("ValueItem", "listIdentifier", std::string("ACCOUNTING_NUMBER")))
        if (memberOf(entry, "listIdentifier") == "ACCOUNTING_NUMBER"
            && textOr(memberOf(entry, "code")).rfind("4456", 0) == 0)
            return entry;
    return nullptr;
}

// The calendar day a stored start date falls on, "" when it has none.
std::string startDay(const json &row)
{
    // A missing date and one that cannot be parsed both give "". Today's date in the search comes
    // from localDay too, so both sides of the comparison in inForce use the same calendar.
    const json &start = memberOf(row, "startDate");
    if (!start.is_string())
        return {};
    const auto instant = parseIsoTime(start.get<std::string>());
    return instant ? localDay(*instant) : std::string();
}

json vatRateReply(ServerState &state, const json &row)
{
    // A stored rate holds only ids; the regimes and accounts are looked up on each read, so a
    // renamed regime shows at once. An id that no longer leads to a regime of the right list gives
    // null here, while the id itself is still sent.
    const json thirdParty = vatAppliances::reply(state,
                                                 memberOf(row, "thirdPartyVatApplianceId"),
                                                 true);
    const json product = vatAppliances::reply(state, memberOf(row, "productVatApplianceId"), false);
    const json arrivalsId = memberOf(row, "arrivalsAccountingId");
    const json salesId = memberOf(row, "salesAccountingId");
    // The regime ids change name on the way out: the stored "thirdPartyVatApplianceId" is sent as
    // "thirdPartyApplianceId". The same holds for the product, and createVatRate translates the
    // other way.
    return json{{"id", memberOf(row, "id")},
                {"createDate", memberOf(row, "createDate")},
                {"createUser", memberOf(row, "createUser")},
                {"code", textOr(memberOf(row, "code"))},
                {"name", textOr(memberOf(row, "name"))},
                {"thirdPartyApplianceId", integerOr(memberOf(row, "thirdPartyVatApplianceId"))},
                {"productApplianceId", integerOr(memberOf(row, "productVatApplianceId"))},
                {"rate", number(memberOf(row, "rate"))},
                {"startDate", memberOf(row, "startDate")},
                {"arrivalsAccountingId", arrivalsId.is_number_integer() ? arrivalsId : json()},
                {"salesAccountingId", salesId.is_number_integer() ? salesId : json()},
                {"thirdPartyAppliance", thirdParty},
                {"productAppliance", product},
                {"arrivalsAccounting", vatRateAccountItem(state, arrivalsId)},
                {"salesAccounting", vatRateAccountItem(state, salesId)}};
}

// The rows of the search with the keys its sort may name.
json sortableRate(ServerState &state, const json &row)
{
    // The sort works on members of the row itself, so the codes nested in the regimes are copied
    // to the top level. The keys starting with an underscore are helpers that searchVatRates
    // removes before answering.
    json sortable = vatRateReply(state, row);
    sortable["_thirdPartyCode"] = textOr(memberOf(sortable["thirdPartyAppliance"], "code"));
    sortable["_productCode"] = textOr(memberOf(sortable["productAppliance"], "code"));
    // Every row carries the mark, so the sort has a value to compare on all of them; the search
    // sets it to true on one row at most.
    sortable["_inForce"] = false;
    return sortable;
}

json searchVatRates(RequestContext &context)
{
    ServerState &state = context.state;
    // A request without a body is a search without filters, not an error.
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto thirdParty = body::optionalInteger(body, "third_party_appliance_id");
    const auto product = body::optionalInteger(body, "product_appliance_id");
    const std::string search = body::optionalText(body, "search").value_or("");
    const std::string today = localDay(state.clock.now());
    std::vector<json> rows;
    for (const auto &row : state.store.all(kVatRateCollection)) {
        // The two id filters use the stored row and come before sortableRate, which looks up two
        // regimes and two accounts for each row it builds.
        if (thirdParty && integerOr(memberOf(row, "thirdPartyVatApplianceId")) != *thirdParty)
            continue;
        if (product && integerOr(memberOf(row, "productVatApplianceId")) != *product)
            continue;
        json shown = sortableRate(state, row);
        // The code and name a user reads are those of the answer.
        if (!search.empty() && !containsSearchText(textOr(shown["code"]), search)
            && !containsSearchText(textOr(shown["name"]), search))
            continue;
        rows.push_back(std::move(shown));
    }
    // The client may sort by the fields listed first, or by the two public names mapped to helper
    // keys; by default the order is by id.
    std::vector<SortKey> order = sortKeys(body,
                                          {"id", "code", "name", "rate", "startDate", "_thirdPartyCode", "_productCode"},
                                          {{kVatSortThirdPartyCode, "_thirdPartyCode"},
                                           {kVatSortProductCode, "_productCode"}},
                                          SortKey{"id", false});
    // Both filters are required because inForce compares start days only: among rates of several
    // pairs it would pick one and ignore the rest.
    if (thirdParty && product) {
        // For one pair, the rate in force today comes first: a lookup that
        // takes the first rate must not price with a superseded or future one.
        if (const auto current = vatRates::inForce(rows, today))
            rows[*current]["_inForce"] = true;
        // The mark goes ahead of the keys the client chose, so the client's order applies to the
        // rows after the rate in force. If no rate has started yet, all marks are false and that
        // order stands alone.
        order.insert(order.begin(), SortKey{"_inForce", true});
    }
    // The helper keys must live until pagedList has sorted, so they are erased from each row only
    // as it is turned into its reply.
    return pagedList(std::move(rows), body, order, [](const json &row) {
        json reply = row;
        for (const char *key : {"_thirdPartyCode", "_productCode", "_inForce"})
            reply.erase(key);
        return reply;
    });
}

double checkedRate(const json &body)
{
    // The rate is a percentage, not a fraction: 20 means 20 %, and 0.2 is accepted as 0.2 %. Zero
    // is allowed for exempt sales and purchases, 100 is not, and a number sent as text is refused.
    const json &rate = memberOf(body, "rate");
    if (!rate.is_number())
        throw invalidRequest("rate needs a number");
    // The rate field takes seven digits: a rate typed 200 for 20,0 is told in words.
    if (number(rate) < 0 || number(rate) >= 100)
        throw ApiError(400,
                       "VAT_RATE_OUT_OF_RANGE",
                       "A VAT rate is at least 0 % and less than 100 %.",
                       "Un taux de TVA va de 0 % à moins de 100 %.",
                       "rate");
    return number(rate);
}

// An account is an "ACCOUNTING_NUMBER" item, or null.
json checkedAccount(ServerState &state, const json &body, const std::string &key)
{
    // No id means no account, which is valid: purchaseVatAccount then falls back to the
    // deductible-VAT account.
    const auto id = body::optionalInteger(body, key);
    if (!id)
        return nullptr;
    if (vatRateAccountItem(state, json(*id)).is_null())
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "This accounting account does not exist.",
                       "Ce compte comptable n'existe pas.",
                       key + " " + std::to_string(*id));
    return *id;
}

long long checkedRegime(ServerState &state,
                        const json &body,
                        const std::string &key,
                        bool thirdParty)
{
    // The id must belong to the list for its side, so a product regime's id sent as the third
    // party's is refused. The detail gives the field and the id, for example "productApplianceId
    // 12".
    const long long id = body::integer(body, key);
    if (vatAppliances::reply(state, json(id), thirdParty).is_null())
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "This VAT regime does not exist.",
                       "Ce régime de TVA n'existe pas.",
                       key + " " + std::to_string(id));
    return id;
}

CollectionSchema vatRateSchema()
{
    // The record keeps regimes and accounts as ids alone. These are the stored names, which differ
    // from those of the requests and answers for the two regimes.
    CollectionSchema schema;
    schema.name = kVatRateCollection;
    schema.fields = {"id",
                     "createDate",
                     "createUser",
                     "code",
                     "name",
                     "productVatApplianceId",
                     "thirdPartyVatApplianceId",
                     "rate",
                     "startDate",
                     "arrivalsAccountingId",
                     "salesAccountingId"};
    schema.textFields = {"code", "name"};
    schema.auditRegion = std::string(zavo::shared::audit::region::tax);
    schema.auditTable = std::string(zavo::shared::audit::table::vatRate);
    return schema;
}

json createVatRate(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    json document;
    // Each check throws on a bad value, so the document is complete and valid before the
    // transaction opens.
    document["thirdPartyVatApplianceId"] = checkedRegime(state, body, "thirdPartyApplianceId", true);
    document["productVatApplianceId"] = checkedRegime(state, body, "productApplianceId", false);
    document["rate"] = checkedRate(body);
    // The date is checked before it is copied, since startDay would turn an unreadable one into ""
    // and the duplicate check would then compare it with undated rates.
    requireDate(memberOf(body, "startDate"), "startDate");
    document["startDate"] = memberOf(body, "startDate");
    document["arrivalsAccountingId"] = checkedAccount(state, body, "arrivalsAccountingId");
    document["salesAccountingId"] = checkedAccount(state, body, "salesAccountingId");
    json created;
    state.database.transaction([&] {
        // Duplicates are judged by calendar day, not by the stored text: two times on the same day
        // clash. This keeps one rate per pair and day, so inForce has no tie to settle among rates
        // made here. The check shares the transaction with the write, so two requests cannot both
        // pass it.
        const std::string day = startDay(document);
        for (const auto &row : state.store.all(kVatRateCollection))
            if (memberOf(row, "thirdPartyVatApplianceId") == document["thirdPartyVatApplianceId"]
                && memberOf(row, "productVatApplianceId") == document["productVatApplianceId"]
                && startDay(row) == day)
                throw ApiError(409,
                               "ALREADY_EXISTS",
                               "This pair of regimes already has a rate starting that day.",
                               "Ce couple de régimes a déjà un taux commençant ce jour-là.",
                               day);
        created
            = records::create(state, state.schema(kVatRateCollection), document, context.userId());
    });
    return vatRateReply(state, created);
}

// Only the rate and the two accounts change: the regimes and the start date
// are fixed at creation.
json updateVatRate(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // Built from nothing, so regimes or a start date sent in the body are ignored. All three
    // values are written each time: an account left out becomes null and does not keep its former
    // value.
    json changes;
    changes["id"] = body::integer(body, "vatRateId");
    changes["rate"] = checkedRate(body);
    changes["arrivalsAccountingId"] = checkedAccount(state, body, "arrivalsAccountingId");
    changes["salesAccountingId"] = checkedAccount(state, body, "salesAccountingId");
    const json updated
        = records::update(state, state.schema(kVatRateCollection), changes, "id", context.userId());
    return vatRateReply(state, updated);
}

json deleteVatRate(RequestContext &context)
{
    return records::remove(context.state,
                           context.state.schema(kVatRateCollection),
                           context.queryInteger("id"),
                           context.userId());
}

// Folders written before every rate had a start date: such a rate starts on
// the day it was made.
void giveEveryRateAStartDate(ServerState &state)
{
    state.database.transaction([&] {
        // Each row is a copy, because it is changed before being stored again. Rows that already
        // have a date in text are skipped, so running this at each start changes nothing once
        // every rate has one.
        for (json row : state.store.all(kVatRateCollection)) {
            if (memberOf(row, "startDate").is_string())
                continue;
            const json &made = memberOf(row, "createDate");
            // With no creation date either, the rate starts at the moment of this run.
            row["startDate"] = made.is_string() ? made : json(state.clock.isoNow());
            state.store.put(kVatRateCollection, row);
        }
    });
}

} // namespace

namespace vatRates {

std::optional<std::size_t> inForce(const std::vector<json> &rates, const std::string &today)
{
    // With today at 2024-06-15 and start days "", 2024-01-01 and 2024-07-01, the first row is
    // taken, the second replaces it, the third is skipped as future, and index 1 is returned. Days
    // compare correctly as text because the year comes first and the parts have fixed width.
    std::optional<std::size_t> best;
    std::string bestDay;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        // A rate without a start date has always been in force.
        const std::string day = startDay(rates[i]);
        // The empty day of an undated rate sorts before every date, so it is never skipped as
        // future and gives way to any dated rate that has started.
        if (day > today)
            continue;
        // The test on best is needed for an undated first row, whose "" is not greater than the
        // initial "". The strict comparison keeps the first of two equal days.
        if (!best || day > bestDay) {
            best = i;
            bestDay = day;
        }
    }
    return best;
}

} // namespace vatRates

json purchaseVatAccount(ServerState &state, const json &vatRateId)
{
    // An id that finds no rate and a rate of 0 both give null, so no account is looked up when
    // there is no VAT to post.
    const auto rate = state.store.find(kVatRateCollection, integerOr(vatRateId));
    if (!rate || number(rate->value("rate", json())) == 0)
        return nullptr;
    // A rate that names no account, or one whose item no longer exists, falls back to the first
    // "4456" account. The result is still null when there is none, so callers must expect null
    // even for a taxed rate.
    const json named = item(state, "ValueItem", rate->value("arrivalsAccountingId", json()));
    return named.is_object() ? named : deductibleVatAccount(state);
}

Domain vatRatesDomain()
{
    // Search is a Post that writes nothing, hence the readOnly mark. The three writes each need
    // their own action under the settings right.
    std::vector<Route>
        routes{readOnly(customRoute(Verb::Post, "/Vat/Rate/Search", searchVatRates)),
               requiringRight(customRoute(Verb::Post, "/Vat/Rate/New", createVatRate),
                              kRateRight,
                              "canCreate"),
               requiringRight(customRoute(Verb::Put, "/Vat/Rate/Update", updateVatRate),
                              kRateRight,
                              "canUpdate"),
               requiringRight(customRoute(Verb::Delete, "/Vat/Rate/Delete", deleteVatRate),
                              kRateRight,
                              "canDelete")};
    // The regimes have no domain of their own: their routes are moved into this one. The returned
    // vector lives until the loop ends, so moving from its elements is valid.
    for (Route &route : vatAppliances::routes())
        routes.push_back(std::move(route));
    // The documents' lines are taxed at these rates.
    Domain domain{"vat_rates", {vatRateSchema()}, readsForEverySession(std::move(routes))};
    // The start hook dates the older rates. inForce copes with undated ones all the same.
    domain.atStart = giveEveryRateAStartDate;
    return domain;
}

} // namespace zavo::server
