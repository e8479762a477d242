#include "domains/mail_variables.h"

#include "domains/document_json.h"
#include "json_values.h"
#include "printing/print_values.h"
#include "server_state.h"

#include <cstdio>
#include <map>

namespace zavo::server {

namespace {

using VariableValues = std::map<std::string, std::string>;

std::string variableText(const json &record, const char *key)
{
    const json &value = memberOf(record, key);
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    return "";
}

double variableNumber(const json &record, const char *key)
{
    const json &value = memberOf(record, key);
    return value.is_number() ? value.get<double>() : 0.0;
}

std::string variableAmount(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

VariableValues invoiceVariableValues(const json &invoice)
{
    return {{"%invoice_number%", variableText(invoice, "invoiceReference")},
            {"%tp_name%", printing::partnerName(invoice, "customer")},
            {"%amount%", variableAmount(variableNumber(invoice, "amount"))},
            {"%amount_exluding_tax%", variableAmount(variableNumber(invoice, "amountExcludingTax"))},
            {"%customer_code%", variableText(invoice, "customerCode")},
            {"%customer_company_name%", variableText(invoice, "customerCompanyName")},
            {"%customer_commercial_name%", variableText(invoice, "customerCommercialName")}};
}

VariableValues saleVariableValues(const json &sale)
{
    const double amount = variableNumber(sale, "totalAmount");
    return {{"%order_number%", variableText(sale, "header")},
            {"%tp_name%", printing::partnerName(sale, "customer")},
            {"%amount%", variableAmount(amount)},
            {"%amount_exluding_tax%", variableAmount(amount - variableNumber(sale, "totalAmountVat"))}};
}

VariableValues documentVariableValues(ServerState &state, const std::string &code, long long dataId)
{
    if (code == "SALE_INVOICE") {
        const auto invoice = state.store.find("SaleInvoice", dataId);
        return invoice ? invoiceVariableValues(*invoice) : VariableValues{};
    }
    if (code == "SALE_ORDER" || code == "SALE_QUOTE" || code == "SALE_DELIVERY_NOTE") {
        const auto sale = state.store.find("Sale", dataId);
        return sale ? saleVariableValues(*sale) : VariableValues{};
    }
    return {};
}

} // namespace

std::string withDocumentVariables(ServerState &state,
                                  const std::string &code,
                                  long long dataId,
                                  std::string text)
{
    for (const auto &[tag, value] : documentVariableValues(state, code, dataId))
        for (std::size_t at = text.find(tag); at != std::string::npos;
             at = text.find(tag, at + value.size()))
            text.replace(at, tag.size(), value);
    return text;
}

} // namespace zavo::server
