#pragma once

// The answers of the ad-hoc statistics queries, for the routes and for the
// printed dashboards: a group-by body gives {group: {key: number}} in the
// order of the first measure, largest first; a raw body gives rows of texts.
#include "json_values.h"

namespace zavo::server {

struct ServerState;

namespace stat {

json groupByAnswer(ServerState &state, const json &query);
json rawAnswer(ServerState &state, const json &query);

} // namespace stat
} // namespace zavo::server
