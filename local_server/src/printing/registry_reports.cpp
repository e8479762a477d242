// The excise registries of one month: entries (goods received), exits
// (goods delivered) and both movements together.
#include "domains/arrivals_records.h"
#include "domains/drm.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "printing/reports.h"
#include "server_state.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace zavo::server::printing {

using namespace report_values;

namespace {

// Year and month are zero-padded, as in "2025-03", because registryLines compares this text with
// the first seven characters of a delivery day. It also ends the report's file name.
std::string monthKey(const RegistryPeriod &period)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", period.year, period.month);
    return text;
}

// The tax the registry is drawn up for, named by its code.
json registryTax(ServerState &state, const std::string &code)
{
    // The first tax with this code is used. An unknown code raises an error instead of giving an
    // empty registry, which would read as a month without movement.
    for (const json &tax : state.store.all("Tax"))
        if (textOf(memberOf(tax, "code")) == code)
            return tax;
    throw recordNotFound("Tax " + code);
}

// The goods of a tax: the products whose tax profile holds one of its
// product regimes.
std::set<long long> productsOfTax(ServerState &state, const json &tax)
{
    // First of three steps from the tax to its goods: the regimes that belong to this tax. A tax
    // without regimes leaves each later set empty, and the registry then has no line.
    std::set<long long> regimes;
    for (const json &regime : state.store.all("TaxProductAppliance"))
        if (memberOf(regime, "taxId") == memberOf(tax, "id"))
            regimes.insert(memberOf(regime, "id").get<long long>());
    // Second step: a profile is kept as soon as one of its entries is among those regimes. The
    // sets absorb repeats, so a profile that names several of them is held once.
    std::set<long long> profiles;
    for (const json &profile : state.store.all("TaxProductProfile"))
        for (const json &entry : memberOf(profile, "appliances"))
            if (memberOf(entry, "id").is_number_integer()
                && regimes.count(memberOf(entry, "id").get<long long>()))
                profiles.insert(memberOf(profile, "id").get<long long>());
    // Last step: the products that point to a kept profile. A product without a profile belongs to
    // no registry.
    std::set<long long> products;
    for (const json &product : state.store.all("Product")) {
        const json &profile = memberOf(product, "taxProfileId");
        if (profile.is_number_integer() && profiles.count(profile.get<long long>()))
            products.insert(memberOf(product, "id").get<long long>());
    }
    return products;
}

// Hectolitres to the five decimals the declaration keeps.
std::string hectolitreText(double value, const Wording &w)
{
    return decimalText(roundTo(value, 5), 5, w);
}

ReportCell hectolitreCell(double value, const Wording &w)
{
    // The number kept beside the text is rounded to the same five decimals, so both say the same.
    // Adding 0.0 turns a negative zero into a plain one, as decimalText does for the text.
    ReportCell cell{hectolitreText(value, w), true, roundTo(value, 5) + 0.0};
    cell.decimals = 5;
    return cell;
}

// A line as the registry prints it: its goods, and their hectolitres as the
// excise declaration counts them (of product, and of pure alcohol).
struct RegistryLine
{
    std::string day, document, partner, code, label;
    double box = 0, unit = 0, weight = 0, hectolitres = 0, pureAlcohol = 0;

    // Adds the quantities only. Day, document, partner, code and label stay as they are, so
    // whoever builds a sum sets the texts it needs.
    void add(const RegistryLine &other)
    {
        box += other.box;
        unit += other.unit;
        weight += other.weight;
        hectolitres += other.hectolitres;
        pureAlcohol += other.pureAlcohol;
    }
};

