#pragma once

#include "envelope.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server {

struct ServerState;

// Look-ups of users and profiles that sign-in, the access check and the user
// administration share.
namespace users {

inline constexpr const char *kAdminProfileCode = "ADMIN";

// The stored user whose login is exactly `login` (case included).
std::optional<json> byLogin(ServerState &state, const std::string &login);
// The user's profile code is exactly "ADMIN".
bool isAdministrator(ServerState &state, long long userId);
// The user's profile grants `flag` ("canDelete", "canUpdate"...) on the right
// keyed `rightKey`; the administrator holds every right.
bool grants(ServerState &state,
            long long userId,
            const std::string &rightKey,
            const std::string &flag);
// Whether it grants `flag` on at least one of `rightKeys`.
bool grantsAny(ServerState &state,
               long long userId,
               const std::vector<std::string> &rightKeys,
               const std::string &flag);
// The user as clients see it: no password, the profile with its rights embedded.
json view(ServerState &state, const json &user);

} // namespace users

} // namespace zavo::server
