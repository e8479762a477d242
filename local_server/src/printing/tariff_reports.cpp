// Tariffs (the price of each product in one tariff) and the figures of a
// statistics dashboard.
#include "iso_time.h"
#include "json_values.h"
#include "printing/customer_prices.h"
#include "printing/reports.h"
#include "server_state.h"

#include <cctype>
#include <map>

namespace zavo::server::printing {

using namespace report_values;

namespace {

// The base price of each product, by product id.
std::map<long long, double> basePricesById(ServerState &state)
{
    // A row whose productId is not an integer is skipped. When two rows name the same product, the
    // one read later replaces the earlier price.
    std::map<long long, double> prices;
    for (const auto &base : state.store.all("TariffBase"))
        if (memberOf(base, "productId").is_number_integer())
            prices[memberOf(base, "productId").get<long long>()] = numberOf(memberOf(base, "tariff"));
    return prices;
}

// Gives 0 both for a product that has no base price and for a productId that is not an integer, so
// such a line is still priced and does not stop the report.
double basePriceOf(const std::map<long long, double> &prices, const json &productId)
{
    // The type is tested before get is called, and an unusable id takes the same end() path as an
    // id that is not in the map.
    const auto found = productId.is_number_integer() ? prices.find(productId.get<long long>())
                                                     : prices.end();
    return found == prices.end() ? 0 : found->second;
}

// "Tarif de gros" is titled as it is named, "Gros" as "Tarif Gros".
std::string tariffTitle(const std::string &word, const std::string &name)
{
    // Each char passes through unsigned char because tolower is undefined for negative values,
    // which the bytes of accented UTF-8 letters can be.
    const auto lower = [](std::string text) {
        for (char &c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // A name shorter than the word gives a shorter start, so the comparison fails before
    // name[word.size()] is read. The space test keeps the match to a whole word: with "Tarif", the
    // name "Tarifs 2" has an "s" there and becomes "Tarif Tarifs 2".
    const std::string start = lower(name.substr(0, word.size()));
    const bool named = start == lower(word)
                       && (name.size() == word.size() || name[word.size()] == ' ');
    return named ? name : name.empty() ? word : word + " " + name;
}

} // namespace

// Prints one row for each TariffProduct line of the tariff, and throws recordNotFound when the
// tariff does not exist. Products, base prices, tariff terms and cost basis are read once before
// the loop, so every row is worked out from the same data.
Report tariffReport(ServerState &state, long long tariffId, const Wording &w)
{
    const auto tariff = state.store.find("Tariff", tariffId);
    if (!tariff)
        throw recordNotFound("tariff " + std::to_string(tariffId));
    const std::map<long long, json> products = recordsById(state, "Product");
    const std::map<long long, double> basePrices = basePricesById(state);
    const PricingTariff terms = pricingTariff(state, *tariff);
    const std::string costBase = marginCostBaseCode(state);
    Report report;
    report.title = tariffTitle(w("Tariff", "Tarif"), textOf(memberOf(*tariff, "name")));
    report.fileStem = "tarif_" + textOf(memberOf(*tariff, "code"));
    report.emptyText = w("The tariff has no product.", "Le tarif n'a aucun article.");
    report.facts = {{w("Code", "Code"), textOf(memberOf(*tariff, "code"))}};
    // A coefficient that reads as 0 is left out of the facts instead of being printed as a zero.
    if (const double coefficient = numberOf(memberOf(*tariff, "coefficient")); coefficient != 0)
        report.facts.push_back({w("Coefficient", "Coefficient"), quantityText(coefficient, w)});
    ReportSection section;
    // The order here must match the order of the cells pushed for each row below: code, label,
    // pricing mode, price.
    section.columns = {{w("Product", "Article"), 1.1},
                       {w("Label", "Désignation"), 3.2},
                       {w("Pricing", "Mode"), 1.2},
                       {w("Price excl. VAT", "Prix HT"), 1.1, Align::Right}};
    for (const auto &line : state.store.findBy("TariffProduct", "tariffId", tariffId)) {
        // A line without a usable product still gets a row here: its record is an empty object and
        // its base price 0. customerTariffReport treats a productId that is not an integer
        // differently and leaves the line out.
        const json &productId = memberOf(line, "productId");
        const auto product = productId.is_number_integer()
                                 ? products.find(productId.get<long long>())
                                 : products.end();
        // The two branches differ in kind, so the conditional yields a temporary copy. Binding it
        // to a const reference keeps it alive until the end of the iteration.
        const json &record = product == products.end() ? json::object() : product->second;
        // Every line prints the tariff's price as a sale line takes it: fixed,
        // or worked out by its coefficient, its added amount or the tariff's
        // coefficient on the base price, or on the sales' cost basis for a
        // tariff that works on the cost, the tariff's fees added.
        const std::string type = textOf(memberOf(line, "specificType"));
        const PricingProduct priced = pricingProduct(state,
                                                     record,
                                                     basePriceOf(basePrices, productId));
        // The product's own priceDecimal is handed to the cell along with the price, so the format
        // can differ from row to row.
        const ReportCell price = priceCell(tariffLinePrice(terms, line, priced, costBase),
                                           memberOf(record, "priceDecimal"),
                                           w);
        // The wording only describes the line; the price already comes from tariffLinePrice. The
        // tests go in order, so a "FIX" line that also has an addedAmount reads "Fixed". An
        // addedAmount of 0 still reads as "Added", because only null falls through to the tariff's
        // coefficient.
        std::string pricing = w("Tariff coefficient", "Coefficient du tarif");
        if (type == "FIX") {
            pricing = w("Fixed", "Fixe");
        } else if (type == "COEF") {
            pricing = w("Coefficient ", "Coefficient ")
                      + quantityText(numberOf(memberOf(line, "specificCoefficient")), w);
        } else if (!memberOf(line, "addedAmount").is_null()) {
            pricing = w("Added ", "Ajout ")
                      + amountText(numberOf(memberOf(line, "addedAmount")), w);
        }
        section.rows.push_back({textCell(textOf(memberOf(record, "code"))),
                                textCell(textOf(memberOf(record, "label1"))),
                                textCell(pricing),
                                price});
    }
    // The section is added even when the tariff has no line, with its columns and no rows.
    report.sections.push_back(std::move(section));
    return report;
}

// The customer's own price list: every product of its tariff with the
// tariff's price and the price the customer pays after its conditional prices.
Report customerTariffReport(ServerState &state, long long customerId, const Wording &w)
{
    // Three cases end the report before any price is read: an unknown customer, a customer without
    // a tariff, and a customer whose tariff id matches no record. The second has its own message
    // because no tariff id exists to name in the error.
    const auto customer = state.store.find("Customer", customerId);
    if (!customer)
        throw recordNotFound("customer " + std::to_string(customerId));
    const json &tariffId = memberOf(*customer, "tariffId");
    if (!tariffId.is_number_integer())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The customer has no tariff.",
                       "Le client n'a pas de tarif.",
                       "customer " + std::to_string(customerId));
    const auto tariff = state.store.find("Tariff", tariffId.get<long long>());
    if (!tariff)
        throw recordNotFound("tariff " + std::to_string(tariffId.get<long long>()));
    // These are the same inputs as in tariffReport, so the tariff price of a line is worked out
    // the same way in both reports. The customer's context below is also built once, so one day
    // and one set of conditional prices apply to all rows.
    const std::map<long long, json> products = recordsById(state, "Product");
    const std::map<long long, double> basePrices = basePricesById(state);
    const PricingTariff terms = pricingTariff(state, *tariff);
    // Priced as a sale line of the customer is.
    const PriceContext prices{*customer,
                              state.store.all("TariffConditionalPrice"),
                              localDay(state.clock.now()),
                              marginCostBaseCode(state)};

    Report report;
    const std::string code = textOf(memberOf(*customer, "code"));
    // The fallback is empty so that a missing name can be detected: the title is then the bare
    // wording, and the customer fact shows the code alone without a trailing space.
    const std::string name = partnerName(*customer, "");
    report.title = tariffTitle(w("Customer tariff", "Tarif client"), name);
    report.fileStem = "tarif_client_" + code;
    report.emptyText = w("The tariff has no product.", "Le tarif n'a aucun article.");
    report.facts = {{w("Customer", "Client"),
                     name.empty() ? code : code + " " + name},
                    {w("Tariff", "Tarif"),
                     textOf(memberOf(*tariff, "code")) + " " + textOf(memberOf(*tariff, "name"))}};
    ReportSection section;
    section.columns = {{w("Product", "Article"), 1.1},
                       {w("Label", "Désignation"), 3.2},
                       {w("Tariff price", "Prix tarif"), 1.2, Align::Right},
                       {w("Your price excl. VAT", "Votre prix HT"), 1.3, Align::Right}};
    for (const auto &line :
         state.store.findBy("TariffProduct", "tariffId", tariffId.get<long long>())) {
        const json &productId = memberOf(line, "productId");
        // Only a productId that is not an integer drops the line. An integer that matches no
        // product still gives a row, built from an empty record.
        if (!productId.is_number_integer())
            continue;
        const auto product = products.find(productId.get<long long>());
        const json &record = product == products.end() ? json::object() : product->second;
        const PricingProduct priced = pricingProduct(state,
                                                     record,
                                                     basePriceOf(basePrices, productId));
        // The tariff price comes first because customerPrice takes it as its starting point, and
        // the row shows both. The cost basis is taken from the context, so the two steps use the
        // same one.
        const double tariffPrice = tariffLinePrice(terms, line, priced, prices.marginCostBase);
        section.rows.push_back({textCell(textOf(memberOf(record, "code"))),
                                textCell(textOf(memberOf(record, "label1"))),
                                priceCell(tariffPrice, memberOf(record, "priceDecimal"), w),
                                priceCell(customerPrice(prices, record, tariffPrice),
                                          memberOf(record, "priceDecimal"),
                                          w)});
    }
    report.sections.push_back(std::move(section));
    return report;
}

} // namespace zavo::server::printing
