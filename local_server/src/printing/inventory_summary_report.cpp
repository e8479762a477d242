// The summary of one stock-take, read from its own lines and count entries:
// the standard edition (counted quantities, optionally each entry and the
// theoretical stock), the gaps (counted minus theoretical, optionally
// valued) and the valued inventory (the counted lines at their lot's buy
// price). Lines are chosen by location, aisle, category, family,
// sub-family, product and supplier, by whether they were counted and by the
// sign of their gap.
#include "domains/document_json.h"
#include "domains/inventory_records.h"
#include "domains/product_units.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "printing/reports.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace zavo::server::printing {

using namespace report_values;

namespace {

// The filter once checked and completed by summaryChoiceOf. The reader uses it to choose lines and
// the section builders use it to choose columns, so neither has to look at the request body again.
struct SummaryChoice
{
    long long inventoryId = 0;
    std::string edition;  // STANDARD, GAP, VALUED
    std::string entry;    // ALL, ENTERED, NOT_ENTERED
    std::string quantity; // ALL, POSITIVE, NEGATIVE, ZERO, NON_ZERO
    bool movementDetail = false;
    bool showTheoreticalStock = false;
    bool showAmounts = false;
    // Unset means no restriction; a set value must equal the line's product, or the supplier found
    // for the line.
    std::optional<long long> productId;
    std::optional<long long> supplierId;
    // Holds a key only when the request gave at least one id for it, so an empty list in the body
    // filters nothing.
    std::map<std::string, std::set<long long>> ids; // by filter key
};

// The first code listed doubles as the default when the body leaves the key empty, so the order of
// the list matters and it must hold at least one code. The comparison is exact, case included:
// "gap" is refused where "GAP" is accepted.
std::string oneOfCodes(const json &filter, const char *key, std::initializer_list<const char *> codes)
{
    const std::string value = bodyText(filter, key);
    if (value.empty())
        return *codes.begin();
    for (const char *code : codes)
        if (value == code)
            return value;
    throw invalidRequest(std::string(key) + " is not one of its codes");
}

SummaryChoice summaryChoiceOf(const json &filter)
{
    if (!filter.is_object())
        throw invalidRequest("the body must be the summary's filter");
    SummaryChoice choice;
    const auto inventoryId = bodyInteger(filter, "inventoryId");
    if (!inventoryId)
        throw invalidRequest("inventoryId names the inventory to summarise");
    choice.inventoryId = *inventoryId;
    choice.edition = oneOfCodes(filter, "edition", {"STANDARD", "GAP", "VALUED"});
    choice.entry = oneOfCodes(filter, "entry", {"ALL", "ENTERED", "NOT_ENTERED"});
    choice.quantity = oneOfCodes(filter, "quantity", {"ALL", "POSITIVE", "NEGATIVE", "ZERO", "NON_ZERO"});
    // The valued edition lists what was counted, whatever the gap.
    if (choice.edition == "VALUED") {
        // Overrides entry and quantity after both were checked above, so a wrong code is still
        // refused in the valued edition although its value would not be used.
        choice.entry = "ENTERED";
        choice.quantity = "ALL";
    }
    // Each flag counts only in the edition that can show it. With edition GAP and movementDetail
    // true in the body, movementDetail stays false, so later code can test the flag alone without
    // testing the edition again.
    choice.movementDetail = choice.edition == "STANDARD" && bodyFlag(filter, "movementDetail");
    choice.showTheoreticalStock = choice.edition == "STANDARD" && bodyFlag(filter, "showTheoreticalStock");
    choice.showAmounts = choice.edition == "GAP" && bodyFlag(filter, "showAmounts");
    choice.productId = bodyInteger(filter, "productId");
    choice.supplierId = bodyInteger(filter, "supplierId");
    for (const char *key : {"locationIds", "aisleIds", "categoryIds", "familyIds", "subFamilyIds"}) {
        const json &ids = memberOf(filter, key);
        // A missing or null list is accepted and leaves the key unfiltered; another type, such as
        // a single number, is refused.
        if (!ids.is_null() && !ids.is_array())
            throw invalidRequest(std::string(key) + " needs a list");
        // The conditional yields a temporary array that the loop keeps alive until it ends; for a
        // null list it is empty and the body never runs.
        for (const auto &id : ids.is_array() ? ids : json::array()) {
            if (!id.is_number_integer())
                throw invalidRequest(std::string(key) + " needs whole numbers");
            // Going into a set, an id given twice counts once. The key itself comes into being
            // with its first id.
            choice.ids[key].insert(id.get<long long>());
        }
    }
    return choice;
}

// The quantity a line is counted in: that of its buy unit's base.
const char *countedMeasure(const json &line)
{
    const std::string base = textOf(memberOf(line, "buyUnitBase"));
    if (base == "B")
        return "Box";
    if (base == "U")
        return "Unit";
    if (base == "V")
        return "Volume";
    // Weight is also the fallback for a line whose base is missing or is none of the three letters
    // above.
    return "Weight";
}

// Lowers the first letter of the measure to get the field of the counted quantity: "Box" becomes
// "box". It must go through the same countedMeasure as theoreticalOf, or the gap would subtract
// different measures.
double countedOf(const json &line)
{
    std::string key = countedMeasure(line);
    key[0] = static_cast<char>(std::tolower(key[0]));
    return numberOf(memberOf(line, key.c_str()));
}

// Here the capital is kept, as the measure follows a prefix: "theoretical" and "Box" give
// "theoreticalBox".
double theoreticalOf(const json &line)
{
    return numberOf(memberOf(line, (std::string("theoretical") + countedMeasure(line)).c_str()));
}

// One line of the stock-take with all that the sections print about it, gathered once by
// SummaryReader so that the sections never go back to the store.
struct SummaryLine
{
    json line;
    // An empty object when the line has no known lot, so its fields can still be asked for.
    json lot;
    // The count entries made for this line; an empty list is what marks the line as not entered.
    std::vector<json> movements;
    double buyPrice = 0; // per the measure the line is counted in
    // Counted minus theoretical in the line's own measure: 8 boxes counted against 10 expected
    // give -2. It is worked out on each call from the line, not stored.
    double gap() const { return countedOf(line) - theoreticalOf(line); }
    double price() const { return buyPrice; }
};

// The lot's buy price, kept per the unit the lot was bought in; for goods
// kept without lots (or a lot bought for nothing), the product's weighted
// average stock price, kept per its buying unit; either brought to the
// measure the line is counted in (a lot bought by the box counted by the kg).
double buyPriceOf(ServerState &state, const json &line, const json &lot, const json &product)
{
    std::string base = countedMeasure(line);
    // Cuts the measure to its first letter, which is the base code the price conversions take:
    // "Weight" becomes "W", "Box" becomes "B".
    base.resize(1);
    const double lotPrice = numberOf(memberOf(lot, "priceExcludingVat"));
    if (!product.is_object())
        return lotPrice;
    // Only a positive lot price is used; zero falls through to the product's weighted average at
    // the end.
    if (lotPrice > 0) {
        // The unit the lot was bought in is read from the lot itself, since the product's buying
        // unit may differ from it. Only a lot that does not say falls back on the product's. The
        // result must be per the line's measure because the sections multiply it by countedOf.
        const std::string bought = textOf(
            memberOf(memberOf(lot, "lotExtension"), "defaultBuyUnitBase"));
        return pricePerOtherBase(product,
                                 lotPrice,
                                 bought.empty() ? buyUnitBase(state, product) : bought,
                                 base);
    }
    return pricePerBase(state, product, numberOf(memberOf(product, "weightedAverageStockPrice")), base);
}

// Does all its reading, choosing and sorting in the constructor; afterwards it only hands out the
// finished lines. It keeps a reference to the choice, not a copy, so the choice must outlive it.
class SummaryReader
{
public:
    SummaryReader(ServerState &state, const SummaryChoice &choice)
        : m_choice(choice)
        , m_products(recordsById(state, "Product"))
        , m_lots(recordsById(state, stock::kLots))
    {
        // The entries are grouped by the line they belong to before the lines are read, because
        // each line picks up its entries as it is built. In the other order every line would look
        // not entered.
        for (const json &movement : state.store.findBy(inventories::kMovements, "inventoryId", choice.inventoryId, "id"))
            m_movements[static_cast<long long>(numberOf(memberOf(movement, "detailId")))].push_back(
                movement);
        for (const json &line : state.store.findBy(inventories::kDetails, "inventoryId", choice.inventoryId, "id")) {
            const json &lot = recordOf(m_lots, memberOf(line, "lotId"));
            // Looking up a line without entries in the map adds an empty list for it, which is the
            // value wanted here. The price is worked out before the filter, so it is computed for
            // refused lines too.
            SummaryLine read{line,
                             lot,
                             m_movements[integerOf(line)],
                             buyPriceOf(state, line, lot, recordOf(m_products, memberOf(line, "productId")))};
            if (chosen(read))
                m_lines.push_back(std::move(read));
        }
        // Sorted once the filter has run, by product code and then by the code of the lot record,
        // as text. The sections print the lines in this order.
        std::sort(m_lines.begin(), m_lines.end(), [](const SummaryLine &a, const SummaryLine &b) {
            return std::make_tuple(textOf(memberOf(a.line, "productCode")),
                                   textOf(memberOf(a.lot, "lotCode")))
                   < std::make_tuple(textOf(memberOf(b.line, "productCode")),
                                     textOf(memberOf(b.lot, "lotCode")));
        });
    }

