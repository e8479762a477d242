#pragma once

#include "envelope.h"

#include <zavo_shared/audit_vocabulary.h>

namespace zavo::server {

struct ServerState;

// The deposit item with that id (code, name, price, unit, VAT regime and
// supplier references); null when none. A deposit item is a value item of
// the list "DEPOSIT_PRODUCT" with its price row, so that the value list, the
// product links and the sales' deposit lines all read the same records.
json depositProduct(ServerState &state, const json &id);

namespace deposits {

inline constexpr const char *kSupplierReferences = "DepositSupplierReference";
inline constexpr const char *kSaleReturns = "DepositSaleReturn";
inline constexpr const char *kArrivalReturns = "DepositArrivalReturn";
inline constexpr const char *kBalances = "DepositBalance";
inline constexpr std::string_view kAuditRegion = zavo::shared::audit::region::deposit;

} // namespace deposits

} // namespace zavo::server
