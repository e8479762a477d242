#pragma once

#include <optional>
#include <string>

namespace zavo::server {

struct ServerState;

// The text value of the folder's first setting row of `key`; nothing when
// the row is missing or its value is not text.
std::optional<std::string> settingText(ServerState &state, const std::string &key);
// The same value, or `fallback` when there is none or it is empty.
std::string settingTextOr(ServerState &state, const std::string &key, const std::string &fallback);
// The same value read as a whole number of at most nine digits.
std::optional<long long> settingWholeNumber(ServerState &state, const std::string &key);

} // namespace zavo::server
