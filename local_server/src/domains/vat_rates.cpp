// "/Vat/Rate/Search": the dated VAT rates of the folder, each with its pair of
// regimes, its product regime and its purchase VAT account.
#include "domains/vat_rates.h"

#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/document_values.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "json_values.h"
#include "search_builder.h"
#include "server_state.h"

namespace zavo::server {

namespace {

json vatRateAccountItem(ServerState &state, const json &id)
{
    const json found = item(state, "ValueItem", id);
    if (!found.is_object())
        return nullptr;
    return json{{"id", found["id"]},
                {"code", textOr(found["code"])},
                {"name", textOr(found["name"])},
                {"complements", textOr(found.value("complements", json()))},
                {"actif", found.value("actif", true)}};
}

json deductibleVatAccount(ServerState &state)
{
    for (const auto &entry :
         state.store.findBy("ValueItem", "listIdentifier", std::string("ACCOUNTING_NUMBER")))
        if (entry["listIdentifier"] == "ACCOUNTING_NUMBER"
            && textOr(entry["code"]).rfind("4456", 0) == 0)
            return entry;
    return nullptr;
}

json vatRateReply(ServerState &state, const json &row)
{
    const json appliance = item(state, "ValueItem", row.value("productVatApplianceId", json()));
    json account = purchaseVatAccount(state, row["id"]);
    return json{{"id", row["id"]},
                {"code", textOr(row.value("code", json()))},
                {"name", textOr(row.value("name", json()))},
                {"thirdPartyApplianceId", integerOr(row.value("thirdPartyVatApplianceId", json()))},
                {"productApplianceId", integerOr(row.value("productVatApplianceId", json()))},
                {"rate", number(row.value("rate", json()))},
                {"startDate", row.value("startDate", json()).is_string() ? row["startDate"]
                                                                          : row.value("createDate", json())},
                {"arrivalsAccounting",
                 account.is_object() ? vatRateAccountItem(state, account["id"]) : json()},
                {"salesAccounting", vatRateAccountItem(state, row.value("salesAccountingId", json()))},
                {"productAppliance",
                 appliance.is_object() ? json{{"id", appliance["id"]},
                                              {"code", textOr(appliance["code"])},
                                              {"name", textOr(appliance["name"])}}
                                       : json()}};
}

json searchVatRates(RequestContext &context)
{
    ServerState &state = context.state;
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto thirdParty = body::optionalInteger(body, "third_party_appliance_id");
    const auto product = body::optionalInteger(body, "product_appliance_id");
    const std::string search = body::optionalText(body, "search").value_or("");
    std::vector<json> rows;
    for (const auto &row : state.store.all(kVatRateCollection)) {
        if (!search.empty()) {
            // The code and name a user reads are those of the answer.
            const json shown = vatRateReply(state, row);
            if (!containsSearchText(textOr(shown.value("code", json())), search)
                && !containsSearchText(textOr(shown.value("name", json())), search))
                continue;
        }
        if (thirdParty && integerOr(row.value("thirdPartyVatApplianceId", json())) != *thirdParty)
            continue;
        if (product && integerOr(row.value("productVatApplianceId", json())) != *product)
            continue;
        rows.push_back(row);
    }
    const auto order = sortKeys(body,
                                {"id", "code", "name", "rate", "startDate"},
                                {},
                                SortKey{"id", false});
    return pagedList(std::move(rows), body, order, [&state](const json &row) {
        return vatRateReply(state, row);
    });
}

} // namespace

json purchaseVatAccount(ServerState &state, const json &vatRateId)
{
    const auto rate = state.store.find(kVatRateCollection, integerOr(vatRateId));
    if (!rate || number(rate->value("rate", json())) == 0)
        return nullptr;
    const json named = item(state, "ValueItem", rate->value("arrivalsAccountingId", json()));
    return named.is_object() ? named : deductibleVatAccount(state);
}

Domain vatRatesDomain()
{
    return Domain{"vat_rates", {}, {customRoute(Verb::Post, "/Vat/Rate/Search", searchVatRates)}};
}

} // namespace zavo::server
