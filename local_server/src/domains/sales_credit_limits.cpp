// The sales side of what is left to credit: a line billed its amount less its
// share of its document's discount.
#include "domains/document_values.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server::sales {

namespace {

using VatKey = std::pair<std::string, double>; // the regime's label and the rate

// The discount is a percentage of the document, so 10 becomes a rate of 0.1. Without a discount
// the line's own amount is the answer, and the other lines are not read.
double billedOfLine(ServerState &state, const json &header, const json &line)
{
    const double amount = number(memberOf(activeLayer(line), "amountExcludingTax"));
    const double rate = number(memberOf(header, "discount")) / 100.0;
    if (rate == 0)
        return amount;
    // All the document's lines go to billedAmounts together, each with its VAT regime and rate,
    // instead of this line alone.
    std::vector<DiscountedLine<VatKey>> lines;
    for (const json &other : linesOf(state, integerOr(memberOf(header, "id")))) {
        const json &layer = activeLayer(other);
        const Vat vat = vatFor(state,
                               memberOf(other, "productVatApplianceId"),
                               memberOf(header, "customerVatApplianceId"));
        lines.push_back({integerOr(memberOf(other, "id")),
                         VatKey{vat.appliance, number(memberOf(layer, "vatRate"))},
                         number(memberOf(layer, "amountExcludingTax"))});
    }
    const auto billed = billedAmounts(lines, rate);
    const auto found = billed.find(integerOr(memberOf(line, "id")));
    // A line absent from the result is discounted alone: 99.99 at 10 % gives a discount rounded to
    // 10.00, so 89.99 is billed.
    return found == billed.end() ? round2(amount - round2(amount * rate)) : found->second;
}

} // namespace

// Built once and shared: creditNoteFrom and recomputeWithinBilled both pass it on, so they measure
// what is left to credit by the same rule.
const CreditSide &saleCredits()
{
    static const CreditSide side{kHeaders,
                                 kLines,
                                 kInvoices,
                                 "amountExcludingTax",
                                 billedOfLine,
                                 pricedQuantityOf,
                                 "box"};
    return side;
}

} // namespace zavo::server::sales
