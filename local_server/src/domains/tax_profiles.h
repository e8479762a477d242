#pragma once

// The customer, supplier and product tax profiles: named sets of tax regimes
// the records of each kind refer to by the profile's id. The profile tables
// are the one store of profiles; the value lists of the three kinds and the
// nested profile of a customer or supplier are read from them.
#include "domain.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server {
struct ServerState;
}

namespace zavo::server::taxes {

inline constexpr const char *kCustomerProfiles = "TaxCustomerProfile";
inline constexpr const char *kSupplierProfiles = "TaxSupplierProfile";
inline constexpr const char *kProductProfiles = "TaxProductProfile";

// A code as the tax tables keep it: upper case, at most 15 of A-Z 0-9 - _ /.
std::string checkedCode(const json &body);
// A text member of at most `length` characters.
std::string checkedText(const json &body, const std::string &key, std::size_t length, bool required);

// The profile table a value list is answered from, when it is one of the
// three profile lists ("TAX_CUSTOMER_PROFILE", ...).
std::optional<std::string> profileTableOfList(const std::string &listCode);

// The profile as clients read it, each entry the regime with its tax nested;
// null when `id` names no profile of the table.
json profileReply(ServerState &state, const std::string &table, const json &id);

} // namespace zavo::server::taxes
