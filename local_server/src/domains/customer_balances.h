#pragma once

// What a customer owes, worked out from its sales invoices and credit notes,
// the payments received and the delivered documents not yet invoiced. The
// customer record carries the three amounts only as this computes them.
#include <string>

namespace zavo::server {

struct ServerState;

struct CustomerBalances
{
    double outstanding = 0; // invoiced and still unpaid, plus delivered and not yet invoiced
    double invoiced = 0;    // invoiced and still unpaid
    double overdue = 0;     // the unpaid part of invoices already due
};

// `today` as "YYYY-MM-DD"; an invoice is due the day after its due date.
CustomerBalances customerBalances(ServerState &state,
                                  long long customerId,
                                  const std::string &today);

} // namespace zavo::server
