#include "domains/document_values.h"

#include "domains/document_json.h"
#include "server_state.h"

namespace zavo::server {

std::string itemCode(ServerState &state, const json &id)
{
    const json found = item(state, "ValueItem", id);
    return found.is_object() ? textOr(found["code"]) : "";
}

Vat vatFor(ServerState &state, const json &productAppliance, const json &partnerAppliance)
{
    Vat vat;
    vat.appliance = itemCode(state, productAppliance);
    if (!state.schemas.count(kVatRateCollection))
        return vat;
    std::optional<json> general;
    for (const auto &row : state.store.all(kVatRateCollection)) {
        if (row["productVatApplianceId"] != productAppliance)
            continue;
        if (row["thirdPartyVatApplianceId"] == partnerAppliance) {
            vat.id = row["id"];
            vat.rate = number(row["rate"]);
            return vat;
        }
        if (row["thirdPartyVatApplianceId"].is_null())
            general = row;
    }
    if (general) {
        vat.id = (*general)["id"];
        vat.rate = number((*general)["rate"]);
    }
    return vat;
}

double netPrice(const json &layer)
{
    if (layer["isFree"] == true)
        return 0.0;
    const int decimals = static_cast<int>(integerOr(layer["priceDecimal"], 2));
    return roundTo(number(layer["priceEntry"]) * (1.0 - number(layer["discount"]) / 100.0),
                   decimals);
}

} // namespace zavo::server
