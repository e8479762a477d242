#pragma once

// The product as every reply carries it (display records filled), for the
// resources that nest a product in their own records.
#include "domain.h"

namespace zavo::server {

json productReply(ServerState &state, const json &stored);

} // namespace zavo::server
