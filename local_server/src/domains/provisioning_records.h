#pragma once

// What the files of the provisioning resource share: its collections, the
// lookups of statuses and purchasing teams (provisioning.cpp, with the
// domain), and the handlers of the follow-up lines
// (provisioning_lines.cpp), the status catalogue
// (provisioning_statuses.cpp) and the teams (provisioning_teams.cpp).
#include "domain.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server::provisioning {

inline constexpr const char *kStatuses = "SupplyStatus";
inline constexpr const char *kTracking = "ProvisioningTracking";
inline constexpr const char *kHistory = "ProvisioningHistory";
inline constexpr const char *kUserTeams = "ProvisioningUserTeam";
inline constexpr const char *kSupplierTeams = "ProvisioningSupplierTeam";
inline constexpr const char *kTeamList = "PURCHASING_TEAM";

// Every record of the collection; none when it is not declared.
std::vector<json> all(ServerState &state, const std::string &collection);
// A number as the history writes it (up to 10 significant digits).
std::string numberText(double value);
// The status catalogue in its order.
std::vector<json> statuses(ServerState &state);
json statusReply(const json &status);
// The first active status of a category, in catalogue order; 0 for none.
long long firstOf(ServerState &state, const std::string &category);
// The purchasing team of this identifier, or null.
json team(ServerState &state, const json &id);
// The same; a 404 when there is none.
json requireTeam(ServerState &state, long long id);
// The team the row of `collection` whose `key` is `id` puts it in.
std::optional<long long> teamOf(ServerState &state,
                                const char *collection,
                                const char *key,
                                long long id);

// The sales-order lines followed up: product lines still to deliver on open orders.
bool followed(const json &header, const json &line);

json searchLines(RequestContext &context);
json history(RequestContext &context);
json updateLine(RequestContext &context);

json catalog(RequestContext &context);
json newStatus(RequestContext &context);
json updateStatus(RequestContext &context);
json deleteStatus(RequestContext &context);

json teamUsers(RequestContext &context);
json teamSuppliers(RequestContext &context);
json assignUser(RequestContext &context);
json assignSupplier(RequestContext &context);
json searchSuppliers(RequestContext &context);

// The demo's teams, statuses and followed lines (provisioning_demo.cpp).
void seedDemo(ServerState &state);

} // namespace zavo::server::provisioning