    const std::vector<SummaryLine> &lines() const { return m_lines; }

private:
    // Ids go through the same number conversion as the detailId used as key above, so both sides
    // of the lookup agree.
    static long long integerOf(const json &record)
    {
        return static_cast<long long>(numberOf(memberOf(record, "id")));
    }
    // Returns a reference in every case; the shared static empty object stands for a record that
    // is not found, so callers can read fields from the result without a test. Being static, it
    // stays valid after the call.
    static const json &recordOf(const std::map<long long, json> &records, const json &id)
    {
        static const json none = json::object();
        const auto found = id.is_number_integer() ? records.find(id.get<long long>()) : records.end();
        return found == records.end() ? none : found->second;
    }
    // No list means no restriction. Once there is one, an id that is missing or not a whole number
    // is refused: with aisles 3 and 7 asked for, a product without an aisle is left out.
    bool inList(const char *key, const json &id) const
    {
        const auto list = m_choice.ids.find(key);
        return list == m_choice.ids.end() || list->second.empty()
               || (id.is_number_integer() && list->second.contains(id.get<long long>()));
    }
    bool chosen(const SummaryLine &read) const
    {
        const json &line = read.line;
        const json &product = recordOf(m_products, memberOf(line, "productId"));
        // A lot that carries the supplierId key decides the supplier; the product's default
        // supplier is used only when the key is absent.
        const json supplier = read.lot.contains("supplierId")
                                  ? memberOf(read.lot, "supplierId")
                                  : memberOf(product, "defaultSupplierId");
        // Each criterion given must hold. Location and aisle come from the product record, while
        // category, family and sub-family come from the line itself.
        if ((m_choice.productId && memberOf(line, "productId") != *m_choice.productId)
            || (m_choice.supplierId && supplier != *m_choice.supplierId)
            || !inList("locationIds", memberOf(product, "defaultLocationId"))
            || !inList("aisleIds", memberOf(product, "defaultAisleId"))
            || !inList("categoryIds", memberOf(line, "categoryId"))
            || !inList("familyIds", memberOf(line, "familyId"))
            || !inList("subFamilyIds", memberOf(line, "subFamilyId")))
            return false;
        // Being entered depends on the entries, not on the quantity, so a line with an entry of
        // zero counts as entered.
        const bool entered = !read.movements.empty();
        if ((m_choice.entry == "ENTERED" && !entered) || (m_choice.entry == "NOT_ENTERED" && entered))
            return false;
        const double gap = read.gap();
        const std::string &q = m_choice.quantity;
        // Lists the cases that refuse a line, so ALL passes without a test of its own. A gap of -2
        // passes NEGATIVE and NON_ZERO and is refused by POSITIVE and ZERO.
        return !((q == "POSITIVE" && gap <= 0) || (q == "NEGATIVE" && gap >= 0) || (q == "ZERO" && gap != 0)
                 || (q == "NON_ZERO" && gap == 0));
    }