// Collects the month's lines for the goods of the period's tax, from the two collections named by
// `headers` and `lines`. `partnerKey` is the prefix partnerName expects, "supplier" or "customer".
// The reports call registryHead first, so the month has been checked by the time it is used here.
std::vector<RegistryLine> registryLines(ServerState &state,
                                        const RegistryPeriod &period,
                                        const char *headers,
                                        const char *lines,
                                        const char *partnerKey,
                                        bool withOrders)
{
    const std::set<long long> goods = productsOfTax(state, registryTax(state, period.taxCode));
    const std::string month = monthKey(period);
    // Both maps are built once before the loop, so each line finds its document and product by id
    // without another pass over the store.
    const std::map<long long, json> documents = recordsById(state, headers);
    const std::map<long long, json> products = recordsById(state, "Product");
    std::vector<RegistryLine> found;
    for (const auto &line : state.store.all(lines)) {
        const json &headerId = memberOf(line, "headerId");
        const json &productId = memberOf(line, "productId");
        // The test on the goods comes before the document is looked up, so lines of other products
        // are dropped early. A line whose document is not in the map is dropped below.
        if (!headerId.is_number_integer() || !productId.is_number_integer()
            || !goods.count(productId.get<long long>()))
            continue;
        const auto header = documents.find(headerId.get<long long>());
        if (header == documents.end())
            continue;
        const json &document = header->second;
        const std::string status = textOf(memberOf(document, "status"));
        // Status C, V or F counts as a movement. P counts only when the caller asks for it, which
        // the exits registry does through `includeConfirmedOrders`.
        const bool moved = status == "C" || status == "V" || status == "F"
                           || (withOrders && status == "P");
        // A return counts its goods back, a price credited none.
        const double sense = drm::exciseSense(document);
        // The month is that of the delivery day, not of the document's own date: a delivery on
        // 2025-03-31 belongs to "2025-03" whenever its document was drawn up.
        if (!moved || sense == 0 || dayOf(memberOf(document, "deliveryDate")).substr(0, 7) != month)
            continue;
        // `goods` holds only ids read from Product records, which is what lets at() count on
        // finding the product here.
        const json &product = products.at(productId.get<long long>());
        // The values follow the order in which RegistryLine declares its members, so a member
        // added or moved there must be matched here. The sense multiplies all five quantities:
        // with a sense of -1, 3 boxes count as -3 and lower the totals.
        found.push_back(
            {dayOf(memberOf(document, "deliveryDate")),
             textOf(memberOf(document, "header")),
             partnerName(document, partnerKey),
             textOf(memberOf(line, "productCode")),
             textOf(memberOf(line, "label1")),
             sense * numberOf(memberOf(line, "box")),
             sense * numberOf(memberOf(line, "unit")),
             sense * numberOf(memberOf(line, "weight")),
             sense * drm::lineHectolitres(product, line, false),
             sense * drm::lineHectolitres(product, line, true)});
    }
    // The store's order is not relied on. Days written year first sort by date as plain text;
    // within a day the lines of one document stay together, ordered by product code.
    std::sort(found.begin(), found.end(), [](const RegistryLine &a, const RegistryLine &b) {
        return std::tie(a.day, a.document, a.code) < std::tie(b.day, b.document, b.code);
    });
    return found;
}

