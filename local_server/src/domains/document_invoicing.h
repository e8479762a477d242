#pragma once

// What sales and purchase invoicing share: the due date a payment condition
// gives and the walk over a period's invoices that posts them again.
#include "domain.h"

#include <functional>
#include <string>

namespace zavo::server {

// The condition's days after the invoice, then the end of the month,
// fortnight or decade its type names, then its days after that; the invoice
// date itself without a condition.
std::string dueDateOf(const json &condition, const std::string &invoiceDate);

// For the "startDate" to "endDate" period of `body` (to the end of its last
// day), in one transaction: `repost` is given each invoice of `collection`
// dated in it that was not changed by hand. Answers how many invoices the
// period holds, those changed by hand included.
long long repostPeriod(ServerState &state,
                       const std::string &collection,
                       const json &body,
                       const std::function<void(json &invoice)> &repost);

} // namespace zavo::server
