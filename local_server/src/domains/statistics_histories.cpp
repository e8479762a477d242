// The partner statistics over time (year on year, fidelity by week of the
// month) and the sale and arrival histories, grouped as their prints group
// them, so a page and its PDF show the same groups.
#include "domains/document_json.h"
#include "domains/statistics_reports.h"
#include "domains/statistics_sources.h"
#include "envelope.h"
#include "printing/reports.h"

#include <map>

namespace zavo::server::statistics {

namespace {

// Gives "" for anything but an object, so a line without a partner or product can still be shown
// with blank texts.
std::string recordText(const json &record, const char *key)
{
    return record.is_object() ? textOr(record.value(key, json())) : std::string();
}

// Reads a number out of a YYYY-MM-DD text: from "2025-05-17", position 5 and length 2 give 5. A
// text too short gives 0, which callers use to reject a line, as no month is 0.
int dayPart(const std::string &day, std::size_t at, std::size_t length)
{
    return day.size() >= at + length ? std::stoi(day.substr(at, length)) : 0;
}

json amountList(const std::vector<double> &values)
{
    json list = json::array();
    for (const double value : values)
        list.push_back(roundedAmount(value));
    return list;
}

// One partner's twelve monthly sums for each of the two years, January at index 0. Both vectors
// start full of zeros, so months without a sale appear as 0 in the answer. The pointer refers to a
// record held by the sources, which must outlive it.
struct Months
{
    std::vector<double> current = std::vector<double>(12, 0.0);
    std::vector<double> previous = std::vector<double>(12, 0.0);
    const json *partner = nullptr;
};

// The total adds the unrounded months and is rounded once, so it can differ slightly from the sum
// of the rounded months listed beside it.
json monthlyData(int year, const std::vector<double> &months)
{
    double total = 0;
    for (const double month : months)
        total += month;
    return {{"year", year}, {"months", amountList(months)}, {"total", roundedAmount(total)}};
}

// The month must be from 1 to 12, as it indexes the table. The leap rule makes 2024 and 2000 leap
// years, but not 1900.
int daysInMonthOf(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Weeks 1 to 3 are days 1-7, 8-14 and 15-21; the fourth runs to the month's end.
struct Weeks
{
    // Four lists of daily sums, left empty until the partner's first line. The last has 7 to 10
    // entries: 28 - 21 = 7 and 31 - 21 = 10.
    std::vector<std::vector<double>> days;
    const json *partner = nullptr;
};

// Builds one row of either history. Quantities and labels are common to both; `sale` chooses the
// partner and date keys, and decides whether cost, fees and margin are added. A missing partner or
// product leaves blank texts.
json historyLine(const StatLine &line, const StatSources &sources, bool sale, const json &unit)
{
    const json &family = recordAt(sources.valueItems, line.product.is_object() ? line.product.value("familyId", json()) : json());
    // The line's own product code comes first; the product record's code is the fallback.
    json out = {{"productCode", textOr(line.line.value("productCode", json()), recordText(line.product, "code"))},
                {"productLabel1", recordText(line.product, "label1")},
                {"productLabel2", recordText(line.product, "label2")},
                {"productFamilyCode", recordText(family, "code")},
                {"productFamilyName", recordText(family, "name")},
                {sale ? "customerCode" : "supplierCode", recordText(line.partner, "code")},
                {sale ? "customerName" : "supplierName", recordText(line.partner, "companyName")},
                {"lot", textOr(line.line.value("lotCode", json()))},
                {sale ? "deliveryDate" : "entryDate", line.day},
                {"header", recordText(line.header, "header")},
                {"saleUnit", unit},
                {"tare", lineQuantity(line, "tare")},
                {"box", lineQuantity(line, "box")},
                {"unit", lineQuantity(line, "unit")},
                {"weight", lineQuantity(line, "weight")}};
    const double amount = lineAmount(line);
    // The price beside the amount is the line's, after its own discount; the
    // amount is what the document bills for the line, after its discount too.
    if (!sale) {
        out["priceExcludingVat"] = number(line.line.value("priceExcludingVat", json()));
        out["amountExcludingVat"] = amount;
        // Arrivals stop here, so their rows carry no cost, fees or margin keys.
        return out;
    }
    // A sale's amount is what its document bills for the line, after the
    // document's discount too, so that the margin the document counts for it
    // (the amount less the cost of its goods, its fees beside it as the
    // document keeps them) and its percent read from the amount beside them.
    out["priceExcludingTax"] = number(line.line.value("priceExcludingTax", json()));
    out["amountExcludingTax"] = amount;
    out["costPrice"] = line.costPrice;
    out["costAmount"] = roundedAmount(line.cost);
    out["feesAmount"] = roundedAmount(line.fees);
    const double margin = line.margin;
    out["marginAmount"] = roundedAmount(margin);
    // An amount of 0 gives 0 percent, not a division by zero. With an amount of 200 and a margin
    // of 50, it gives 25.
    out["marginPercent"] = amount == 0 ? 0.0 : roundedAmount(margin * 100 / amount);
    return out;
}

// When the unit is not found, a blank one with the same kind of fields takes its place, so each
// row holds an object under "saleUnit".
json saleUnitOf(ServerState &state, const json &unitId)
{
    const json unit = item(state, "Unit", unitId);
    if (unit.is_object())
        return unit;
    return {{"id", 0}, {"code", ""}, {"name", ""}, {"complements", ""}, {"actif", true}, {"baseUnit", "W"}};
}

// The sale unit of the lines' products, each read once for all its lines.
class SaleUnits
{
public:
    explicit SaleUnits(ServerState &state)
        : state_(state)
    {}

    // Products that share a sale unit share one read. The returned reference stays valid while
    // other units are added, because a std::map does not move its elements, but it must not
    // outlive this object.
    const json &of(const json &product)
    {
        const json id = product.is_object() ? product.value("defaultSellUnitId", json()) : json();
        // The identifier's JSON text is the key, so products without a unit share the entry
        // "null". try_emplace tells whether the entry is new, and only then is the unit read.
        auto [at, added] = units_.try_emplace(id.dump());
        if (added)
            at->second = saleUnitOf(state_, id);
        return at->second;
    }

private:
    ServerState &state_;
    std::map<std::string, json> units_;
};

// Serves both histories: checks the parameters, loads one side, keeps the lines within the dates
// and collects them by product or by partner. The parameters are checked before the sources are
// loaded, so a refused request costs little.
json history(RequestContext &context, bool sale)
{
    const json &body = context.body;
    if (!body.is_object())
        throw invalidRequest("the body must be the history's parameters");
    const json from = printing::report_values::bodyDate(body, "dateFrom");
    const json to = printing::report_values::bodyDate(body, "dateTo");
    const std::string mode = printing::report_values::bodyText(body, "groupingMode");
    // An empty mode is accepted and groups by product; the answer then names "PRODUCT" as the mode
    // used.
    if (!mode.empty() && mode != "PRODUCT" && mode != "PARTNER")
        throw invalidRequest("groupingMode must be PRODUCT or PARTNER");
    const bool byPartner = mode == "PARTNER";
    const StatSources sources = loadSources(context.state, sale ? Side::Sales : Side::Purchases);
    std::map<std::string, json> groups;
    SaleUnits units(context.state);
    for (const StatLine &line : sources.lines) {
        if (!printing::report_values::withinDays(json(line.day), from, to))
            continue;
        // Lines without the record grouped by are kept, under an empty code and label.
        const std::string code = byPartner ? recordText(line.partner, "code") : recordText(line.product, "code");
        const std::string label = byPartner ? recordText(line.partner, "companyName") : recordText(line.product, "label1");
        // The key joins code and label, so records with the same code but different labels form
        // separate groups. The map's order, by code first, is the order of the answer.
        json &group = groups[code + " " + label];
        // operator[] creates a null entry at the first line of a group, and that null is the sign
        // that its heading is still to be written.
        if (group.is_null())
            group = {{"code", code}, {"label", label}, {"complement", byPartner ? "" : recordText(line.product, "label2")},
                     {"lines", json::array()}};
        group["lines"].push_back(historyLine(line, sources, sale, units.of(line.product)));
    }
    json list = json::array();
    for (auto &[key, group] : groups)
        list.push_back(std::move(group));
    return {{"historyGroups", list}, {"groupingMode", byPartner ? "PARTNER" : "PRODUCT"}};
}

} // namespace

// Compares each partner's billed amounts month by month for the current year and the one before. A
// partner with no line in either year is left out; one with lines in a single year shows zeros for
// the other.
json yearOnYear(RequestContext &context)
{
    const Side side = sideReadBy(context);
    const StatSources sources = loadSources(context.state, side);
    const int year = dayPart(sources.today, 0, 4);
    std::map<std::string, Months> partners;
    for (const StatLine &line : sources.lines) {
        const int lineYear = dayPart(line.day, 0, 4);
        const int month = dayPart(line.day, 5, 2);
        // The month test guards the index below. A day too short to read gives month 0 and is
        // dropped here, before it could reach [month - 1].
        if (!line.partner.is_object() || month < 1 || month > 12 || (lineYear != year && lineYear != year - 1))
            continue;
        Months &months = partners[recordText(line.partner, "code")];
        months.partner = &line.partner;
        (lineYear == year ? months.current : months.previous)[month - 1] += lineBilled(line);
    }
    json items = json::array();
    for (const auto &[code, months] : partners)
        items.push_back({{"thirdPartyId", months.partner->value("id", json())},
                         {"thirdPartyCode", code},
                         {"thirdPartyName", recordText(*months.partner, "companyName")},
                         {"currentYear", monthlyData(year, months.current)},
                         {"previousYear", monthlyData(year - 1, months.previous)}});
    return {{"yearN", year}, {"yearN1", year - 1}, {"items", items}};
}

// Spreads one month's billed amounts over its days, per partner, and gathers them into four weeks.
// The partners with a line in that month are the ones listed, and they alone count in the
// averages.
json fidelityByWeek(RequestContext &context)
{
    const Side side = sideReadBy(context);
    const int month = static_cast<int>(context.queryInteger("month", 1, 12));
    const int year = static_cast<int>(context.queryInteger("year", 1, 9999));
    const std::string invoiced = context.queryText("invoiced");
    // The text must be exactly "true" or "false"; no other spelling is taken as a default.
    if (invoiced != "true" && invoiced != "false")
        throw invalidRequest("invoiced must be true or false");
    const StatSources sources = loadSources(context.state, side, invoiced == "true");
    const int lastDay = daysInMonthOf(year, month);
    std::map<std::string, Weeks> partners;
    for (const StatLine &line : sources.lines) {
        if (!line.partner.is_object() || dayPart(line.day, 0, 4) != year || dayPart(line.day, 5, 2) != month)
            continue;
        Weeks &weeks = partners[recordText(line.partner, "code")];
        // Sized at the partner's first line, the fourth week holding the rest of the month.
        if (weeks.days.empty())
            weeks.days = {std::vector<double>(7, 0.0), std::vector<double>(7, 0.0), std::vector<double>(7, 0.0),
                          std::vector<double>(static_cast<std::size_t>(lastDay - 21), 0.0)};
        weeks.partner = &line.partner;
        const int day = dayPart(line.day, 8, 2);
        // Day 15 gives 14 / 7 = 2, the third week, at index 0. Day 31 gives 30 / 7 = 4, held to 3,
        // at index 30 - 21 = 9, the last of ten entries. Without the cap, days 29 to 31 would
        // point to a fifth week that does not exist.
        const std::size_t week = static_cast<std::size_t>(std::min((day - 1) / 7, 3));
        weeks.days[week][static_cast<std::size_t>(day - 1 - 7 * static_cast<int>(week))] += lineBilled(line);
    }
    json items = json::array();
    std::vector<double> weekTotals(4, 0.0);
    for (const auto &[code, weeks] : partners) {
        json item = {{"thirdPartyId", weeks.partner->value("id", json())},
                     {"thirdPartyCode", code},
                     {"thirdPartyName", recordText(*weeks.partner, "companyName")}};
        for (std::size_t w = 0; w < 4; ++w) {
            double total = 0;
            for (const double amount : weeks.days[w])
                total += amount;
            // Adds the unrounded total, so the averages are rounded once, at the end.
            weekTotals[w] += total;
            const std::string name = "week" + std::to_string(w + 1);
            item[name + "Amount"] = roundedAmount(total);
            item[name + "Amounts"] = amountList(weeks.days[w]);
        }
        items.push_back(std::move(item));
    }
    json fidelity = {{"thirdPartyFidelityItems", items}};
    // With no partner the divisor is 1, so the four averages come out as 0 and not as 0 / 0.
    const double count = partners.empty() ? 1.0 : static_cast<double>(partners.size());
    for (std::size_t w = 0; w < 4; ++w)
        fidelity["week" + std::to_string(w + 1) + "AverageAmount"] = roundedAmount(weekTotals[w] / count);
    return fidelity;
}

// The answer's rows use the sale names, such as "customerCode" and "deliveryDate".
json saleHistory(RequestContext &context)
{
    return history(context, true);
}

// The rows use "supplierCode" and "entryDate", and prices excluding VAT.
json arrivalHistory(RequestContext &context)
{
    return history(context, false);
}

} // namespace zavo::server::statistics
