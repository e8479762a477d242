// Tariffs (the price of each product in one tariff) and the figures of a
// statistics dashboard.
#include "printing/reports.h"
#include "server_state.h"

#include <map>

namespace zavo::server::printing {

using namespace report_values;

Report tariffReport(ServerState &state, long long tariffId, const Wording &w)
{
    const auto tariff = state.store.find("Tariff", tariffId);
    if (!tariff)
        throw recordNotFound("tariff " + std::to_string(tariffId));
    std::map<long long, json> products;
    for (auto &product : state.store.all("Product"))
        products[product["id"].get<long long>()] = std::move(product);
    Report report;
    report.title = w("Tariff", "Tarif") + " " + textOf(field(*tariff, "name"));
    report.fileStem = "tarif_" + textOf(field(*tariff, "code"));
    report.emptyText = w("The tariff has no product.", "Le tarif n'a aucun article.");
    report.facts = {{w("Code", "Code"), textOf(field(*tariff, "code"))}};
    if (const double coefficient = numberOf(field(*tariff, "coefficient")); coefficient != 0)
        report.facts.push_back({w("Coefficient", "Coefficient"), quantityText(coefficient, w)});
    ReportSection section;
    section.columns = {{w("Product", "Article"), 1.1},
                       {w("Label", "Désignation"), 3.2},
                       {w("Pricing", "Mode"), 1.2},
                       {w("Price excl. VAT", "Prix HT"), 1.1, Align::Right}};
    for (const auto &line : state.store.findBy("TariffProduct", "tariffId", tariffId)) {
        const json &productId = field(line, "productId");
        const auto product = productId.is_number_integer()
                                 ? products.find(productId.get<long long>())
                                 : products.end();
        const json &record = product == products.end() ? json::object() : product->second;
        const std::string type = textOf(field(line, "specificType"));
        ReportCell price = textCell("");
        std::string pricing = type;
        if (type == "FIX") {
            price = amountCell(numberOf(field(line, "fixedTariff")), w);
            pricing = w("Fixed", "Fixe");
        } else if (type == "COEF") {
            pricing = w("Coefficient ", "Coefficient ")
                      + quantityText(numberOf(field(line, "specificCoefficient")), w);
        } else if (!field(line, "addedAmount").is_null()) {
            pricing = w("Added ", "Ajout ") + amountText(numberOf(field(line, "addedAmount")), w);
        }
        section.rows.push_back({textCell(textOf(field(record, "code"))),
                                textCell(textOf(field(record, "label1"))),
                                textCell(pricing),
                                price});
    }
    report.sections.push_back(std::move(section));
    return report;
}

Report customerTariffReport(ServerState &state, long long customerId, const Wording &w)
{
    const auto customer = state.store.find("Customer", customerId);
    if (!customer)
        throw recordNotFound("customer " + std::to_string(customerId));
    const json &tariffId = field(*customer, "tariffId");
    if (!tariffId.is_number_integer())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The customer has no tariff.",
                       "Le client n'a pas de tarif.",
                       "customer " + std::to_string(customerId));
    Report report = tariffReport(state, tariffId.get<long long>(), w);
    std::string name = textOf(field(*customer, "companyName"));
    report.facts.insert(report.facts.begin(),
                        {w("Customer", "Client"), textOf(field(*customer, "code")) + " " + name});
    report.fileStem = "tarif_client_" + textOf(field(*customer, "code"));
    return report;
}

Report statDashboardReport(ServerState &state,
                           long long dashboardId,
                           const std::optional<std::string> &from,
                           const std::optional<std::string> &to,
                           const Wording &w)
{
    const auto dashboard = state.store.find("DashboardHome", dashboardId);
    if (!dashboard)
        throw recordNotFound("dashboard " + std::to_string(dashboardId));
    Report report;
    report.title = w("Dashboard", "Tableau de bord");
    report.fileStem = "tableau_de_bord_" + std::to_string(dashboardId);
    const json fromDate = from ? json(*from) : json();
    const json toDate = to ? json(*to) : json();
    if (const std::string period = periodText(fromDate, toDate); !period.empty())
        report.facts.push_back({w("Period", "Période"), period});
    ReportSection section;
    section.columns = {{w("Figure", "Indicateur"), 3}, {w("Value", "Valeur"), 1.4, Align::Right}};
    for (const auto &[key, value] : dashboard->items()) {
        if (key == "id" || !value.is_number())
            continue;
        section.rows.push_back({textCell(key),
                                value.is_number_integer()
                                    ? textCell(std::to_string(value.get<long long>()))
                                    : amountCell(value.get<double>(), w)});
    }
    report.sections.push_back(std::move(section));
    return report;
}

} // namespace zavo::server::printing
