#pragma once

#include "envelope.h"

#include <string>

namespace zavo::server {

struct ServerState;

// Completes a document cost row from the referential cost it names: code,
// name, unit ("%" for a percentage), VAT regime and, for a fee, accounting
// number, where the row left them empty. A row naming no referential cost
// stays as sent.
void completeCostFromReferential(ServerState &state, json &entry);

// The cost rows a new document of `costScope` ("SALE" or "ARRIVAL") starts
// with: the referential's active costs with a value whose scope rows name
// the partner, its family or everybody, as {"unitCosts": [...],
// "totalCosts": [...]}, numbered from `firstId` on.
json costsTakenBy(ServerState &state, const std::string &costScope, const json &partner, long long firstId);

} // namespace zavo::server