// Lays the same lines out in one of two shapes: one row per product code with its sums, or one row
// per line with its date, document and partner. Both end with the same five quantity columns, and
// `partnerTitle` matters only in the second.
ReportSection registrySection(const std::string &heading,
                              const std::vector<RegistryLine> &lines,
                              bool groupByArticle,
                              const std::string &partnerTitle,
                              const Wording &w)
{
    ReportSection section;
    section.heading = heading;
    // These columns and the cells goodsCells appends must keep the same order and number, or
    // figures would stand under the wrong title.
    const std::vector<TableColumn> goods{{w("Boxes", "Colis"), 0.8, Align::Right},
                                          {w("Units", "Pièces"), 0.8, Align::Right},
                                          {w("Weight", "Poids"), 0.9, Align::Right},
                                          {w("Volume (hl)", "Volume (hl)"), 1, Align::Right},
                                          {w("Pure alc. (hl)", "Alcool pur (hl)"), 1, Align::Right}};
    // Takes the leading text cells by value, appends the five quantities and hands the full row
    // back, so both shapes format their figures alike.
    const auto goodsCells = [&w](std::vector<ReportCell> cells, const RegistryLine &line) {
        for (double value : {line.box, line.unit, line.weight})
            cells.push_back(quantityCell(value, w));
        for (double value : {line.hectolitres, line.pureAlcohol})
            cells.push_back(hectolitreCell(value, w));
        return cells;
    };
    if (groupByArticle) {
        section.columns = {{w("Product", "Article"), 1.1}, {w("Label", "Désignation"), 3}};
        section.columns.insert(section.columns.end(), goods.begin(), goods.end());
        // Keyed by the code printed on the line, not the product's id, so lines sharing a code
        // merge and the rows come out in code order. Lines of 3 and -1 boxes give one row of 2,
        // and the label shown is that of the last line added.
        std::map<std::string, RegistryLine> byArticle;
        for (const auto &line : lines) {
            RegistryLine &sum = byArticle[line.code];
            sum.code = line.code;
            sum.label = line.label;
            sum.add(line);
        }
        for (const auto &[code, sum] : byArticle)
            section.rows.push_back(goodsCells({textCell(code), textCell(sum.label)}, sum));
        return section;
    }
    section.columns = {{w("Date", "Date"), 1},
                       {w("Document", "Document"), 1.2},
                       {partnerTitle, 2.2},
                       {w("Product", "Article"), 1},
                       {w("Label", "Désignation"), 2.2}};
    section.columns.insert(section.columns.end(), goods.begin(), goods.end());
    // The rows keep the order registryLines sorted them in.
    for (const auto &line : lines)
        section.rows.push_back(goodsCells({dateCell(json(line.day)),
                                           textCell(line.document),
                                           textCell(line.partner),
                                           textCell(line.code),
                                           textCell(line.label)},
                                          line));
    return section;
}

Report registryHead(ServerState &state,
                    const RegistryPeriod &period,
                    const std::string &title,
                    const std::string &stem,
                    const Wording &w)
{
    // Checked before the store is read, so a wrong month is reported ahead of an unknown tax. The
    // bounds also keep the year to four digits, which the "2025-03" comparison depends on.
    if (period.month < 1 || period.month > 12 || period.year < 1900 || period.year > 9999)
        throw invalidRequest("year and month name no month");
    // registryLines looks the tax up again for its goods; here it serves for the name printed
    // among the facts, and an unknown code stops the report at this point.
    const json tax = registryTax(state, period.taxCode);
    Report report;
    report.title = title;
    report.fileStem = stem + "_" + monthKey(period);
    report.landscape = true;
    report.emptyText = w("No movement in the month.", "Aucun mouvement dans le mois.");
    char month[16];
    // Month first for the reader, as in "03/2025", unlike the year-first form used in the file
    // name.
    std::snprintf(month, sizeof month, "%02d/%04d", period.month, period.year);
    report.facts = {{w("Month", "Mois"), month},
                    {w("Excise tax", "Droit d'accise"),
                     codeAndName(period.taxCode, textOf(memberOf(tax, "name")))}};
    return report;
}

// Starts from a line of zeros, so a month without movement gives zero totals rather than an error.
RegistryLine sumOf(const std::vector<RegistryLine> &lines)
{
    RegistryLine sum;
    for (const auto &line : lines)
        sum.add(line);
    return sum;
}

// The weight, then the hectolitres the declaration counts, of `lines`.
std::vector<ReportTotal> registryTotals(const std::vector<RegistryLine> &lines,
                                        const std::string &weightTitle,
                                        const std::string &volumeTitle,
                                        const std::string &alcoholTitle,
                                        const Wording &w)
{
    // The lines are summed as registryLines kept them, and rounding comes only when the cell is
    // made. Two lines holding 0.000004 hl would each print 0.00000, while their total prints
    // 0.00001.
    const RegistryLine sum = sumOf(lines);
    return {{weightTitle, withUnit(quantityCell(sum.weight, w), "kg")},
            {volumeTitle, withUnit(hectolitreCell(sum.hectolitres, w), "hl")},
            {alcoholTitle, withUnit(hectolitreCell(sum.pureAlcohol, w), "hl AP")}};
}

} // namespace

