#pragma once

// The folder's dated VAT rates and VAT regimes as the client reads them, and
// the VAT accounts purchases post to.
#include "domain.h"
#include "envelope.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zavo::server {

struct ServerState;

// Sort keys of the rate search naming the regimes' codes.
inline constexpr const char *kVatSortThirdPartyCode = "third_party_appliance_code";
inline constexpr const char *kVatSortProductCode = "product_appliance_code";

// The purchase VAT account of a rate (an "ACCOUNTING_NUMBER" item): the one
// the rate names, else the deductible-VAT account ("4456..."); null for an
// exempt or unknown rate.
json purchaseVatAccount(ServerState &state, const json &vatRateId);

namespace vatRates {

// Of rates of one pair (with their "startDate"), the one in force on `today`
// ("YYYY-MM-DD"): the latest start day not after it, the first on a tie; a
// rate without a start date counts as in force since always.
std::optional<std::size_t> inForce(const std::vector<json> &rates, const std::string &today);

} // namespace vatRates

namespace vatAppliances {

inline constexpr const char *kThirdPartyList = "VAT_THIRD_PARTY_APPLIANCE";
inline constexpr const char *kProductList = "VAT_PRODUCT_APPLIANCE";

// A regime as the client reads it, from the value-list item `id`; null when
// the id names no item of that list.
json reply(ServerState &state, const json &id, bool thirdParty);

// "/Vat/Appliance/ThirdParty/..." and "/Vat/Appliance/Product/...".
std::vector<Route> routes();

} // namespace vatAppliances

} // namespace zavo::server
