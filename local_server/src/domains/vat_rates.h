#pragma once

// The folder's dated VAT rates as the client reads them, and the VAT accounts
// purchases post to.
#include "envelope.h"

namespace zavo::server {

struct ServerState;

// The purchase VAT account of a rate (an "ACCOUNTING_NUMBER" item): the one
// the rate names, else the deductible-VAT account ("4456..."); null for an
// exempt or unknown rate.
json purchaseVatAccount(ServerState &state, const json &vatRateId);

} // namespace zavo::server
