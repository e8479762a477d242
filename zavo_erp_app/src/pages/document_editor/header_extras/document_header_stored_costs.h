#pragma once
// Takes what the server stored for a document's costs, and the totals it
// recomputed, into both the edited document and its saved copy, then
// notifies: header edits still pending stay pending, and nothing else counts
// as modified. Works for the sales and the purchase header alike.
#include "models/_general/form_change_notifier.h"

namespace zavo::DocumentHeaderStoredCosts {

template<class Header>
Header withStoredCosts(Header header, const Header &stored)
{
    header.totalCosts = stored.totalCosts;
    header.unitCosts = stored.unitCosts;
    header.feeWaiverWarnings = stored.feeWaiverWarnings;
    header.totalAmountLines = stored.totalAmountLines;
    header.totalAmountTaxes = stored.totalAmountTaxes;
    header.totalAmountFees = stored.totalAmountFees;
    header.totalAmountCharges = stored.totalAmountCharges;
    header.totalAmountDeposit = stored.totalAmountDeposit;
    header.totalAmountVat = stored.totalAmountVat;
    header.totalAmount = stored.totalAmount;
    header.taxes = stored.taxes;
    header.includedTaxes = stored.includedTaxes;
    return header;
}

// `take(header)` gives the header with the stored values in it.
template<class Header, class Take>
void apply(FormChangeNotifier<Header> &notifier, Take take)
{
    if (!notifier.object())
        return;
    const Header current = take(*notifier.object());
    if (notifier.memory())
        notifier.updateBaseObject(take(*notifier.memory()), true);
    notifier.updateBaseObject(current, false);
}

template<class Header>
void apply(FormChangeNotifier<Header> &notifier, const Header &stored)
{
    apply(notifier, [&stored](Header header) { return withStoredCosts(std::move(header), stored); });
}

} // namespace zavo::DocumentHeaderStoredCosts
