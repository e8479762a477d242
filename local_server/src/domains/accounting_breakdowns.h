#pragma once

// The accounting breakdowns: which general-ledger accounts invoice lines post
// to, by the partner's and the product's VAT regime and accounting charge
// (VAT-line breakdowns), and by tax-rate entry and charges. Issuing and
// re-posting an invoice compute its posting from them.
#include "envelope.h"

#include <string>

namespace zavo::server {

struct ServerState;

namespace accountingBreakdowns {

inline constexpr const char *kVatLineCollection = "VatLineAccountingBreakdown";
inline constexpr const char *kTaxExtendedCollection = "TaxExtendedAccountingBreakdown";

// What an invoice line posts by: the partner's VAT regime and accounting
// charge, the line's product VAT regime and the product's charge. An id of
// 0 or null is none.
struct LineRegimes
{
    json thirdPartyRegime;
    json thirdPartyCharge;
    json productRegime;
    json productCharge;
};

// The "ACCOUNTING_NUMBER" item the line posts to on the sale (`sales`) or
// the purchase side: the side's account of the breakdown of exactly that
// quadruple, null when there is none or it has no such side.
json accountFor(ServerState &state, bool sales, const LineRegimes &regimes);

// The account sales post to without breakdown ("707000").
json defaultSaleAccount(ServerState &state);

// The posting of a stored sale invoice: one row per account
// {"accountingNumberId", "accountingNumberCode", "accountingNumberName",
// "amount"}, in the invoice's sign, summing to its amount before tax less its
// deposits (what no line carries goes to the default account).
json salePostings(ServerState &state, const json &invoice);

} // namespace accountingBreakdowns

// A tax-rate entry as the client reads it, regimes and unit nested; null
// when `id` names none (taxes.cpp).
json taxRateEntryReply(ServerState &state, const json &id);

} // namespace zavo::server
