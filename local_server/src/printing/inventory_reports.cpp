// The detail of one stock-take: each line with its lot, the theoretical
// stock frozen at preparation beside the counted quantities and the gap.
#include "domains/inventory_records.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "printing/reports.h"
#include "server_state.h"

#include <algorithm>
#include <tuple>

namespace zavo::server::printing {

namespace {

// Tests the three known status codes in turn and gives the wording for the first that matches. The
// caller passes the status as text, so a header without a usable status ends at the last return.
std::string inventoryStatusText(const std::string &status, const Wording &w)
{
    if (status == inventories::kSelection)
        return w("Selection", "Sélection");
    if (status == inventories::kInProgress)
        return w("In progress", "En cours");
    if (status == inventories::kFinished)
        return w("Finished", "Terminé");
    // A code outside the three is printed as stored, so a new status shows up raw on the report
    // instead of stopping it.
    return status;
}

std::vector<json> inventoryLines(ServerState &state, long long inventoryId)
{
    std::vector<json> lines = state.store.findBy(inventories::kDetails, "inventoryId", inventoryId, "id");
    // The lots are read once into a map keyed by id, so the loop does one lookup per line instead
    // of one store query per line.
    const auto lots = recordsById(state, stock::kLots);
    for (json &line : lines) {
        const json &lotId = memberOf(line, "lotId");
        // The type is tested before the conversion because get would throw on a null lotId; such a
        // line simply ends up without a lot.
        const auto lot = lotId.is_number_integer() ? lots.find(lotId.get<long long>()) : lots.end();
        // The field is set on each line, null when no lot is found, because both the sort below
        // and the report's lot column read it from the line.
        line["lotCode"] = lot != lots.end() ? memberOf(lot->second, "lotCode") : json();
    }
    // Must follow the loop above: lotCode is the second sort key. Lines go by product code, then
    // by lot code within one product, both compared as text.
    std::sort(lines.begin(), lines.end(), [](const json &a, const json &b) {
        return std::make_tuple(textOf(memberOf(a, "productCode")), textOf(memberOf(a, "lotCode")))
               < std::make_tuple(textOf(memberOf(b, "productCode")), textOf(memberOf(b, "lotCode")));
    });
    return lines;
}

} // namespace

Report inventoryDetailReport(ServerState &state, long long inventoryId, const Wording &w)
{
    const auto header = state.store.find(inventories::kHeaders, inventoryId);
    // A missing header stops the report, whereas a missing warehouse further down only leaves its
    // fact blank.
    if (!header)
        throw recordNotFound("inventory " + std::to_string(inventoryId));
    const auto warehouses = recordsById(state, stock::kWarehouses);
    const json &warehouseId = memberOf(*header, "warehouseId");
    const auto warehouse = warehouseId.is_number_integer()
                               ? warehouses.find(warehouseId.get<long long>())
                               : warehouses.end();
    Report report;
    report.title = w("Inventory detail", "Détail d'inventaire");
    report.fileStem = "detail_inventaire_" + textOf(memberOf(*header, "header"));
    report.landscape = true;
    report.emptyText = w("The inventory has no line.", "L'inventaire n'a aucune ligne.");
    report.facts = {{w("Inventory", "Inventaire"), textOf(memberOf(*header, "header"))},
                    {w("Date", "Date"), dateText(memberOf(*header, "date"))},
                    {w("Warehouse", "Entrepôt"),
                     warehouse != warehouses.end() ? textOf(memberOf(warehouse->second, "name"))
                                                   : std::string()},
                    {w("Status", "Statut"),
                     inventoryStatusText(textOf(memberOf(*header, "status")), w)}};
    ReportSection section;
    // Ten columns, which each row must fill in this order: three texts, six quantities and the
    // weight gap.
    section.columns = {{w("Product", "Article"), 1.1},
                       {w("Label", "Désignation"), 2.6},
                       {w("Lot", "Lot"), 1.3},
                       {w("Theor. boxes", "Colis théo."), 0.9, Align::Right},
                       {w("Theor. units", "Pièces théo."), 0.9, Align::Right},
                       {w("Theor. weight", "Poids théo."), 0.9, Align::Right},
                       {w("Counted boxes", "Colis comptés"), 0.9, Align::Right},
                       {w("Counted units", "Pièces comptées"), 0.9, Align::Right},
                       {w("Counted weight", "Poids compté"), 0.9, Align::Right},
                       {w("Weight gap", "Écart poids"), 0.9, Align::Right}};
    double theoreticalWeight = 0;
    double countedWeight = 0;
    for (const json &line : inventoryLines(state, inventoryId)) {
        std::vector<ReportCell> cells{textCell(textOf(memberOf(line, "productCode"))),
                                      textCell(textOf(memberOf(line, "label1"))),
                                      textCell(textOf(memberOf(line, "lotCode")))};
        // The key order mirrors the headings: three theoretical quantities, then the three counted
        // ones.
        for (const char *key : {"theoreticalBox", "theoreticalUnit", "theoreticalWeight", "box",
                                "unit", "weight"})
            cells.push_back(quantityCell(numberOf(memberOf(line, key)), w));
        const double weight = numberOf(memberOf(line, "weight"));
        const double theoretical = numberOf(memberOf(line, "theoreticalWeight"));
        // Counted minus theoretical, so a shortage is negative: 48 kg counted against 50 expected
        // gives -2. Only weight has a gap column here.
        cells.push_back(quantityCell(weight - theoretical, w));
        theoreticalWeight += theoretical;
        countedWeight += weight;
        section.rows.push_back(std::move(cells));
    }
    // Built before the section is moved into the report, since the line count comes from
    // section.rows, which the move would empty.
    report.totals = {{w("Lines", "Lignes"), countCell(static_cast<long long>(section.rows.size()))},
                     {w("Theoretical weight", "Poids théorique"),
                      withUnit(quantityCell(theoreticalWeight, w), "kg")},
                     {w("Counted weight", "Poids compté"),
                      withUnit(quantityCell(countedWeight, w), "kg"),
                      true}};
    report.sections.push_back(std::move(section));
    return report;
}

} // namespace zavo::server::printing
