#pragma once

// The scope rows of a cost: to which supplier, customer or family (or to
// everybody) it applies, changed only through a cost's create or update
// body.
#include "collection.h"
#include "envelope.h"

#include <optional>

namespace zavo::server {

struct ServerState;

namespace costScopes {

CollectionSchema schema();

// The rows of a cost with their supplier, customer or family filled in.
json rowsOf(ServerState &state, long long costId);

// Checks every edit of `edits` ("CREATE" names the target, "DELETE" a row of
// this cost), then applies them; a refusal leaves the rows as they were.
void apply(ServerState &state, const json &cost, const json &edits, std::optional<long long> userId);

void removeAllOf(ServerState &state, long long costId, std::optional<long long> userId);

// Whether a document of this partner and partner family takes the cost.
bool appliesTo(ServerState &state, long long costId, const json &partnerId, const json &familyId);

} // namespace costScopes

} // namespace zavo::server