Report entryRegistryReport(ServerState &state, const RegistryPeriod &period, const Wording &w)
{
    // The head comes first because it refuses a bad month or an unknown tax before any line is
    // gathered.
    Report report = registryHead(state, period,
                                 w("Entries registry", "Registre des entrées"),
                                 "registre_entrees",
                                 w);
    // The last argument is false, so an arrival with status P never enters the registry, whatever
    // the period asks for.
    const auto lines
        = registryLines(state, period, arrivals::kHeaders, arrivals::kLines, "supplier", false);
    report.sections.push_back(
        registrySection({}, lines, period.groupByArticle, w("Supplier", "Fournisseur"), w));
    // Totals are taken from the lines and not from the section's rows, so they are the same
    // whether or not the report is grouped by article.
    report.totals = registryTotals(lines, w("Weight in", "Poids entré"), w("Volume in", "Volume entré"),
                                   w("Pure alcohol in", "Alcool pur entré"), w);
    return report;
}

Report exitRegistryReport(ServerState &state, const RegistryPeriod &period, const Wording &w)
{
    Report report
        = registryHead(state, period, w("Exits registry", "Registre des sorties"), "registre_sorties", w);
    // The one registry where the period can let documents with status P in; with that option on,
    // its totals can exceed the exits shown by the movements registry for the same month.
    const auto lines = registryLines(state,
                                     period,
                                     sales::kHeaders,
                                     sales::kLines,
                                     "customer",
                                     period.includeConfirmedOrders);
    report.sections.push_back(
        registrySection({}, lines, period.groupByArticle, w("Customer", "Client"), w));
    report.totals = registryTotals(lines, w("Weight out", "Poids sorti"), w("Volume out", "Volume sorti"),
                                   w("Pure alcohol out", "Alcool pur sorti"), w);
    return report;
}

Report movementRegistryReport(ServerState &state, const RegistryPeriod &period, const Wording &w)
{
    Report report = registryHead(state, period,
                                 w("Movements registry", "Registre des mouvements"),
                                 "registre_mouvements",
                                 w);
    // Entries and exits are gathered separately because each has its own collections and partner
    // key. Neither the grouping nor the confirmed orders option of the period is used in this
    // report.
    const auto in
        = registryLines(state, period, arrivals::kHeaders, arrivals::kLines, "supplier", false);
    const auto out = registryLines(state, period, sales::kHeaders, sales::kLines, "customer", false);
    report.sections.push_back(
        registrySection(w("Entries", "Entrées"), in, false, w("Supplier", "Fournisseur"), w));
    report.sections.push_back(
        registrySection(w("Exits", "Sorties"), out, false, w("Customer", "Client"), w));
    report.totals = registryTotals(in, w("Weight in", "Poids entré"), w("Volume in", "Volume entré"),
                                   w("Pure alcohol in", "Alcool pur entré"), w);
    // The totals of the exits follow those of the entries, so the two balances below come after
    // the figures they are drawn from.
    for (const ReportTotal &row : registryTotals(out, w("Weight out", "Poids sorti"),
                                              w("Volume out", "Volume sorti"),
                                              w("Pure alcohol out", "Alcool pur sorti"), w))
        report.totals.push_back(row);
    // The balance covers this month's movements only, with no opening stock: 500 kg in and 320 kg
    // out give 180 kg, and a month with more exits than entries gives a negative figure. The
    // subtraction is done on unrounded sums, and the result is rounded once for printing.
    const RegistryLine held = sumOf(in), gone = sumOf(out);
    report.totals.push_back({w("Balance", "Solde"), withUnit(quantityCell(held.weight - gone.weight, w), "kg")});
    report.totals.push_back({w("Balance in volume", "Solde en volume"),
                             withUnit(hectolitreCell(held.hectolitres - gone.hectolitres, w), "hl"),
                             true});
    return report;
}

} // namespace zavo::server::printing
