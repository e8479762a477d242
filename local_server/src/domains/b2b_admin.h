#pragma once

// The order portal's back office ("/B2BAdmin"): customer access, sign-in
// accounts, carts, catalogue sections and themes. Reads need a session,
// writes an administrator's session.
#include "domain.h"

#include <zavo_shared/audit_vocabulary.h>

#include <string>
#include <vector>

namespace zavo::server::b2b {

inline constexpr const char *kAccesses = "B2bCustomerAccess";
inline constexpr const char *kAccounts = "B2bAccount";
inline constexpr const char *kCarts = "B2bCart";
inline constexpr const char *kSections = "B2bCategory";
inline constexpr const char *kSubLevels = "B2bFamily";
inline constexpr const char *kThemes = "B2bTheme";
inline constexpr std::string_view kAuditRegion = zavo::shared::audit::region::portal;

// id, createDate and createUser of a new record.
void stampNew(RequestContext &context, const std::string &collection, json &record);
// The stored access of a customer, if any.
std::optional<json> accessOfCustomer(ServerState &state, long long customerId);
// "SALE_SEGMENT", "PRODUCT_CATEGORY"...: a 400 when `id` names no active item of that list.
json valueItemOf(ServerState &state, long long id, const std::string &list, const std::string &what);
json mappedItem(const json &valueItem);
void refuse(int status, const std::string &code, const std::string &english, const std::string &french);

std::vector<Route> cartRoutes();
std::vector<Route> catalogueRoutes();
std::vector<CollectionSchema> cartAndCatalogueSchemas();

} // namespace zavo::server::b2b