    const SummaryChoice &m_choice;
    std::map<long long, json> m_products;
    std::map<long long, json> m_lots;
    std::map<long long, std::vector<json>> m_movements;
    std::vector<SummaryLine> m_lines;
};

// Fills the product, label and lot columns that open all three sections, so those must stay the
// first three headings.
std::vector<ReportCell> identityCells(const SummaryLine &read)
{
    return {textCell(textOf(memberOf(read.line, "productCode"))),
            textCell(textOf(memberOf(read.line, "label1"))),
            textCell(textOf(memberOf(read.lot, "lotCode")))};
}

// Adds three cells, boxes, units and weight in that order, whatever measure the line is counted
// in. Without a prefix the field is "box"; with "theoretical", the letter at index 11 is raised to
// give "theoreticalBox".
void addMeasures(std::vector<ReportCell> &cells, const json &record, const std::string &prefix, const Wording &w)
{
    for (const char *measure : {"box", "unit", "weight"}) {
        std::string key = prefix.empty() ? measure : prefix + measure;
        if (!prefix.empty())
            key[prefix.size()] = static_cast<char>(std::toupper(key[prefix.size()]));
        cells.push_back(quantityCell(numberOf(memberOf(record, key.c_str())), w));
    }
}

// One row per line, followed by one row per count entry when the detail is asked for. The optional
// theoretical columns sit between the lot and the counted quantities, so headings, line rows and
// entry rows must each add them at that point.
ReportSection standardSection(const SummaryReader &reader, const SummaryChoice &choice, const Wording &w)
{
    ReportSection section;
    section.columns = {{w("Product", "Article"), 1.1}, {w("Label", "Désignation"), 2.6}, {w("Lot", "Lot"), 1.3}};
    if (choice.showTheoreticalStock)
        for (const auto &[english, french] : {std::pair{"Theor. boxes", "Colis théo."},
                                              std::pair{"Theor. units", "Pièces théo."},
                                              std::pair{"Theor. weight", "Poids théo."}})
            section.columns.push_back({w(english, french), 0.9, Align::Right});
    for (const auto &[english, french] : {std::pair{"Counted boxes", "Colis comptés"},
                                          std::pair{"Counted units", "Pièces comptées"},
                                          std::pair{"Counted weight", "Poids compté"}})
        section.columns.push_back({w(english, french), 0.9, Align::Right});
    for (const SummaryLine &read : reader.lines()) {
        std::vector<ReportCell> cells = identityCells(read);
        if (choice.showTheoreticalStock)
            addMeasures(cells, read.line, "theoretical", w);
        addMeasures(cells, read.line, "", w);
        section.rows.push_back(std::move(cells));
        if (!choice.movementDetail)
            continue;
        for (const json &movement : read.movements) {
            std::vector<ReportCell> entry{textCell(""),
                                          textCell("  " + w("Entry of ", "Saisie du ")
                                                   + dateText(memberOf(movement, "entryDate"))),
                                          textCell("")};
            // An entry has no theoretical stock; three blanks keep its quantities under the
            // counted headings.
            if (choice.showTheoreticalStock)
                for (int i = 0; i < 3; ++i)
                    entry.push_back(textCell(""));
            addMeasures(entry, movement, "", w);
            section.rows.push_back(std::move(entry));
        }
    }
    return section;
}

// Unlike the standard section, this prints a single quantity per line, in the measure the line is
// counted in. The sum goes into value, which the caller starts at zero and which stays untouched
// when amounts are not shown.
ReportSection gapSection(const SummaryReader &reader, const SummaryChoice &choice, const Wording &w, double &value)
{
    ReportSection section;
    section.columns = {{w("Product", "Article"), 1.1},
                       {w("Label", "Désignation"), 2.6},
                       {w("Lot", "Lot"), 1.3},
                       {w("Theoretical", "Théorique"), 0.9, Align::Right},
                       {w("Counted", "Compté"), 0.9, Align::Right},
                       {w("Gap", "Écart"), 0.9, Align::Right}};
    if (choice.showAmounts)
        section.columns.push_back({w("Gap value", "Valeur écart"), 1.0, Align::Right});
    for (const SummaryLine &read : reader.lines()) {
        std::vector<ReportCell> cells = identityCells(read);
        cells.push_back(quantityCell(theoreticalOf(read.line), w));
        cells.push_back(quantityCell(countedOf(read.line), w));
        cells.push_back(quantityCell(read.gap(), w));
        if (choice.showAmounts) {
            // Each line's value to the cent, and the total the sum of those.
            const double gapValue = round2(read.gap() * read.price());
            cells.push_back(amountCell(gapValue, w));
            value += gapValue;
        }
        section.rows.push_back(std::move(cells));
    }
    return section;
}

// Multiplies the counted quantity by the price in the same measure. Each product is rounded before
// it is added, so the total matches the printed column: three lines worth 1.004 print 1.00 each
// and total 3.00, where adding first would give 3.01.
ReportSection valuedSection(const SummaryReader &reader, const Wording &w, double &value)
{
    ReportSection section;
    section.columns = {{w("Product", "Article"), 1.1},
                       {w("Label", "Désignation"), 2.6},
                       {w("Lot", "Lot"), 1.3},
                       {w("Counted", "Compté"), 0.9, Align::Right},
                       {w("Buy price", "Prix d'achat"), 0.9, Align::Right},
                       {w("Value", "Valeur"), 1.0, Align::Right}};
    for (const SummaryLine &read : reader.lines()) {
        std::vector<ReportCell> cells = identityCells(read);
        cells.push_back(quantityCell(countedOf(read.line), w));
        cells.push_back(amountCell(read.price(), w));
        const double lineValue = round2(countedOf(read.line) * read.price());
        cells.push_back(amountCell(lineValue, w));
        value += lineValue;
        section.rows.push_back(std::move(cells));
    }
    return section;
}

} // namespace

