// Stock status, material balance, lot traceability and warehouse route,
// read from the lots and their stock rows.
#include "domains/document_json.h"
#include "domains/sales_records.h"
#include "domains/stock_flows.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "printing/reports.h"
#include "server_state.h"

#include <algorithm>
#include <map>
#include <set>

namespace zavo::server::printing {

using namespace report_values;

namespace {

// Builds four printable reports from stored stock data: stock status, material balance, lot
// traceability and a warehouse's preparation route. The first three load products, warehouses and
// lots into a StockContext once, then walk stock rows, flows or lots and resolve ids against it,
// while the route report reads a single warehouse. Rows become cells in sections, and cells match
// their section's columns by position alone, so a column and its cell must be added together.
// Labels go through the wording object, which takes an English and a French text.
struct StockContext
{
    std::map<long long, json> products;
    std::map<long long, json> warehouses;
    std::map<long long, json> lots;

    explicit StockContext(ServerState &state)
    {
        products = recordsById(state, "Product");
        warehouses = recordsById(state, stock::kWarehouses);
        lots = recordsById(state, stock::kLots);
    }

    // Returns a reference, so the result lives no longer than the context or, for a miss, the
    // shared empty object. A null or non-integer id and an unknown id both give that empty object,
    // which lets callers read members of a missing product or warehouse without testing for it
    // first.
    const json &find(const std::map<long long, json> &records, const json &id) const
    {
        // Static because the function returns a reference: a local object would be gone by the
        // time the caller read it.
        static const json none = json::object();
        if (!id.is_number_integer())
            return none;
        const auto found = records.find(id.get<long long>());
        return found == records.end() ? none : found->second;
    }
    const json &product(const json &id) const { return find(products, id); }
    const json &warehouse(const json &id) const { return find(warehouses, id); }
    const json &lot(const json &id) const { return find(lots, id); }
};

// The stock rows with what each held: now, or at the end of `date`'s day,
// told back from the moves made after it.
std::vector<json> stockRows(ServerState &state, const std::optional<std::string> &date)
{
    std::vector<json> rows;
    if (!date) {
        rows = state.store.all(stock::kStocks);
    } else {
        // The same day is passed as start and end, since only the quantities held at the end of
        // that day are used here, not the movements within a period.
        const std::string day = dayOf(json(*date));
        for (auto &flows : stock::stockFlows(state, day, day)) {
            // Takes the row out of the flow entry; the quantities read below are separate members
            // of that entry, so they are still intact.
            json row = std::move(flows.row);
            row["totalBox"] = roundTo(flows.boxes, 3);
            row["totalUnit"] = roundTo(flows.units, 3);
            row["totalWeight"] = roundTo(flows.weight, 3);
            // The moves tell no volume: a row is held by what the report prints.
            row["totalVolume"] = 0;
            rows.push_back(std::move(row));
        }
    }
    // Orders by product code, then by lot code within a product. The comparison is on text, so a
    // code "10" comes before "2". The status report keeps this order inside each warehouse
    // section.
    std::sort(rows.begin(), rows.end(), [](const json &a, const json &b) {
        return std::make_tuple(textOf(memberOf(a, "productCode")), textOf(memberOf(a, "lotCode")))
               < std::make_tuple(textOf(memberOf(b, "productCode")), textOf(memberOf(b, "lotCode")));
    });
    return rows;
}

// One non-zero measure is enough, and a negative quantity counts too, so a row at -2 boxes is
// still printed. For a dated report the volume was set to 0 above, which leaves boxes, units and
// weight to decide.
bool hasStock(const json &row)
{
    for (const char *key : {"totalBox", "totalUnit", "totalWeight", "totalVolume"})
        if (numberOf(memberOf(row, key)) != 0)
            return true;
    return false;
}

// Gives the three trailing columns shared by the status and traceability reports. Their order,
// boxes then units then weight, must stay the same as in addQuantities and in the key list of the
// traceability rows, or figures would appear under the wrong title.
std::vector<TableColumn> quantityColumns(const Wording &w)
{
    return {{w("Boxes", "Colis"), 0.8, Align::Right},
            {w("Units", "Pièces"), 0.8, Align::Right},
            {w("Weight", "Poids"), 0.9, Align::Right}};
}

// Appends three cells by joining the prefix to each measure: "total" reads totalBox, totalUnit and
// totalWeight.
void addQuantities(std::vector<ReportCell> &cells,
                   const json &row,
                   const char *prefix,
                   const Wording &w)
{
    for (const char *measure : {"Box", "Unit", "Weight"})
        cells.push_back(
            quantityCell(numberOf(memberOf(row, (std::string(prefix) + measure).c_str())), w));
}

} // namespace

// Groups the non-empty stock rows by warehouse and adds up their weight for the total line.
// Without a date it prints the quantities stored now; with one, those rebuilt for the end of that
// day, and the date is then shown among the facts.
Report stockStatusReport(ServerState &state,
                         const std::optional<std::string> &date,
                         const Wording &w)
{
    const StockContext context(state);
    Report report;
    report.title = w("Stock status", "État du stock");
    report.fileStem = "etat_stock";
    report.emptyText = w("No stock.", "Aucun stock.");
    if (date)
        report.facts.push_back({w("Date", "Date"), dateText(json(*date))});
    // Keyed by warehouse code, so sections come out in the text order of the codes whatever order
    // the rows arrive in. Rows whose warehouses share a code fall into one section.
    std::map<std::string, ReportSection> byWarehouse;
    double weight = 0;
    for (const auto &row : stockRows(state, date)) {
        if (!hasStock(row))
            continue;
        const json &warehouse = context.warehouse(memberOf(row, "warehouseId"));
        ReportSection &section = byWarehouse[textOf(memberOf(warehouse, "code"))];
        // A section just created by the map has no columns yet, which marks the first row of a
        // warehouse: heading and columns are set once, and later rows only add cells.
        if (section.columns.empty()) {
            section.heading = textOf(memberOf(warehouse, "code")) + " - "
                              + textOf(memberOf(warehouse, "name"));
            section.columns = {{w("Product", "Article"), 1.2},
                               {w("Label", "Désignation"), 3},
                               {w("Lot", "Lot"), 1.5}};
            for (auto &column : quantityColumns(w))
                section.columns.push_back(column);
        }
        std::vector<ReportCell> cells{textCell(textOf(memberOf(row, "productCode"))),
                                      textCell(textOf(
                                          memberOf(context.product(memberOf(row, "productId")),
                                                   "label1"))),
                                      textCell(textOf(memberOf(row, "lotCode")))};
        addQuantities(cells, row, "total", w);
        section.rows.push_back(std::move(cells));
        // Sums the row weights as they stand, so for a dated report the total adds figures already
        // rounded to three decimals and agrees with the rows.
        weight += numberOf(memberOf(row, "totalWeight"));
    }
    for (auto &[code, section] : byWarehouse)
        report.sections.push_back(std::move(section));
    report.totals.push_back(
        {w("Total weight", "Poids total"), withUnit(quantityCell(weight, w), "kg"), true});
    return report;
}

// Adds up the stock flows of a period per product, or per product and lot when detailed is set.
// Both dates are mandatory, while the family, sub-family, product and warehouse filters are
// optional and combine: a row must pass each one given. For example, lot L1 with 100 kg in and 40
// out and lot L2 with 50 in make one summary row of 150 in and 40 out, or two detailed rows; the
// totals are the same either way.
Report materialBalanceReport(ServerState &state, const json &parameters, const Wording &w)
{
    if (!parameters.is_object())
        throw invalidRequest("the body must be the balance's parameters");
    const json from = bodyDate(parameters, "dateFrom");
    const json to = bodyDate(parameters, "dateTo");
    if (from.is_null() || to.is_null())
        throw invalidRequest("dateFrom and dateTo are required");
    const auto familyId = bodyInteger(parameters, "familyId");
    const auto subFamilyId = bodyInteger(parameters, "subFamilyId");
    const auto productId = bodyInteger(parameters, "productId");
    const auto warehouseId = bodyInteger(parameters, "warehouseId");
    const bool detailed = bodyFlag(parameters, "detailed");
    const StockContext context(state);

    Report report;
    report.title = w("Material balance", "Balance matière");
    report.fileStem = "balance_matiere";
    report.landscape = true;
    report.emptyText = w("No movement in the period.", "Aucun mouvement sur la période.");
    report.facts = {{w("Period", "Période"), periodText(from, to, {}, state.clock.isoNow(), w)},
                    {w("Level", "Niveau"),
                     detailed ? w("Detailed", "Détaillé") : w("Summary", "Synthèse")}};
    ReportSection section;
    section.columns = {{w("Product", "Article"), 1.1}, {w("Label", "Désignation"), 2.6}};
    // The lot column goes in third place, before the quantities, and the cells below add the lot
    // at the same position under the same flag.
    if (detailed)
        section.columns.push_back({w("Lot", "Lot"), 1.4});
    for (const auto &title : {w("In (kg)", "Entrées (kg)"),
                              w("Out (kg)", "Sorties (kg)"),
                              w("Adjusted (kg)", "Régul. (kg)"),
                              w("Stock (kg)", "Stock (kg)"),
                              w("Stock (boxes)", "Stock (colis)")})
        section.columns.push_back({title, 1, Align::Right});

    struct Balance
    {
        std::string code, label, lot;
        double in = 0, out = 0, adjusted = 0, left = 0, boxes = 0;
    };
    std::map<std::string, Balance> balances;
    for (const auto &flows : stock::stockFlows(state, dayOf(from), dayOf(to))) {
        const json &row = flows.row;
        const json &product = context.product(memberOf(row, "productId"));
        // The filters compare JSON values with the wanted id, so a row lacking the id does not
        // match and is left out once that filter is set.
        if (productId && memberOf(row, "productId") != *productId)
            continue;
        if (warehouseId && memberOf(row, "warehouseId") != *warehouseId)
            continue;
        // The family is read from the product, not from the stock row, so a row whose product is
        // unknown drops out as soon as a family or sub-family is asked for.
        if (familyId && memberOf(product, "familyId") != *familyId)
            continue;
        if (subFamilyId && memberOf(product, "subFamilyId") != *subFamilyId)
            continue;
        // A row nothing moved in the period, and empty at its end, has no part in it.
        if (!flows.moved && flows.weight == 0 && flows.boxes == 0)
            continue;
        const std::string code = textOf(memberOf(row, "productCode"));
        // The line break keeps code and lot apart and sorts below printable characters, so the
        // lots of product "A1" all come before those of "A10". In summary mode the key is the code
        // alone and the lots of a product merge.
        const std::string key = detailed ? code + "\n" + textOf(memberOf(row, "lotCode")) : code;
        Balance &balance = balances[key];
        balance.code = code;
        balance.label = textOf(memberOf(product, "label1"));
        // In summary mode this holds the last lot met and is not printed.
        balance.lot = textOf(memberOf(row, "lotCode"));
        balance.in += flows.in;
        balance.out += flows.out;
        balance.adjusted += flows.adjusted;
        // The flow's weight and boxes are what the row holds at the end of the period, so adding
        // them over rows gives the closing stock, not a movement.
        balance.left += flows.weight;
        balance.boxes += flows.boxes;
    }
    double in = 0, out = 0;
    for (const auto &[key, balance] : balances) {
        std::vector<ReportCell> cells{textCell(balance.code), textCell(balance.label)};
        if (detailed)
            cells.push_back(textCell(balance.lot));
        for (double value : {balance.in, balance.out, balance.adjusted, balance.left, balance.boxes})
            cells.push_back(quantityCell(value, w));
        section.rows.push_back(std::move(cells));
        in += balance.in;
        out += balance.out;
    }
    report.sections.push_back(std::move(section));
    report.totals = {{w("In (kg)", "Entrées (kg)"), quantityCell(in, w)},
                     {w("Out (kg)", "Sorties (kg)"), quantityCell(out, w)}};
    return report;
}

// Prints one section per lot received in the period, listing the sales lines that took goods from
// it. Sales are first regrouped by lot in one pass over the lines, then the lots are walked in id
// order. The dates and the supplier are optional.
Report lotTraceabilityReport(ServerState &state, const json &parameters, const Wording &w)
{
    if (!parameters.is_object())
        throw invalidRequest("the body must be the traceability's parameters");
    const json from = bodyDate(parameters, "dateFrom");
    const json to = bodyDate(parameters, "dateTo");
    const auto supplierId = bodyInteger(parameters, "supplierId");
    const StockContext context(state);
    // The sales that took goods from each lot, with what they took: a quote
    // or an open order takes nothing, a line without lot what it took from
    // the lot, a return brings goods back.
    std::map<long long, std::vector<json>> salesByLot;
    for (const auto &line : state.store.all(sales::kLines)) {
        // Sums the parts of one line per lot, so a line gives one row in each lot it touched.
        // Parts of 2 and 3 boxes from lot 7 and 1 box from lot 9 give 5 boxes under lot 7 and 1
        // under lot 9.
        std::map<long long, stock::Quantities> taken;
        const json &move = memberOf(line, "stockMove");
        for (const auto &part :
             memberOf(move, "parts").is_array() ? memberOf(move, "parts") : json::array()) {
            if (!memberOf(part, "lotId").is_number_integer())
                continue;
            stock::Quantities &sum = taken[memberAs<long long>(part, "lotId")];
            const stock::Quantities quantities = stock::quantitiesOf(part);
            sum = {sum.box + quantities.box, sum.unit + quantities.unit,
                   sum.weight + quantities.weight, sum.volume + quantities.volume};
        }
        for (const auto &[lotId, quantities] : taken) {
            // Works on a copy of the line whose quantities are replaced by this lot's share;
            // printing the line's own quantities would count the whole line again under each of
            // its lots.
            json moved = line;
            moved["box"] = quantities.box;
            moved["unit"] = quantities.unit;
            moved["weight"] = quantities.weight;
            salesByLot[lotId].push_back(std::move(moved));
        }
    }

    Report report;
    report.title = w("Lot traceability", "Traçabilité des lots");
    report.fileStem = "tracabilite_lots";
    report.emptyText = w("No lot in the period.", "Aucun lot sur la période.");
    PrintedSpan days;
    for (const auto &[id, lot] : context.lots) {
        if (supplierId && memberOf(lot, "supplierId") != *supplierId)
            continue;
        // A lot is dated by its delivery, or by its creation when no delivery date is recorded.
        // The same date decides the period, feeds the printed span and ends the heading.
        const json &received = memberOf(lot, "deliveryDate").is_null()
                                   ? memberOf(lot, "createDate")
                                   : memberOf(lot, "deliveryDate");
        if (!withinDays(received, from, to))
            continue;
        // Only lots that passed the filters widen the span, which is why the period fact is filled
        // in after the loop.
        days.add(dayOf(received));
        ReportSection section;
        section.heading = w("Lot ", "Lot ") + textOf(memberOf(lot, "lotCode")) + " - "
                          + textOf(memberOf(lot, "productCode")) + " "
                          + textOf(memberOf(lot, "label1")) + " - "
                          + partnerName(lot, "supplier") + " - "
                          + dateText(received);
        section.columns = {{w("Document", "Document"), 1.3},
                           {w("Date", "Date"), 1},
                           {w("Customer", "Client"), 2.6}};
        for (auto &column : quantityColumns(w))
            section.columns.push_back(column);
        // A lot with no sale gets an empty list here and still prints its section, with heading
        // and columns but no rows.
        for (const auto &line : salesByLot[id]) {
            // A line without an integer header id is looked up as 0; when no header is found, an
            // empty document stands in and the row is still printed with its quantities.
            const auto header = state.store.find(sales::kHeaders,
                                                 memberOf(line, "headerId").is_number_integer()
                                                     ? memberAs<long long>(line, "headerId")
                                                     : 0);
            const json &document = header ? *header : json::object();
            std::vector<ReportCell> cells{textCell(textOf(memberOf(document, "header"))),
                                          dateCell(memberOf(document, "deliveryDate")),
                                          textCell(partnerName(document, "customer"))};
            for (const char *key : {"box", "unit", "weight"})
                cells.push_back(quantityCell(numberOf(memberOf(line, key)), w));
            section.rows.push_back(std::move(cells));
        }
        report.sections.push_back(std::move(section));
    }
    report.facts = {{w("Period", "Période"), periodText(from, to, days, state.clock.isoNow(), w)}};
    return report;
}

// Prints a numbered list of one warehouse's aisles, each with its location codes. An unknown
// warehouse id raises the not-found error before any of the report is built.
Report warehouseRouteReport(ServerState &state, long long warehouseId, const Wording &w)
{
    const auto stored = state.store.find(stock::kWarehouses, warehouseId);
    if (!stored)
        throw recordNotFound("warehouse " + std::to_string(warehouseId));
    // The aisles and locations as the warehouse answers them, in route order.
    const std::optional<json> warehouse = stock::warehouseReply(state, *stored);
    Report report;
    report.title = w("Preparation route", "Parcours de préparation");
    report.fileStem = "parcours_" + textOf(memberOf(*warehouse, "code"));
    report.emptyText = w("The warehouse has no aisle.", "Le dépôt n'a aucune allée.");
    report.facts = {
        {w("Warehouse", "Dépôt"),
         textOf(memberOf(*warehouse, "code")) + " - " + textOf(memberOf(*warehouse, "name"))}};
    ReportSection section;
    section.columns = {{w("Step", "Étape"), 0.6, Align::Right},
                       {w("Aisle", "Allée"), 1},
                       {w("Name", "Nom"), 2},
                       {w("Locations", "Emplacements"), 4}};
    const json &aisles = memberOf(*warehouse, "aisles");
    int step = 0;
    // Aisles keep the order in which they are received, and the step number is just their rank
    // from 1, so sorting here would change the printed route. A missing list of aisles gives a
    // section without rows.
    for (const auto &aisle : aisles.is_array() ? aisles : json::array()) {
        std::string locations;
        const json &children = memberOf(aisle, "locations");
        // Joins the codes with a comma before each one but the first: A1 and A2 give "A1, A2", and
        // an aisle without locations gives an empty cell.
        for (const auto &location : children.is_array() ? children : json::array())
            locations += (locations.empty() ? "" : ", ") + textOf(memberOf(location, "code"));
        section.rows.push_back({textCell(std::to_string(++step)),
                                textCell(textOf(memberOf(aisle, "code"))),
                                textCell(textOf(memberOf(aisle, "name"))),
                                textCell(locations)});
    }
    report.sections.push_back(std::move(section));
    return report;
}

} // namespace zavo::server::printing
