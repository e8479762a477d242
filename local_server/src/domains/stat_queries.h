#pragma once

// The answers of the ad-hoc statistics queries, for the routes and for the
// printed dashboards: a group-by body gives {group: {key: number}} in the
// order of the first measure, largest first; a raw body gives rows of texts.
#include "json_values.h"

namespace zavo::server {

struct ServerState;
struct RequestContext;

namespace stat {

// The right whose reading a source's rows need beyond the statistics: the
// purchase tables are the arrivals', the sales tables (their margins and
// costs) the sales', and so on.
const std::string &rightOfSource(const std::string &source);
// Refuses a session whose profile does not read the right of `source`.
void requireSourceReader(const RequestContext &context, const std::string &source);

json groupByAnswer(ServerState &state, const json &query);
json rawAnswer(ServerState &state, const json &query);

} // namespace stat
} // namespace zavo::server