Report inventorySummaryReport(ServerState &state, const json &filter, const Wording &w)
{
    // The filter is checked before the store is read, and the header is looked up before the
    // lines, so a bad request or an unknown inventory fails early. This object must stay in scope
    // as long as the reader below.
    const SummaryChoice choice = summaryChoiceOf(filter);
    const auto header = state.store.find(inventories::kHeaders, choice.inventoryId);
    if (!header)
        throw recordNotFound("inventory " + std::to_string(choice.inventoryId));
    const SummaryReader reader(state, choice);
    Report report;
    report.title = w("Inventory summary", "Synthèse d'inventaire");
    report.fileStem = "synthese_inventaire_" + textOf(memberOf(*header, "header"));
    report.emptyText = w("No line of the inventory matches the filter.",
                         "Aucune ligne de l'inventaire ne répond au filtre.");
    const std::string edition = choice.edition == "GAP"      ? w("Inventory gaps", "Écarts d'inventaire")
                                : choice.edition == "VALUED" ? w("Valued inventory", "Inventaire valorisé")
                                                             : std::string("Standard");
    report.facts = {{w("Inventory", "Inventaire"), textOf(memberOf(*header, "header"))},
                    {w("Date", "Date"), dateText(memberOf(*header, "date"))},
                    {w("Edition", "Édition"), edition}};
    double value = 0;
    if (choice.edition == "GAP")
        report.sections.push_back(gapSection(reader, choice, w, value));
    else if (choice.edition == "VALUED")
        report.sections.push_back(valuedSection(reader, w, value));
    else
        report.sections.push_back(standardSection(reader, choice, w));
    // Counts the chosen lines rather than the section's rows, which in the standard edition may
    // also hold count entries. Two lines with three entries each still total 2.
    report.totals.push_back({w("Lines", "Lignes"), countCell(static_cast<long long>(reader.lines().size()))});
    // Only the sections that add to value get an amount total; a gap edition without amounts ends
    // with the line count alone.
    if (choice.edition == "VALUED" || choice.showAmounts)
        report.totals.push_back({choice.edition == "VALUED" ? w("Inventory value", "Valeur de l'inventaire")
                                                            : w("Gap value", "Valeur des écarts"),
                                 withUnit(amountCell(value, w), "EUR"),
                                 true});
    return report;
}

} // namespace zavo::server::printing
