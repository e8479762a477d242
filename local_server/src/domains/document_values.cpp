#include "domains/document_values.h"

#include "domains/document_json.h"
#include "domains/vat_rates.h"
#include "iso_time.h"
#include "server_state.h"

#include <algorithm>
#include <optional>

namespace zavo::server {

std::string itemCode(ServerState &state, const json &id)
{
    const json found = item(state, "ValueItem", id);
    return found.is_object() ? textOr(memberOf(found, "code")) : "";
}

std::string itemLabel(ServerState &state, const json &id)
{
    const json found = item(state, "ValueItem", id);
    if (!found.is_object())
        return "";
    const std::string name = textOr(memberOf(found, "name"));
    return name.empty() ? textOr(memberOf(found, "code")) : name;
}

namespace {

double measureOf(const json &layer, const std::string &measure, const char *amountKey)
{
    static const std::map<std::string, const char *> quantityKeys{{"B", "box"},
                                                                  {"U", "unit"},
                                                                  {"W", "weight"},
                                                                  {"V", "volume"}};
    const auto quantity = quantityKeys.find(measure);
    return number(memberOf(layer, quantity == quantityKeys.end() ? amountKey : quantity->second));
}

// The parts of `cost` by the measure it is counted in, by the lines' amounts
// when none of them holds it.
std::vector<double> costParts(const std::vector<const json *> &layers,
                              const char *amountKey,
                              const CarriedCost &cost)
{
    std::vector<double> parts(layers.size(), 0.0);
    for (const std::string &measure : {cost.measure, std::string("%")}) {
        double total = 0;
        for (std::size_t i = 0; i < layers.size(); ++i)
            if (layers[i])
                total += parts[i] = measureOf(*layers[i], measure, amountKey);
        if (total != 0) {
            for (double &part : parts)
                part = cost.amount * part / total;
            return parts;
        }
    }
    return std::vector<double>(layers.size(), 0.0);
}

} // namespace

std::vector<double> costShares(const std::vector<const json *> &layers,
                               const char *amountKey,
                               const std::vector<CarriedCost> &costs,
                               double total)
{
    std::vector<double> shares(layers.size(), 0.0);
    for (const CarriedCost &cost : costs) {
        const std::vector<double> parts = costParts(layers, amountKey, cost);
        for (std::size_t i = 0; i < layers.size(); ++i)
            shares[i] += parts[i];
    }
    std::optional<std::size_t> last;
    double sum = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        if (shares[i] != 0)
            last = i;
        shares[i] = round2(shares[i]);
        sum += shares[i];
    }
    if (last)
        shares[*last] = round2(shares[*last] + total - sum);
    return shares;
}

Vat vatFor(ServerState &state, const json &productAppliance, const json &partnerAppliance)
{
    Vat vat;
    vat.appliance = itemLabel(state, productAppliance);
    if (!state.schemas.count(kVatRateCollection))
        return vat;
    std::vector<json> own;
    std::vector<json> general;
    // Shared with the store's cache: only the appliance's own rates are copied.
    for (const auto &shared : state.store.allShared(kVatRateCollection)) {
        const json &row = *shared;
        if (memberOf(row, "productVatApplianceId") != productAppliance)
            continue;
        const json &partner = memberOf(row, "thirdPartyVatApplianceId");
        if (partner == partnerAppliance)
            own.push_back(row);
        else if (partner.is_null())
            general.push_back(row);
    }
    // The rate in force today, not whichever was stored first.
    const std::string today = localDay(state.clock.now());
    for (const auto *rows : {&own, &general})
        if (const auto found = vatRates::inForce(*rows, today)) {
            vat.id = memberOf((*rows)[*found], "id");
            vat.rate = number(memberOf((*rows)[*found], "rate"));
            return vat;
        }
    return vat;
}

long long normalApplianceId(ServerState &state)
{
    for (const auto &item :
         state.store.findBy("ValueItem", "listIdentifier", std::string("VAT_PRODUCT_APPLIANCE")))
        if (memberOf(item, "listIdentifier") == "VAT_PRODUCT_APPLIANCE"
            && memberOf(item, "code") == "NORMAL")
            return integerOr(memberOf(item, "id"));
    return 0;
}

json feeApplianceOf(ServerState &state, const json &cost)
{
    return integerValue(memberOf(cost, "vatApplianceId")) ? memberOf(cost, "vatApplianceId")
                                                          : json(normalApplianceId(state));
}

int priceDecimals(const json &layer)
{
    return static_cast<int>(integerOr(memberOf(layer, "priceDecimal"), 3));
}

double netPrice(const json &layer)
{
    if (memberOf(layer, "isFree") == true)
        return 0.0;
    const int decimals = priceDecimals(layer);
    return roundTo(number(memberOf(layer, "priceEntry"))
                       * (1.0 - number(memberOf(layer, "discount")) / 100.0),
                   decimals);
}

double lessDiscount(double amount, double discountPercent)
{
    return amount * (1.0 - discountPercent / 100.0);
}

double lessDocumentDiscount(const json &header, double amount)
{
    return lessDiscount(amount, number(memberOf(header, "discount")));
}

double billedUnitPrice(const json &header, double netPrice, int decimals)
{
    return roundTo(lessDocumentDiscount(header, netPrice), decimals);
}

CreditedPrice creditedPrice(const json &layer, double target, double quantity)
{
    constexpr int kMostPriceDecimals = 6;
    const int least = priceDecimals(layer);
    const double perPrice = quantity * (1.0 - number(memberOf(layer, "discount")) / 100.0);
    if (perPrice <= 0)
        return {number(memberOf(layer, "priceEntry")), least};
    const double exact = target / perPrice;
    const int most = std::max(least, kMostPriceDecimals);
    double under = 0;
    for (int decimals = least; decimals <= most; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        under = std::floor(exact * scale + 1e-9) / scale;
        for (const double price : {roundTo(under + 1 / scale, decimals), under})
            if (std::abs(round2(perPrice * price) - target) < 1e-6)
                return {price, decimals};
    }
    return {under, most};
}

void enterCreditedPrice(json &line, const CreditedPrice &price)
{
    const auto enter = [&price](json &layer) {
        layer["priceEntry"] = price.price;
        if (price.decimals > priceDecimals(layer))
            layer["priceDecimal"] = price.decimals;
    };
    enter(line);
    for (const char *snapshot : {"orderDetail", "quoteDetail"})
        if (const auto found = line.find(snapshot); found != line.end() && found->is_object())
            enter(*found);
}

} // namespace zavo::server
