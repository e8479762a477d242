#include "domains/document_values.h"

#include "domains/document_json.h"
#include "domains/vat_rates.h"
#include "iso_time.h"
#include "server_state.h"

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

double priceShare(const json &layer, double share)
{
    const double scale = std::pow(10.0, priceDecimals(layer));
    return std::floor(number(memberOf(layer, "priceEntry")) * share * scale + 1e-9) / scale;
}

} // namespace zavo::server
