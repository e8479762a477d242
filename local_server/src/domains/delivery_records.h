#pragma once

// The delivery rounds and vehicles: the tables other domains read (customer
// addresses and sale headers name rounds; value lists list both).
#include "envelope.h"
#include "json_values.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zavo::server {

struct ServerState;

namespace delivery {

inline constexpr const char *kRounds = "DeliveryRound";
inline constexpr const char *kVehicles = "Vehicle";
// The right every round and vehicle write needs.
inline constexpr const char *kRightKey = "delivery";

// The rounds carry the sales' orders: the sales right reads them too.
inline const std::vector<std::string> kAlsoReadWith{"sale"};

// The rounds whose code is `text` (any case) or whose name contains it.
std::set<long long> roundsNamed(ServerState &state, const std::string &text);
// ASCII letters in lower case, other bytes kept.
std::string lowerText(std::string text);
// The round a customer's delivery address takes for a delivery on `date`
// (ISO text): the rule of the date's weekday when it delivers on a round of
// its own, else the address's round; the address's round without a date.
json roundOfAddressOn(const json &address, const json &date);
// The round a sales document goes with: its own, else its delivery address's.
std::optional<long long> roundOfDocument(ServerState &state, const json &header);
// "Firstname Lastname" of a user, trimmed; "" when there is none.
std::string userName(ServerState &state, const json &userId);

} // namespace delivery

} // namespace zavo::server
