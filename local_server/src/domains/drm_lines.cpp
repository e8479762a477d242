// The lines of an excise declaration, computed from the month's moved
// purchase and sale lines: one line per excise product regime, its volumes
// in hectolitres read from the products' alcohol attributes.
#include "domains/arrivals_records.h"
#include "domains/document_json.h"
#include "domains/drm.h"
#include "domains/sales_records.h"
#include "iso_time.h"
#include "server_state.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace zavo::server::drm {

namespace {

// Centilitres in a hectolitre.
constexpr double kCentilitresPerHectolitre = 10000.0;

// Zero padding makes these texts sort in time order: year 2024 and month 3 give "2024-03".
// movedLines matches months by equality with this text, and rateInForce builds its last day from
// it.
std::string monthPrefix(const Period &period)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", period.year, period.month);
    return text;
}

// Scans the parameter records in store order and takes the first whole-number exciseTaxId; later
// records are not consulted. Without one the whole computation stops with a 409, since no regime
// can be picked out.
long long exciseTaxId(ServerState &state)
{
    for (const json &parameters : state.store.all("AlcoholParameter"))
        if (memberOf(parameters, "exciseTaxId").is_number_integer())
            return memberAs<long long>(parameters, "exciseTaxId");
    throw ApiError(409,
                   "DRM_NO_EXCISE_TAX",
                   "The alcohol module names no excise tax.",
                   "Le module alcool ne désigne aucun droit d'accise.");
}

// A number attribute of a product ("DEGREE", "VOLUME_PER_UNIT"); 0 when unset.
double attributeOf(const json &product, const std::string &code)
{
    // Attributes are nested two levels deep, grouped under models. The first attribute with the
    // code decides the result, even when its value is 0; later ones with the same code are not
    // read.
    for (const json &model : memberOf(product, "productAttributeModels"))
        for (const json &attribute : memberOf(model, "productAttributes")) {
            if (textOr(memberOf(attribute, "code")) != code)
                continue;
            const json &value = memberOf(attribute, "productAttributeValue");
            // The decimal value wins unless it is 0 or unset, and then the whole-number value is
            // used: valueDecimal 12.5 gives 12.5, while valueDecimal 0 with valueInt 75 gives 75.
            if (number(memberOf(value, "valueDecimal")) != 0)
                return number(memberOf(value, "valueDecimal"));
            return number(memberOf(value, "valueInt"));
        }
    return 0;
}

// One regime with the ids of the products taxed under it. The ids form a set, so movedVolume
// visits each product once per regime.
struct RegimeGoods
{
    json regime;
    std::set<long long> products;
};

// The excise tax's regimes that a product's tax profile holds, with those
// products, in regime id order.
std::map<long long, RegimeGoods> exciseRegimes(ServerState &state, long long taxId)
{
    // The regimes of this tax by id; serves below both to filter the profiles' entries and to
    // supply the regime record.
    std::map<long long, json> regimes;
    for (const json &regime : state.store.all("TaxProductAppliance"))
        if (integerOr(memberOf(regime, "taxId")) == taxId)
            regimes[integerOr(memberOf(regime, "id"))] = regime;
    // A profile holding none of the tax's regimes gets no entry here, which is how products
    // outside the excise drop out in the last loop.
    std::map<long long, std::set<long long>> regimesOfProfile;
    for (const json &profile : state.store.all("TaxProductProfile"))
        for (const json &entry : memberOf(profile, "appliances"))
            if (regimes.count(integerOr(memberOf(entry, "id"))))
                regimesOfProfile[integerOr(memberOf(profile, "id"))].insert(
                    integerOr(memberOf(entry, "id")));
    std::map<long long, RegimeGoods> found;
    for (const json &product : state.store.all("Product")) {
        // A product without a usable tax profile id is looked up as -1 rather than under the usual
        // fallback of integerOr.
        const auto held = regimesOfProfile.find(integerOr(memberOf(product, "taxProfileId"), -1));
        if (held == regimesOfProfile.end())
            continue;
        // A product whose profile holds two excise regimes is listed under both, so its volumes
        // count in two lines. A regime that no product holds never enters the result, and so needs
        // no rate.
        for (const long long regimeId : held->second) {
            RegimeGoods &goods = found[regimeId];
            goods.regime = regimes[regimeId];
            goods.products.insert(integerOr(memberOf(product, "id")));
        }
    }
    return found;
}

