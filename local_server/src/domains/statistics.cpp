// The fixed statistics reports ("/Stat"): rankings over the current year and
// sales by customer family and by product category over a period, computed
// from the folder's documents at each request.
#include "domains/credit_notes.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/statistics_reports.h"
#include "domains/statistics_sources.h"

#include <algorithm>
#include <map>
#include <set>

namespace zavo::server {

using namespace statistics;

namespace {

// Gives "" when the record is not an object, so callers can pass on whatever recordAt returned
// without testing it. The test has to come first, because value() throws on a JSON null.
std::string fieldText(const json &record, const char *key)
{
    return record.is_object() ? textOr(record.value(key, json())) : std::string();
}

// A missing record gives a JSON null, not 0 or "", so the answer does not show an identifier that
// no record has.
json idOf(const json &record)
{
    return record.is_object() ? record.value("id", json()) : json();
}

// Reads how many entries the caller wants. The lower bound of 0 matters for the cast: a negative
// number turned into a size_t would become a huge count. With 0, topAmounts returns an empty
// ranking.
std::size_t rankingSize(RequestContext &context)
{
    return static_cast<std::size_t>(context.queryInteger("number", 0, 100000));
}

// The `count` entries of largest amount, largest first; equal amounts by key.
template<class Key>
std::vector<std::pair<Key, double>> topAmounts(const std::map<Key, double> &amounts, std::size_t count)
{
    // Copying out of the map lists the entries by ascending key, and the tie rule rests on that
    // order.
    std::vector<std::pair<Key, double>> ranked(amounts.begin(), amounts.end());
    // The sort must stay stable, since it compares amounts alone and leaves ties in key order.
    // With {3: 50, 7: 80, 9: 50} and a count of 2, the order becomes 7, 3, 9 and the result is 7
    // and 3.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    // The list is cut but not grown: resizing a shorter one up to `count` would add entries with
    // key 0 and amount 0.
    if (ranked.size() > count)
        ranked.resize(count);
    return ranked;
}

// Sums lineAmount per product identifier over the sales dated in the current year, then describes
// the products of the largest sums. The ranking is cut before the records are read, so fields are
// looked up for the winners alone.
json productRanking(RequestContext &context)
{
    // Read before the sources, so a refused number costs no loading.
    const std::size_t count = rankingSize(context);
    const StatSources sources = loadSources(context.state, Side::Sales);
    std::map<long long, double> amounts;
    std::map<long long, const json *> products;
    for (const StatLine &line : sources.lines) {
        // Days are texts that start with the year, so four characters decide whether a line falls
        // in the current year. The object test also protects the reads of the product's fields
        // further down.
        if (!line.product.is_object() || line.day.substr(0, 4) != sources.today.substr(0, 4))
            continue;
        const long long id = integerOr(memberOf(line.product, "id"));
        amounts[id] += lineAmount(line);
        // Points into `sources`, which is const and lives until the function returns, so the
        // address stays good. When a product has several lines, the last one read supplies the
        // record.
        products[id] = &line.product;
    }
    json ranked = json::array();
    for (const auto &[id, amount] : topAmounts(amounts, count)) {
        // The same loop pass fills both maps, so each ranked identifier has its pointer here and
        // operator[] adds no null entry.
        const json &product = *products[id];
        // A product without a known category still ranks; fieldText then leaves the category's
        // code and name blank.
        const json &category = recordAt(sources.valueItems, product.value("categoryId", json()));
        ranked.push_back({{"id", id},
                          {"code", fieldText(product, "code")},
                          {"label1", fieldText(product, "label1")},
                          {"label2", fieldText(product, "label2")},
                          {"categoryCode", fieldText(category, "code")},
                          {"categoryName", fieldText(category, "name")},
                          {"productDefinitionCode", fieldText(product, "productDefinitionCode")},
                          {"totalAmount", roundedAmount(amount)}});
    }
    return {{"products", ranked}};
}

// Passing the map's own size as the count cuts nothing, so topAmounts serves here just to put the
// slices in order, largest first.
json pieSlices(const std::map<std::string, double> &amounts)
{
    json slices = json::array();
    for (const auto &[name, amount] : topAmounts(amounts, amounts.size()))
        slices.push_back({{"name", name}, {"amount", roundedAmount(amount)}});
    return slices;
}

// Ranks customers or suppliers, as sideReadBy decides from the request, by what their documents
// bill in the current year. One pass over the lines feeds three sums: by partner, by family name
// and by round name. The requested count limits the partners alone; both sets of slices cover all
// the year's lines that have a partner.
json thirdPartyRanking(RequestContext &context)
{
    const Side side = sideReadBy(context);
    const std::size_t count = rankingSize(context);
    const StatSources sources = loadSources(context.state, side);
    std::map<long long, double> amounts;
    std::map<long long, const json *> partners;
    // Keyed by name, not by identifier, so families or rounds that share a name form one slice.
    std::map<std::string, double> families, rounds;
    for (const StatLine &line : sources.lines) {
        if (!line.partner.is_object() || line.day.substr(0, 4) != sources.today.substr(0, 4))
            continue;
        const long long id = integerOr(memberOf(line.partner, "id"));
        const double amount = lineBilled(line);
        amounts[id] += amount;
        partners[id] = &line.partner;
        const json &family = recordAt(sources.valueItems, line.partner.value("familyId", json()));
        // contains() is false on a null record, so a partner without a family adds to no slice.
        // The slices may therefore total less than the ranking does.
        if (family.contains("name"))
            families[fieldText(family, "name")] += amount;
        const json &round = roundOf(sources, line);
        if (round.contains("name"))
            rounds[fieldText(round, "name")] += amount;
    }
    json ranked = json::array();
    for (const auto &[id, amount] : topAmounts(amounts, count)) {
        const json &partner = *partners[id];
        ranked.push_back({{"thirdPartyId", id},
                          {"thirdPartyCode", fieldText(partner, "code")},
                          {"thirdPartyName", fieldText(partner, "companyName")},
                          {"totalAmount", roundedAmount(amount)}});
    }
    return {{"topThirdPartys", ranked},
            {"thirdPartyFamilySells", pieSlices(families)},
            {"thirdPartyRoundSells", pieSlices(rounds)}};
}

// Running totals for one customer or one product, fed line by line through add(). The plain
// numbers grow with each line, while `documents` and `stored` are keyed by document identifier, so
// a document of several lines counts once in them.
struct Quantities
{
    double box = 0, unit = 0, weight = 0, amount = 0, billed = 0, margin = 0, fees = 0;
    std::set<long long> documents;
    // Each document once: the margin and the goods' amount it stores,
    // rounded as the document shows them, a credit note's against the others.
    std::map<long long, std::pair<double, double>> stored;

