/*
 * Replaces the tags of a mail text with the values of one document. The document's type picks the
 * collection to read and the function that builds a map from tag to text, and each tag in that map
 * is then replaced throughout the text. A record that isn't found or a type not handled gives an
 * empty map, which leaves the text unchanged. A separate helper flattens text to a single line.
 */
#include "domains/mail_variables.h"

#include "domains/document_json.h"
#include "json_values.h"
#include "printing/print_values.h"
#include "server_state.h"

#include <map>

namespace zavo::server {

namespace {

using VariableValues = std::map<std::string, std::string>;

// Text as stored and integers in decimal; a missing key, null, fraction or boolean gives "". The
// tag is still in the map then, so it is replaced by nothing instead of staying in the mail.
std::string variableText(const json &record, const char *key)
{
    const json &value = memberOf(record, key);
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    return "";
}

// Anything but a number counts as 0, so a document without the amount prints a zero amount.
double variableNumber(const json &record, const char *key)
{
    const json &value = memberOf(record, key);
    return value.is_number() ? value.get<double>() : 0.0;
}

// The tags are matched letter for letter against the templates, so the spelling
// "%amount_exluding_tax%" has to stay as it is.
VariableValues invoiceVariableValues(const json &invoice, const printing::Wording &wording)
{
    return {{"%invoice_number%", variableText(invoice, "invoiceReference")},
            {"%tp_name%", printing::partnerName(invoice, "customer")},
            {"%amount%", printing::amountText(variableNumber(invoice, "amount"), wording)},
            {"%amount_exluding_tax%",
             printing::amountText(variableNumber(invoice, "amountExcludingTax"), wording)},
            {"%customer_code%", variableText(invoice, "customerCode")},
            {"%customer_company_name%", variableText(invoice, "customerCompanyName")},
            {"%customer_commercial_name%", variableText(invoice, "customerCommercialName")}};
}

// A sale or purchase document: its number, its partner and its totals.
VariableValues orderVariableValues(const json &header, const char *partner, const printing::Wording &wording)
{
    // Orders have their amount excluding tax worked out from the two totals: 120 with 20 of VAT
    // gives 100. The invoices read theirs from a field.
    const double amount = variableNumber(header, "totalAmount");
    return {{"%order_number%", variableText(header, "header")},
            {"%tp_name%", printing::partnerName(header, partner)},
            {"%amount%", printing::amountText(amount, wording)},
            {"%amount_exluding_tax%",
             printing::amountText(amount - variableNumber(header, "totalAmountVat"), wording)}};
}

// A supplier's invoice, by the number its printed form shows.
VariableValues arrivalInvoiceVariableValues(const json &invoice, const printing::Wording &wording)
{
    std::string number = variableText(invoice, "supplierInvoice");
    // The supplier's own number comes first; "invoiceReference" stands in when it is missing or
    // empty.
    if (number.empty())
        number = variableText(invoice, "invoiceReference");
    return {{"%invoice_number%", number},
            {"%tp_name%", printing::partnerName(invoice, "supplier")},
            {"%amount%", printing::amountText(variableNumber(invoice, "amount"), wording)},
            {"%amount_exluding_tax%",
             printing::amountText(variableNumber(invoice, "amountExcludingTax"), wording)}};
}

// A customer's tariff or statement; a statement also names its period.
VariableValues customerVariableValues(const json &customer, const printing::PrintChoices &period)
{
    VariableValues values{{"%customer_code%", variableText(customer, "code")},
                          {"%customer_company_name%", variableText(customer, "companyName")},
                          {"%customer_commercial_name%", variableText(customer, "commercialName")}};
    // An open bound puts no entry in the map, so its tag stays in the text, unlike a field that is
    // merely empty.
    if (period.from)
        values["%from%"] = printing::dateText(json(*period.from));
    if (period.to)
        values["%to%"] = printing::dateText(json(*period.to));
    return values;
}

// Looks the record up and hands it to `values`, which is called only when the record exists. The
// lambdas passed in capture by reference, which is fine because they run before this returns.
template <typename Values>
VariableValues recordVariableValues(ServerState &state, const char *collection, long long dataId, Values values)
{
    const auto record = state.store.find(collection, dataId);
    return record ? values(*record) : VariableValues{};
}

VariableValues documentVariableValues(ServerState &state,
                                      const std::string &code,
                                      long long dataId,
                                      const printing::PrintChoices &period,
                                      const printing::Wording &wording)
{
    if (code == "SALE_INVOICE")
        return recordVariableValues(state, "SaleInvoice", dataId, [&](const json &invoice) {
            return invoiceVariableValues(invoice, wording);
        });
    if (code == "SALE_ORDER" || code == "SALE_QUOTE" || code == "SALE_DELIVERY_NOTE")
        return recordVariableValues(state, "Sale", dataId, [&](const json &sale) {
            return orderVariableValues(sale, "customer", wording);
        });
    if (code == "ARRIVAL_ORDER" || code == "ARRIVAL_QUOTE" || code == "ARRIVAL_DELIVERY_NOTE")
        return recordVariableValues(state, "Arrival", dataId, [&](const json &arrival) {
            return orderVariableValues(arrival, "supplier", wording);
        });
    if (code == "ARRIVAL_INVOICE")
        return recordVariableValues(state, "ArrivalInvoice", dataId, [&](const json &invoice) {
            return arrivalInvoiceVariableValues(invoice, wording);
        });
    // Both types take the id of a customer, not of a document of their own. The period is passed
    // for both, and its tags depend only on which bounds are set.
    if (code == "CUSTOMER_TARIFF" || code == "SALE_INVOICE_STATEMENT") {
        const auto customer = state.store.find("Customer", dataId);
        return customer ? customerVariableValues(*customer, period) : VariableValues{};
    }
    return {};
}

} // namespace

std::string asOneLine(const std::string &text)
{
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that the bytes of accented UTF-8 letters, which may be negative as plain
        // char, aren't taken for control characters below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        // Only the "\r" of a "\r\n" pair is dropped, and its "\n" then becomes the space: "A\r\nB"
        // gives "A B". A "\r" on its own becomes a space itself.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // one break, one space
        line += c < 0x20 || c == 0x7f ? ' ' : text[i];
    }
    return line;
}

std::string withDocumentVariables(ServerState &state,
                                  const std::string &code,
                                  long long dataId,
                                  const printing::PrintChoices &period,
                                  const printing::Wording &wording,
                                  std::string text)
{
    // The search goes on after the inserted value, so a value holding its own tag can't loop
    // forever. In "No %invoice_number%." with the value "F12", the tag is found at 3, its 16
    // characters are replaced and the next search starts at 6.
    for (const auto &[tag, value] : documentVariableValues(state, code, dataId, period, wording))
        for (std::size_t at = text.find(tag); at != std::string::npos;
             at = text.find(tag, at + value.size()))
            text.replace(at, tag.size(), value);
    return text;
}

} // namespace zavo::server
