#pragma once

// How a credit note counts in every figure: against the sales or purchases
// it cancels. Sales credit notes store their amounts as positive figures and
// purchase invoices that credit carry negative ones; both read as a deduction.
#include "envelope.h"

#include <cmath>
#include <string>

namespace zavo::server {

// A document or invoice of type "CREDIT_NOTE".
inline bool isCreditNote(const json &record)
{
    if (!record.is_object())
        return false;
    const auto type = record.find("type");
    return type != record.end() && type->is_string() && type->get<std::string>() == "CREDIT_NOTE";
}

// An amount of `record` as the figures add it: deducted for a credit note.
inline double countedAmount(const json &record, double amount)
{
    return isCreditNote(record) ? -std::abs(amount) : amount;
}

// Whether a credit note takes the goods back (a return), not only a price.
inline bool takesGoodsBack(const json &record)
{
    if (!isCreditNote(record))
        return false;
    const auto type = record.find("creditNoteType");
    return type != record.end() && type->is_string() && type->get<std::string>() == "RETURN";
}

// A quantity of goods of `record` as the stock and the figures count it,
// as its amounts are: a return credit note takes its goods back however its
// lines were typed, and a price credit note moves none.
inline double countedGoods(const json &record, double quantity)
{
    if (isCreditNote(record) && !takesGoodsBack(record))
        return 0;
    return countedAmount(record, quantity);
}

// The margin a document counts for: a credit note takes back the margin of
// the goods it returns (a loss returned is a loss undone), or the whole
// amount of a price it lowers. The homes, the reports and the widget
// builder all count a margin by this rule.
inline double countedMargin(const json &record, double amount, double margin)
{
    if (!isCreditNote(record))
        return margin;
    if (!takesGoodsBack(record))
        return -std::abs(amount);
    // A return typed below zero stores its amount and its cost below zero,
    // its margin with their sign; one at no price has only its cost to tell.
    const bool typedBelowZero = amount < 0 || (amount == 0 && amount - margin < 0);
    return typedBelowZero ? margin : -margin;
}

// What a document or an invoice bills excluding VAT, as the lists, the
// reports and the homes count it: its total less its VAT and its deposits
// (returnable packaging is billed, refunded when it comes back, and is no
// sale), deducted for a credit note. The keys are the record's own: a
// document's "totalAmount", "totalAmountVat", "totalAmountDeposit", an
// invoice's "amount", "vatAmount", "amountDeposit".
struct BilledKeys
{
    const char *total;
    const char *vat;
    const char *deposit;
};
inline constexpr BilledKeys kDocumentTotals{"totalAmount", "totalAmountVat", "totalAmountDeposit"};
inline constexpr BilledKeys kInvoiceTotals{"amount", "vatAmount", "amountDeposit"};

inline double billedExcludingTax(const json &record, const BilledKeys &keys)
{
    const auto figure = [&record](const char *key) {
        const auto found = record.find(key);
        return found != record.end() && found->is_number() ? found->get<double>() : 0.0;
    };
    return countedAmount(record, figure(keys.total) - figure(keys.vat) - figure(keys.deposit));
}

} // namespace zavo::server