    // For a document of three lines, the quantities, amounts and fees are added three times, once
    // per line, but its stored margin and goods enter the totals once.
    void add(const StatLine &line)
    {
        box += lineQuantity(line, "box");
        unit += lineQuantity(line, "unit");
        weight += lineQuantity(line, "weight");
        amount += lineAmount(line);
        billed += lineBilled(line);
        margin += line.margin;
        fees += line.fees;
        const long long id = integerOr(line.header.value("id", json()));
        const double goods = number(line.header.value("totalAmountLines", json()));
        // emplace keeps the first entry for an identifier and ignores later ones. Adding to the
        // entry instead would multiply a document's margin by its number of lines.
        stored.emplace(id,
                       std::pair{countedMargin(line.header,
                                               goods,
                                               number(
                                                   line.header.value("marginGrossAmount", json()))),
                                 countedAmount(line.header, goods)});
        // A credit note is no delivery note, whatever it takes back.
        if (!isCreditNote(line.header))
            documents.insert(id);
    }
    // The documents' margins and goods, as they store them.
    double storedMargin() const
    {
        double sum = 0;
        for (const auto &[id, figures] : stored)
            sum += figures.first;
        return sum;
    }
    double storedGoods() const
    {
        double sum = 0;
        for (const auto &[id, figures] : stored)
            sum += figures.second;
        return sum;
    }
};

// A whole of 0 gives 0 instead of a division by zero. For example, 30 of 120 gives 25.
double percentOf(double part, double whole)
{
    return whole == 0 ? 0 : roundedAmount(part * 100 / whole);
}

// The period of the two sales reports; an absent or empty bound is open.
std::pair<std::optional<std::string>, std::optional<std::string>> queryPeriod(RequestContext &context)
{
    return {periodBound(context.queryText("startDate"), "startDate"),
            periodBound(context.queryText("endDate"), "endDate")};
}

// A customer's sales as its documents bill them ("Total HT", their fees in)
// and the margins its documents store, their percentages of the goods as a
// document's is.
json familyDetail(const json &customer, const Quantities &sums)
{
    // With goods of 200, a stored margin of 50 and fees of 10, the gross margin is 50 or 25
    // percent, and the net margin 40 or 20 percent. Both percentages divide by the goods, not by
    // the billed amount shown beside them.
    const double margin = sums.storedMargin();
    const double goods = sums.storedGoods();
    // The net margin: the gross margin less the fees and charges the sales bore.
    const double net = margin - sums.fees;
    return {{"customerId", idOf(customer)},
            {"customerCode", fieldText(customer, "code")},
            {"customerName", fieldText(customer, "companyName")},
            {"box", roundedAmount(sums.box)},
            {"unit", roundedAmount(sums.unit)},
            {"weight", roundedAmount(sums.weight)},
            {"amountExcludingTax", roundedAmount(sums.billed)},
            {"grossMarginAmount", roundedAmount(margin)},
            {"grossMarginPercent", percentOf(margin, goods)},
            {"netMarginAmount", roundedAmount(net)},
            {"netMarginPercent", percentOf(net, goods)},
            {"deliveryNoteCount", static_cast<long long>(sums.documents.size())}};
}

// One entry per customer family (customers without one under a family with
// no identifier), its customers by code.
json salesByCustomerFamily(RequestContext &context)
{
    const auto [from, to] = queryPeriod(context);
    const StatSources sources = loadSources(context.state, Side::Sales);
    // Two nested maps: family identifier, then customer code. Their key order is the order of the
    // answer, so no sort follows. A customer appears once it has a line within the period.
    std::map<long long, std::map<std::string, std::pair<const json *, Quantities>>> families;
    for (const StatLine &line : sources.lines) {
        if (!line.partner.is_object() || !withinPeriod(line.day, from, to))
            continue;
        // -1 stands for "no family" while grouping and sorts ahead of the positive identifiers; it
        // becomes null again in the answer.
        const long long family = integerOr(line.partner.value("familyId", json()), -1);
        auto &entry = families[family][fieldText(line.partner, "code")];
        entry.first = &line.partner;
        entry.second.add(line);
    }
    json entries = json::array();
    for (const auto &[familyId, customers] : families) {
        const json &family = recordAt(sources.valueItems, json(familyId));
        json details = json::array();
        for (const auto &[code, entry] : customers)
            details.push_back(familyDetail(*entry.first, entry.second));
        entries.push_back({{"customerFamilyId", familyId < 0 ? json() : json(familyId)},
                           {"customerFamilyCode", fieldText(family, "code")},
                           {"customerFamilyName", fieldText(family, "name")},
                           {"details", details}});
    }
    return {{"sellsByFamilies", entries}};
}

// Works as salesByCustomerFamily does, with product categories and product codes as the two keys.
// The amount shown here is the sum of lineAmount, where the customer report shows the sum of
// lineBilled, so the totals of the two reports can differ.
json salesByProductCategory(RequestContext &context)
{
    const auto [from, to] = queryPeriod(context);
    const StatSources sources = loadSources(context.state, Side::Sales);
    std::map<long long, std::map<std::string, std::pair<const json *, Quantities>>> categories;
    for (const StatLine &line : sources.lines) {
        if (!line.product.is_object() || !withinPeriod(line.day, from, to))
            continue;
        // -1 gathers the products without a category, and the answer turns it into null.
        const long long category = integerOr(line.product.value("categoryId", json()), -1);
        auto &entry = categories[category][fieldText(line.product, "code")];
        entry.first = &line.product;
        entry.second.add(line);
    }
    json entries = json::array();
    for (const auto &[categoryId, products] : categories) {
        const json &category = recordAt(sources.valueItems, json(categoryId));
        json lines = json::array();
        // The code comes from the map's key and the labels from the last record seen for it. The
        // margins and fees that add() also gathers are not shown in this report.
        for (const auto &[code, entry] : products)
            lines.push_back({{"code", code},
                             {"label1", fieldText(*entry.first, "label1")},
                             {"label2", fieldText(*entry.first, "label2")},
                             {"box", roundedAmount(entry.second.box)},
                             {"unit", roundedAmount(entry.second.unit)},
                             {"weight", roundedAmount(entry.second.weight)},
                             {"amountExcludingTax", roundedAmount(entry.second.amount)}});
        entries.push_back({{"productCategoryId", categoryId < 0 ? json() : json(categoryId)},
                           {"productCategoryCode", fieldText(category, "code")},
                           {"productCategoryName", fieldText(category, "name")},
                           {"lines", lines}});
    }
    return {{"productCategories", entries}};
}

} // namespace

// Binds each report to its path, under the "statistics" need. The two histories are Post routes
// because they take their parameters from a JSON body, and readOnly marks them as reads all the
// same. Each also names the kind of record its readers work with, "sale" or "arrival".
Domain statisticsDomain()
{
    Domain domain{
        "Stat",
        {},
        readsNeed("statistics",
                  {customRoute(Verb::Get, "/Stat/Product/Palmares", productRanking),
                   customRoute(Verb::Get, "/Stat/ThirdParty/Palmares", thirdPartyRanking),
                   customRoute(Verb::Get, "/Stat/Customer/SellsByFamilies", salesByCustomerFamily),
                   customRoute(Verb::Get, "/Stat/Product/SellsByFamilies", salesByProductCategory),
                   customRoute(Verb::Get, "/Stat/ThirdParty/ComparativeNN1", statistics::yearOnYear),
                   customRoute(Verb::Get, "/Stat/ThirdParty/Fidelity", statistics::fidelityByWeek),
                   // A product's history lists the lines of its sales and of its arrivals.
                   readableWith(readOnly(customRoute(Verb::Post,
                                                     "/Stat/Product/History/Sale",
                                                     statistics::saleHistory)),
                                "sale",
                                {"statistics"}),
                   // Purchase prices: the arrivals' readers' alone.
                   readableWith(readOnly(customRoute(Verb::Post,
                                                     "/Stat/Product/History/Arrival",
                                                     statistics::arrivalHistory)),
                                "arrival")})};
    return domain;
}

} // namespace zavo::server
