#pragma once

#include "envelope.h"

namespace zavo::server {

struct ServerState;

// The deposit item with that id (code, name, price, unit); null when none.
json depositProduct(ServerState &state, const json &id);

} // namespace zavo::server
