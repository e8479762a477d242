#pragma once

#include "envelope.h"

namespace zavo::server {

struct ServerState;

// Completes a document cost row from the referential cost it names: code,
// name, unit ("%" for a percentage) and VAT regime, where the row left them
// empty. A row naming no referential cost stays as sent.
void completeCostFromReferential(ServerState &state, json &entry);

} // namespace zavo::server