// The regime's rate in force on the last day of the month: the latest start
// day not after it; among rates starting the same day, the one of the
// lowest third-party regime. Start dates are compared as local days, since
// the same day may be stored as a date, a local time or a UTC instant.
json rateInForce(ServerState &state, const json &regime, const Period &period)
{
    // Day 31 serves for every month because the days are compared as text and never parsed:
    // "2024-02-29" is before "2024-02-31", and "2024-03-01" is after it.
    const std::string monthEnd = monthPrefix(period) + "-31";
    json best;
    std::string bestStart;
    for (const json &rate : state.store.all("TaxRate")) {
        if (integerOr(memberOf(rate, "productApplianceId")) != integerOr(memberOf(regime, "id")))
            continue;
        const std::string start = localDayOf(textOr(memberOf(rate, "startDate")));
        if (start > monthEnd)
            continue;
        // With rates starting 2024-01-01 and 2024-03-01, February takes the first and March the
        // second, whatever the store order. The null test has to come first, because best has no
        // members to compare until a rate is chosen.
        if (best.is_null() || start > bestStart
            || (start == bestStart
                && integerOr(memberOf(rate, "thirdPartyApplianceId"))
                       < integerOr(best["thirdPartyApplianceId"]))) {
            best = rate;
            bestStart = start;
        }
    }
    // One regime with products but no rate stops the whole declaration, rather than giving a line
    // taxed at zero.
    if (best.is_null())
        throw ApiError(409,
                       "DRM_NO_RATE",
                       "No rate of the regime " + textOr(memberOf(regime, "code"))
                           + " is in force for " + periodText(period) + ".",
                       "Aucun taux du régime " + textOr(memberOf(regime, "code"))
                           + " n'est en vigueur pour " + periodText(period) + ".");
    return best;
}

// The moved lines of the month in one kind of document, by product, as the
// excise registries gather them: confirmed, validated or invoiced documents
// delivered in the month.
std::map<long long, std::vector<json>> movedLines(ServerState &state,
                                                   const char *headers,
                                                   const char *lines,
                                                   const Period &period,
                                                   std::map<long long, double> &sense)
{
    const std::string month = monthPrefix(period);
    std::map<long long, json> documents;
    for (const json &header : state.store.all(headers)) {
        const std::string status = textOr(memberOf(header, "status"));
        // Both conditions must hold: a document in any other status, or delivered in another
        // month, leaves its lines out even if they were recorded in this one.
        if ((status == "C" || status == "V" || status == "F")
            && localMonthOf(textOr(memberOf(header, "deliveryDate"))) == month) {
            documents[integerOr(memberOf(header, "id"))] = header;
            // Filled together with documents, so every line kept below has a sense for its header;
            // movedVolume relies on this.
            sense[integerOr(memberOf(header, "id"))] = exciseSense(header);
        }
    }
    std::map<long long, std::vector<json>> byProduct;
    for (const json &line : state.store.all(lines)) {
        // Lines carry neither status nor delivery date of their own, so their header decides.
        if (!documents.count(integerOr(memberOf(line, "headerId"), -1)))
            continue;
        byProduct[integerOr(memberOf(line, "productId"))].push_back(line);
    }
    return byProduct;
}

// Adds up the lines of one regime's products in hectolitres. The moved and sense arguments must
// come from the same movedLines call. The result is negative when credit notes bring back more
// than was moved.
double movedVolume(ServerState &state,
                   const std::set<long long> &products,
                   const std::map<long long, std::vector<json>> &moved,
                   const std::map<long long, double> &sense,
                   bool pureAlcohol)
{
    double total = 0;
    for (const long long productId : products) {
        const auto found = moved.find(productId);
        // A product with no line this month adds nothing, and its record is not fetched.
        if (found == moved.end())
            continue;
        const json product = item(state, "Product", json(productId));
        for (const json &line : found->second) {
            // The sense is 1, 0 or -1. at() throws for an unknown header instead of quietly
            // counting 0.
            const double counted = sense.at(integerOr(memberOf(line, "headerId")));
            const double hectolitres = lineHectolitres(product, line, pureAlcohol);
            // A credit note brings its goods back however its lines were typed.
            total += counted < 0 ? -std::abs(hectolitres) : counted * hectolitres;
        }
    }
    // Rounded once, after the sum, so that small lines do not each lose a fraction.
    return roundTo(total, 5);
}

// Closing balances of the preceding period's declaration, by regime id. Without such a declaration
// the map is empty, and every regime starts from 0.
std::map<long long, double> previousClosings(ServerState &state, const Period &period)
{
    std::map<long long, double> closings;
    if (const auto previous = declarationOf(state, period.previous()))
        for (const json &line : memberOf(*previous, "lines"))
            closings[integerOr(memberOf(line, "taxProductApplianceId"))] = number(
                memberOf(line, "closingBalance"));
    return closings;
}

std::string unitCode(ServerState &state, const json &rate)
{
    return textOr(memberOf(item(state, "TaxUnit", memberOf(rate, "unitId")), "code"));
}

} // namespace

