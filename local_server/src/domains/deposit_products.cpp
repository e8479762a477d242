// The deposit items (crates, kegs, pallets): items of the value list
// "DEPOSIT_PRODUCT" with their price row; read by the product sheet's
// deposit links.
#include "domains/deposit_products.h"

#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/sales_records.h"
#include "envelope.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server {

json depositProduct(ServerState &state, const json &id)
{
    const json valueItem = item(state, "ValueItem", id);
    if (!valueItem.is_object() || textOr(valueItem["listIdentifier"]) != "DEPOSIT_PRODUCT")
        return json();
    json deposit{{"id", valueItem["id"]},
                 {"code", valueItem["code"]},
                 {"name", valueItem["name"]},
                 {"unitPrice", 0.0},
                 {"unitId", nullptr},
                 {"unit", nullptr},
                 {"vatApplianceId", nullptr},
                 {"vatAppliance", nullptr}};
    if (state.schemas.count(sales::kDepositPrices))
        for (const auto &row : state.store.all(sales::kDepositPrices))
            if (row["depositProductId"] == id) {
                deposit["unitPrice"] = row["unitPrice"];
                deposit["unitId"] = row["unitId"];
                deposit["unit"] = item(state, "Unit", row["unitId"]);
                if (integerValue(row.value("vatApplianceId", json()))) {
                    deposit["vatApplianceId"] = row["vatApplianceId"];
                    deposit["vatAppliance"] = item(state, "ValueItem", row["vatApplianceId"]);
                }
                break;
            }
    return deposit;
}

namespace {

json depositProductById(RequestContext &context)
{
    const json deposit = depositProduct(context.state, json(context.queryInteger("id")));
    if (deposit.is_null())
        throw recordNotFound("DepositProduct " + context.queryText("id"));
    return deposit;
}

} // namespace

Domain depositProductsDomain()
{
    return Domain{"depositProducts",
                  {},
                  {customRoute(Verb::Get, "/Deposit/Product/GetById", depositProductById)}};
}

} // namespace zavo::server
