// "/Accounting/VatLineAccountingBreakdown/..." and
// "/Accounting/TaxExtendedAccountingBreakdown/...": the folder's accounting
// breakdowns. Every identifier a body gives must name an item of the right
// value list; one quadruple (or one pair of charges of a tax-rate entry) has
// one record at most, whose sides are completed or cleared by updates.
#include "domains/accounting_breakdowns.h"

#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/document_values.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "domains/vat_rates.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <map>
#include <vector>

namespace zavo::server {

namespace {

using accountingBreakdowns::kTaxExtendedCollection;
using accountingBreakdowns::kVatLineCollection;

// One right covers both kinds of breakdown, for reads as well as for writes; only the flag differs
// from route to route.
constexpr const char *kBreakdownRight = "settings";
// These list names are compared with the stored listIdentifier of each item, so they must match
// the data exactly.
constexpr const char *kAccountList = "ACCOUNTING_NUMBER";
constexpr const char *kThirdPartyChargeList = "ACCOUNTING_CHARGE";
constexpr const char *kProductChargeList = "PRODUCT_ACCOUNTING_CHARGE";

// The accounts of a VAT-line breakdown. The tax-rate breakdowns have no discount accounts and pass
// their own two keys to takeAccounts instead.
const std::vector<std::string> kAccountKeys{"arrivalsAccountingId",
                                            "salesAccountingId",
                                            "arrivalsDiscountAccountingId",
                                            "salesDiscountAccountingId"};

// An item of `list` in its client form, null when `id` names none there.
json listItem(ServerState &state, const json &id, const char *list)
{
    const json found = item(state, "ValueItem", id);
    // An item that exists but belongs to another list counts as not found. This is what stops a
    // charge from being accepted or shown where an account is expected.
    if (!found.is_object() || memberOf(found, "listIdentifier") != list)
        return nullptr;
    // An item whose "actif" is missing or not a boolean is shown as active. The last three members
    // are null for every item, whatever the record holds.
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

// An optional identifier of `list`: null, or an item of that list.
json checkedItem(ServerState &state, const json &body, const std::string &key, const char *list)
{
    // No identifier is a valid answer and is stored as null; only an identifier that is given but
    // names nothing in the list is refused.
    const auto id = body::optionalInteger(body, key);
    if (!id)
        return nullptr;
    if (listItem(state, json(*id), list).is_null())
        throw ApiError(400,
                       "INVALID_REQUEST",
                       key + " " + std::to_string(*id) + " is not an item of " + list + ".",
                       key + " " + std::to_string(*id) + " n'est pas un élément de " + list + ".",
                       key);
    return *id;
}

// Unlike the charges and accounts, a regime is mandatory. The flag thirdParty picks the side on
// which the id is looked up, and it must agree with the flag vatLineReply uses for the same field,
// or an id accepted here could be shown as null.
long long checkedRegime(ServerState &state, const json &body, const std::string &key, bool thirdParty)
{
    const long long id = body::integer(body, key);
    if (vatAppliances::reply(state, json(id), thirdParty).is_null())
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "This VAT regime does not exist.",
                       "Ce régime de TVA n'existe pas.",
                       key + " " + std::to_string(id));
    return id;
}

// 0 and null both mean "no item".
json noneAsNull(const json &id)
{
    // Bringing both forms to null lets sameItem compare them: 0 and null become equal, while 12
    // stays 12. Compared directly, a JSON 0 and a JSON null differ, and a second record for the
    // same combination would get through.
    return integerOr(id) == 0 ? json() : json(integerOr(id));
}

bool sameItem(const json &left, const json &right)
{
    return noneAsNull(left) == noneAsNull(right);
}

void takeAccounts(ServerState &state, const json &body, json &document, const std::vector<std::string> &keys)
{
    // Each key is written, as null when the body gives no identifier, so an update clears such an
    // account instead of keeping the old one. A bad identifier throws halfway through, which is
    // harmless because callers fill a local document and store it only afterwards.
    for (const std::string &key : keys)
        document[key] = checkedItem(state, body, key, kAccountList);
}

// ---- VAT-line breakdowns -------------------------------------------------

CollectionSchema vatLineSchema()
{
    CollectionSchema schema;
    schema.name = kVatLineCollection;
    // The same list is handed to sortKeys by searchVatLines. The names of the regimes, charges and
    // accounts recur as plain strings in quadrupleOf, sameQuadruple, kAccountKeys and
    // vatLineReply, so a renamed field has to change in all of them.
    schema.fields = {"id",
                     "createDate",
                     "createUser",
                     "thirdPartyApplianceId",
                     "productApplianceId",
                     "thirdPartyAccountingChargeId",
                     "productAccountingChargeId",
                     "arrivalsAccountingId",
                     "salesAccountingId",
                     "arrivalsDiscountAccountingId",
                     "salesDiscountAccountingId"};
    return schema;
}

json vatLineReply(ServerState &state, const json &row)
{
    // The objects added below are looked up for each reply and are not stored with the row, so a
    // renamed account shows its new name at once. An id whose item has left its list gives null
    // there.
    json reply = records::publicView(state.schema(kVatLineCollection), row);
    reply["thirdPartyAppliance"] = vatAppliances::reply(state, memberOf(row, "thirdPartyApplianceId"), true);
    reply["productAppliance"] = vatAppliances::reply(state, memberOf(row, "productApplianceId"), false);
    reply["thirdPartyAccountingCharge"] = listItem(state, memberOf(row, "thirdPartyAccountingChargeId"), kThirdPartyChargeList);
    reply["productAccountingCharge"] = listItem(state, memberOf(row, "productAccountingChargeId"), kProductChargeList);
    reply["arrivalsAccounting"] = listItem(state, memberOf(row, "arrivalsAccountingId"), kAccountList);
    reply["salesAccounting"] = listItem(state, memberOf(row, "salesAccountingId"), kAccountList);
    reply["arrivalsDiscountAccounting"] = listItem(state, memberOf(row, "arrivalsDiscountAccountingId"), kAccountList);
    reply["salesDiscountAccounting"] = listItem(state, memberOf(row, "salesDiscountAccountingId"), kAccountList);
    return reply;
}

json searchVatLines(RequestContext &context)
{
    ServerState &state = context.state;
    // A search without a body is taken as one with no criteria. searchTaxExtended has no such
    // default, since it cannot work without a tax entry.
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    std::vector<json> rows;
    for (const json &row : state.store.all(kVatLineCollection))
        if (createdWithin(row, body))
            rows.push_back(row);
    const auto order = sortKeys(body, vatLineSchema().fields, {}, SortKey{"id", false});
    // Building a reply takes eight lookups, so it is handed over as a function and never runs for
    // rows that the date filter dropped.
    return pagedList(std::move(rows), body, order, [&state](const json &row) {
        return vatLineReply(state, row);
    });
}

json quadrupleOf(ServerState &state, const json &body)
{
    // The two regimes are required and the two charges may be null. A null charge is a value of
    // its own, not a wildcard: a breakdown with charge 5 and one without a charge, for the same
    // regimes, are two separate records.
    json document;
    document["thirdPartyApplianceId"] = checkedRegime(state, body, "thirdPartyApplianceId", true);
    document["productApplianceId"] = checkedRegime(state, body, "productApplianceId", false);
    document["thirdPartyAccountingChargeId"] = checkedItem(state, body, "thirdPartyAccountingChargeId", kThirdPartyChargeList);
    document["productAccountingChargeId"] = checkedItem(state, body, "productAccountingChargeId", kProductChargeList);
    return document;
}

bool sameQuadruple(const json &left, const json &right)
{
    // The comparison goes through sameItem, so a row holding 0 for a charge matches a document
    // holding null. It serves both the duplicate check of createVatLine and the lookup of
    // accountFor, which keeps the two in agreement on what one combination is.
    for (const char *key : {"thirdPartyApplianceId",
                            "productApplianceId",
                            "thirdPartyAccountingChargeId",
                            "productAccountingChargeId"})
        if (!sameItem(memberOf(left, key), memberOf(right, key)))
            return false;
    return true;
}

json createVatLine(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // Every identifier is checked before the duplicate search, so a body with an unknown account
    // is answered 400 even when its combination already exists.
    json document = quadrupleOf(state, body);
    takeAccounts(state, body, document, kAccountKeys);
    json created;
    // The duplicate search and the creation share one transaction. A match throws before
    // records::create is reached, so nothing is written, and the refusal carries the id of the
    // existing record so that the caller can update that one.
    state.database.transaction([&] {
        for (const json &row : state.store.all(kVatLineCollection))
            if (sameQuadruple(row, document))
                throw ApiError(409,
                               "ALREADY_EXISTS",
                               "A breakdown of these VAT regimes and charges already exists: "
                               "change its accounts instead.",
                               "Une ventilation de ces régimes de TVA et imputations existe déjà : "
                               "modifiez ses comptes.",
                               "id " + std::to_string(integerOr(memberOf(row, "id"))));
        created
            = records::create(state, state.schema(kVatLineCollection), document, context.userId());
    });
    return vatLineReply(state, created);
}

// The four accounts change, all together; the quadruple never does.
json updateVatLine(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // Only the id and the accounts are copied from the body. Regimes or charges sent along are
    // ignored, which is why no duplicate check is needed here: an update cannot move a record onto
    // another one's combination.
    json changes;
    changes["id"] = body::integer(body, "vatLineAccountingBreakdownId");
    takeAccounts(state, body, changes, kAccountKeys);
    const json updated = records::update(state, state.schema(kVatLineCollection), changes, "id", context.userId());
    return vatLineReply(state, updated);
}

json deleteVatLine(RequestContext &context)
{
    // The id comes from the query string here, while an update takes it from the body.
    return records::remove(context.state,
                           context.state.schema(kVatLineCollection),
                           context.queryInteger("id"),
                           context.userId());
}

// ---- tax-rate breakdowns -------------------------------------------------

CollectionSchema taxExtendedSchema()
{
    CollectionSchema schema;
    schema.name = kTaxExtendedCollection;
    schema.fields = {"id",
                     "createDate",
                     "createUser",
                     "taxEntryId",
                     "thirdPartyAccountingChargeId",
                     "productAccountingChargeId",
                     "arrivalsAccountingId",
                     "salesAccountingId"};
    return schema;
}

json taxExtendedReply(ServerState &state, const json &row)
{
    // As in vatLineReply, the objects are resolved at each reply; the tax entry goes through the
    // same lookup that checkedTaxEntry uses to accept it.
    json reply = records::publicView(state.schema(kTaxExtendedCollection), row);
    reply["taxEntry"] = taxRateEntryReply(state, memberOf(row, "taxEntryId"));
    reply["thirdPartyAccountingCharge"] = listItem(state, memberOf(row, "thirdPartyAccountingChargeId"), kThirdPartyChargeList);
    reply["productAccountingCharge"] = listItem(state, memberOf(row, "productAccountingChargeId"), kProductChargeList);
    reply["arrivalsAccounting"] = listItem(state, memberOf(row, "arrivalsAccountingId"), kAccountList);
    reply["salesAccounting"] = listItem(state, memberOf(row, "salesAccountingId"), kAccountList);
    return reply;
}

long long checkedTaxEntry(ServerState &state, const json &body)
{
    const long long id = body::integer(body, "taxEntryId");
    // An unknown tax entry is answered 404, while an unknown charge or account in the same body is
    // a 400 from checkedItem.
    if (taxRateEntryReply(state, json(id)).is_null())
        throw ApiError(404,
                       "NOT_FOUND",
                       "This tax rate does not exist.",
                       "Ce taux de taxe n'existe pas.",
                       "taxEntryId " + std::to_string(id));
    return id;
}

json searchTaxExtended(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // The tax entry is required but its existence is not checked: an unknown one gives an empty
    // result here and is refused only on creation.
    const long long taxEntryId = body::integer(body, "taxEntryId");
    std::vector<json> rows;
    for (const json &row : state.store.all(kTaxExtendedCollection))
        if (integerOr(memberOf(row, "taxEntryId")) == taxEntryId)
            rows.push_back(row);
    const auto order = sortKeys(body, taxExtendedSchema().fields, {}, SortKey{"id", false});
    return pagedList(std::move(rows), body, order, [&state](const json &row) {
        return taxExtendedReply(state, row);
    });
}

json createTaxExtended(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    json document;
    document["taxEntryId"] = checkedTaxEntry(state, body);
    document["thirdPartyAccountingChargeId"] = checkedItem(state, body, "thirdPartyAccountingChargeId", kThirdPartyChargeList);
    document["productAccountingChargeId"] = checkedItem(state, body, "productAccountingChargeId", kProductChargeList);
    takeAccounts(state, body, document, {"arrivalsAccountingId", "salesAccountingId"});
    json created;
    // As for VAT lines, search and creation share one transaction. The tax entry is required, so
    // it is compared directly; the charges go through sameItem. For entry 7 with the charges null
    // and 3, a stored row of entry 7 with 0 and 3 is a duplicate, while one with null and null is
    // not.
    state.database.transaction([&] {
        for (const json &row : state.store.all(kTaxExtendedCollection))
            if (memberOf(row, "taxEntryId") == document["taxEntryId"]
                && sameItem(memberOf(row, "thirdPartyAccountingChargeId"),
                            document["thirdPartyAccountingChargeId"])
                && sameItem(memberOf(row, "productAccountingChargeId"),
                            document["productAccountingChargeId"]))
                throw ApiError(409,
                               "ALREADY_EXISTS",
                               "This tax rate already has a breakdown for these charges: "
                               "change its accounts instead.",
                               "Ce taux de taxe a déjà une ventilation pour ces imputations : "
                               "modifiez ses comptes.",
                               "id " + std::to_string(integerOr(memberOf(row, "id"))));
        created = records::create(state,
                                  state.schema(kTaxExtendedCollection),
                                  document,
                                  context.userId());
    });
    return taxExtendedReply(state, created);
}

json updateTaxExtended(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // The tax entry and the charges are left out of the changes, so they stay fixed for the life
    // of the record and the combination remains unique.
    json changes;
    changes["id"] = body::integer(body, "taxExtendedAccountingBreakdownId");
    takeAccounts(state, body, changes, {"arrivalsAccountingId", "salesAccountingId"});
    const json updated = records::update(state, state.schema(kTaxExtendedCollection), changes, "id", context.userId());
    return taxExtendedReply(state, updated);
}

json deleteTaxExtended(RequestContext &context)
{
    return records::remove(context.state,
                           context.state.schema(kTaxExtendedCollection),
                           context.queryInteger("id"),
                           context.userId());
}

// The base must end with a slash, since the action is appended to it as it is:
// "/Accounting/VatLineAccountingBreakdown/" gives "/Accounting/VatLineAccountingBreakdown/Search".
// The four handlers have the same type, so two of them passed in the wrong order would still
// compile.
void addBreakdownRoutes(std::vector<Route> &routes,
                        const std::string &base,
                        Handler search,
                        Handler create,
                        Handler update,
                        Handler remove)
{
    // The search names no right here; readsNeed gives it one when the domain is built. That works
    // only because readOnly marks this POST as a read.
    routes.push_back(readOnly(customRoute(Verb::Post, base + "Search", std::move(search))));
    routes.push_back(requiringRight(customRoute(Verb::Post, base + "New", std::move(create)), kBreakdownRight, "canCreate"));
    routes.push_back(requiringRight(customRoute(Verb::Put, base + "Update", std::move(update)), kBreakdownRight, "canUpdate"));
    routes.push_back(requiringRight(customRoute(Verb::Delete, base + "Delete", std::move(remove)), kBreakdownRight, "canDelete"));
}

} // namespace

namespace accountingBreakdowns {

json accountFor(ServerState &state, bool sales, const LineRegimes &regimes)
{
    // The lookup wants all four values to match. A line with a product charge does not fall back
    // to the breakdown of the same regimes without a charge.
    const json wanted{{"thirdPartyApplianceId", regimes.thirdPartyRegime},
                      {"productApplianceId", regimes.productRegime},
                      {"thirdPartyAccountingChargeId", regimes.thirdPartyCharge},
                      {"productAccountingChargeId", regimes.productCharge}};
    // The first match is enough, because createVatLine refuses a second row for the same four
    // values. The result is the stored item, not the client form of listItem, and it may be no
    // object when the row has no account on the wanted side, so callers test for that.
    for (const json &row : state.store.all(kVatLineCollection))
        if (sameQuadruple(row, wanted))
            return item(state, "ValueItem", memberOf(row, sales ? "salesAccountingId" : "arrivalsAccountingId"));
    return nullptr;
}

json defaultSaleAccount(ServerState &state)
{
    // The list name is compared again on each entry found, so only an exact match of both list and
    // code is taken.
    for (const json &entry :
         state.store.findBy("ValueItem", "listIdentifier", std::string(kAccountList)))
        if (memberOf(entry, "listIdentifier") == kAccountList
            && textOr(memberOf(entry, "code")) == "707000")
            return entry;
    // A folder without this account still gets a code to post to; the id 0 marks that no stored
    // item stands behind it.
    return json{{"id", 0}, {"code", "707000"}, {"name", ""}};
}

namespace {

// What each invoiced line bills after its document's discount, by the line's
// id, shared out as the document's totals and VAT bases share it; a line of
// a document without discount bills its amount.
std::map<long long, double> billedOfLines(ServerState &state, const json &details, double lineSign)
{
    // Lines are grouped by their document because each document has its own discount, and one
    // invoice may bill several of them.
    std::map<long long, std::vector<DiscountedLine<long long>>> byDocument;
    std::map<long long, double> billed;
    for (const json &line : details) {
        const long long id = integerOr(memberOf(line, "id"));
        const double amount = lineSign * number(memberOf(line, "amountExcludingTax"));
        // The plain amount is entered first and replaced below only for discounted documents, so
        // lines of the others keep it. The map is keyed by line id, which must therefore be
        // distinct within the invoice.
        billed[id] = amount;
        byDocument[integerOr(memberOf(line, "headerId"))].push_back(
            {id, integerOr(memberOf(line, "productVatApplianceId")), amount});
    }
    for (const auto &[headerId, lines] : byDocument) {
        // The discount is stored as a percentage: 10 gives a rate of 0.1.
        const double rate = number(memberOf(item(state, "Sale", headerId), "discount")) / 100.0;
        if (rate != 0)
            for (const auto &[id, amount] : billedAmounts(lines, rate))
                billed[id] = amount;
    }
    return billed;
}

// The fees each billed document carries, with the account each names: a
// lump sum waived by its threshold bills nothing, as the document's totals
// count it.
std::vector<std::pair<json, double>> billedFeesOf(ServerState &state, const json &invoice)
{
    std::vector<std::pair<json, double>> fees;
    const json &billed = memberOf(invoice, "headers");
    for (const json &entry : billed.is_array() ? billed : json::array()) {
        const json document = item(state, "Sale", memberOf(entry, "headerId"));
        // A header whose sale is not found adds no fees; the other headers are still counted.
        if (!document.is_object())
            continue;
        const double net = number(memberOf(document, "totalAmountLines"));
        for (const char *list : {"unitCosts", "totalCosts"}) {
            const json &costs = memberOf(document, list);
            // Anything but an array is read as an empty list, so a document without costs needs no
            // case of its own.
            for (const json &cost : costs.is_array() ? costs : json::array()) {
                const json &threshold = memberOf(cost, "waiverThreshold");
                // Only the lump sums of "totalCosts" can be waived; a threshold on a unit cost has
                // no effect. The threshold itself already waives: with 500, lines of 500 pay no
                // fee and lines of 499.99 do. A threshold that is not a number never waives.
                const bool waived = std::string(list) == "totalCosts" && threshold.is_number()
                                    && net >= number(threshold);
                const double amount = number(memberOf(cost, "costAmount"));
                // Costs of another type are not returned. Whatever part of the invoice total they
                // make up ends in the rest that salePostings gives to the default account.
                if (memberOf(cost, "costType") != "FEE" || waived || amount == 0)
                    continue;
                // An id that names no item of the account list is returned as null, and the fee
                // keeps its amount; the caller then posts it to the default account.
                const json account = item(state, "ValueItem", memberOf(cost, "accountingNumberId"));
                fees.emplace_back(account.is_object()
                                          && memberOf(account, "listIdentifier") == kAccountList
                                      ? account
                                      : json(),
                                  amount);
            }
        }
    }
    return fees;
}

} // namespace

json salePostings(ServerState &state, const json &invoice)
{
    // Splits the invoice's amount before tax between accounts: first the lines, then the fees,
    // then whatever is left of the total once the deposits are taken off. For a total of 1000 with
    // a deposit of 200, lines of 700 and fees of 50, posted reaches 750 and the remaining 50 goes
    // to this default account.
    const json fallback = defaultSaleAccount(state);
    std::vector<std::pair<json, double>> byAccount; // in the order lines name them
    const auto add = [&byAccount](const json &account, double amount) {
        // Accounts are merged by code, not by id, so the default account with id 0 and a stored
        // item of the same code share one row. The id and name shown are those of the first one
        // added.
        for (auto &[known, sum] : byAccount)
            if (known["code"] == memberOf(account, "code")) {
                sum += amount;
                return;
            }
        byAccount.emplace_back(account, amount);
    };
    // The members are filled by position: the customer's regime and charge hold for the whole
    // invoice, and the two product members are set line by line on a copy.
    const LineRegimes partner{memberOf(invoice, "customerVatApplianceId"),
                              memberOf(invoice, "customerAccountingChargeId"),
                              nullptr,
                              nullptr};
    // This plain sum serves only to compare its sign with the total's. Lines of -120 under a total
    // of 120 give -1, so they post as 120; when the signs agree, or either figure is 0, the
    // amounts stay as they are.
    double lines = 0;
    const json &details = memberOf(invoice, "details");
    for (const json &line : details.is_array() ? details : json::array())
        lines += number(memberOf(line, "amountExcludingTax"));
    const double total = number(memberOf(invoice, "amountExcludingTax"));
    // Credit note lines may carry their amounts either way round.
    const double lineSign = lines * total < 0 ? -1.0 : 1.0;
    // Each line posts what it bills, its share of its document's discount
    // taken off, so that its account holds the goods' net as its VAT base does.
    const auto billed = billedOfLines(state, details.is_array() ? details : json::array(), lineSign);
    double posted = 0;
    for (const json &line : details.is_array() ? details : json::array()) {
        LineRegimes regimes = partner;
        regimes.productRegime = memberOf(line, "productVatApplianceId");
        regimes.productCharge = memberOf(line, "productAccountingChargeId");
        const json account = accountFor(state, true, regimes);
        // The map was filled from these same lines under the same key, so each line finds its
        // amount; 0 is only a guard.
        const auto found = billed.find(integerOr(memberOf(line, "id")));
        const double amount = found != billed.end() ? found->second : 0.0;
        // The default account takes a line when no breakdown matches it, and also when the
        // matching one has no sales account. A line of amount 0 still gets its account a row.
        add(account.is_object() ? account : fallback, amount);
        posted += amount;
    }
    // Each fee to its own account; one naming none stays with the default.
    for (const auto &[account, amount] : billedFeesOf(state, invoice)) {
        add(account.is_object() ? account : fallback, amount);
        posted += amount;
    }
    // The deposits go to the customer's deposit account, not to a sales account.
    const double rest = total - number(memberOf(invoice, "amountDeposit")) - posted;
    // A rest too small to show is dropped, so that it does not add an empty row. The test is on
    // size alone: a negative rest is posted too and lowers the default account.
    if (std::abs(round2(rest)) >= 0.005)
        add(fallback, rest);
    json rows = json::array();
    // Rounding happens once for each account, on the finished sum, so the fractions of single
    // lines do not add up to an error.
    for (const auto &[account, amount] : byAccount)
        rows.push_back(json{{"accountingNumberId", integerOr(memberOf(account, "id"))},
                            {"accountingNumberCode", textOr(memberOf(account, "code"))},
                            {"accountingNumberName", textOr(memberOf(account, "name"))},
                            {"amount", round2(amount)}});
    return rows;
}

} // namespace accountingBreakdowns

Domain accountingBreakdownsDomain()
{
    std::vector<Route> routes;
    addBreakdownRoutes(routes,
                       "/Accounting/VatLineAccountingBreakdown/",
                       searchVatLines,
                       createVatLine,
                       updateVatLine,
                       deleteVatLine);
    addBreakdownRoutes(routes,
                       "/Accounting/TaxExtendedAccountingBreakdown/",
                       searchTaxExtended,
                       createTaxExtended,
                       updateTaxExtended,
                       deleteTaxExtended);
    // Only the two searches still lack a right at this point, so readsNeed gives them "settings"
    // with "canRead" and leaves the other routes alone. The members are given by position, and the
    // two start-up functions of Domain stay empty.
    return Domain{"accountingBreakdowns",
                  {vatLineSchema(), taxExtendedSchema()},
                  readsNeed(kBreakdownRight, std::move(routes))};
}

} // namespace zavo::server