// Twelve units of 75 cl make 900 / 10000 = 0.09 hl; at 40 degrees that is 0.036 hl of pure
// alcohol. A missing volume, or a missing degree when pure alcohol is asked for, gives 0. The
// result is not rounded.
double lineHectolitres(const json &product, const json &line, bool pureAlcohol)
{
    double volume = number(memberOf(line, "unit")) * attributeOf(product, "VOLUME_PER_UNIT")
                    / kCentilitresPerHectolitre;
    if (pureAlcohol)
        volume *= attributeOf(product, "DEGREE") / 100.0;
    return volume;
}

// A price credit note moves no goods, hence 0. A credit note of any other kind, or of no stated
// kind, counts as a return; every other document counts as 1.
double exciseSense(const json &header)
{
    if (textOr(memberOf(header, "type")) != "CREDIT_NOTE")
        return 1;
    return textOr(memberOf(header, "creditNoteType")) == "PRICE" ? 0 : -1;
}

// Month first, for messages: "03/2024". Unlike monthPrefix it does not sort by time.
std::string periodText(const Period &period)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%04d", period.month, period.year);
    return text;
}

std::vector<json> computedLines(ServerState &state, const Period &period)
{
    const auto regimes = exciseRegimes(state, exciseTaxId(state));
    // Receipts and sales number their documents each on their own: a receipt
    // and a sale credit note may share an id, so each has its own senses.
    std::map<long long, double> receiptSenses;
    std::map<long long, double> saleSenses;
    const auto entries
        = movedLines(state, arrivals::kHeaders, arrivals::kLines, period, receiptSenses);
    const auto exits = movedLines(state, sales::kHeaders, sales::kLines, period, saleSenses);
    const auto previous = previousClosings(state, period);
    std::vector<json> lines;
    // The map is ordered by regime id, so the lines come out in the same order at each
    // computation.
    for (const auto &[regimeId, goods] : regimes) {
        const json rate = rateInForce(state, goods.regime, period);
        const std::string unit = unitCode(state, rate);
        // The unit of the rate decides what is measured, so that volume and rate can be
        // multiplied: pure alcohol for HLAP, the full liquid volume for any other unit.
        const bool pureAlcohol = unit == "HLAP";
        const auto carried = previous.find(regimeId);
        // The id and creation fields stay null because nothing is stored here. The zero balances,
        // taxable volume and amount are placeholders that settleLine overwrites.
        json line{{"id", nullptr},
                  {"createDate", nullptr},
                  {"createUser", nullptr},
                  {"taxProductApplianceId", regimeId},
                  {"taxProductApplianceCode", textOr(memberOf(goods.regime, "code"))},
                  {"taxProductApplianceName", textOr(memberOf(goods.regime, "name"))},
                  {"taxEntryId", memberOf(rate, "id")},
                  {"taxEntryValue", number(memberOf(rate, "value"))},
                  {"taxEntryUnit", unit},
                  {"previousBalance", carried == previous.end() ? 0.0 : carried->second},
                  {"regularization", 0.0},
                  {"openingBalance", 0.0},
                  {"entries", movedVolume(state, goods.products, entries, receiptSenses, pureAlcohol)},
                  {"exits", movedVolume(state, goods.products, exits, saleSenses, pureAlcohol)},
                  {"closingBalance", 0.0},
                  {"volumeTaxable", 0.0},
                  {"amount", 0.0}};
        settleLine(line);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Derives the balances and amount from previousBalance, regularization, entries, exits and rate,
// so it can be run again after any of these changes. Previous 10, regularization -0.5, entries 3,
// exits 4 and rate 20 give opening 9.5, closing 8.5 and amount 80.
void settleLine(json &line)
{
    const double opening = roundTo(number(line["previousBalance"]) + number(line["regularization"]), 5);
    // Adding 0.0 turns a negative zero into a plain zero, so the document never shows "-0.0".
    line["openingBalance"] = opening + 0.0;
    line["closingBalance"]
        = roundTo(opening + number(line["entries"]) - number(line["exits"]), 5) + 0.0;
    // Only exits are taxed; entries affect the balance alone. Negative exits give a negative
    // amount.
    line["volumeTaxable"] = number(line["exits"]);
    line["amount"] = round2(number(line["volumeTaxable"]) * number(line["taxEntryValue"])) + 0.0;
}

void settleDeclaration(json &declaration)
{
    double total = 0;
    // The lines are settled in place before being added, so the total never rests on stale
    // amounts. It adds the rounded amounts, and so agrees with the lines as shown.
    for (json &line : declaration["lines"]) {
        settleLine(line);
        total += number(line["amount"]);
    }
    declaration["totalAmount"] = round2(total) + 0.0;
}

} // namespace zavo::server::drm
