#pragma once

// The product as every reply carries it (display records filled), for the
// resources that nest a product in their own records, and the product and
// lot as document lines carry them.
#include "domain.h"

namespace zavo::server {

json productReply(ServerState &state, const json &stored);

// The product as a document line carries it: every field and list of the
// product's own, while the records it names (its value items, units,
// supplier and warehouse, and those named by its stock rows, supplier
// references, translations and deposit links) come without lists of their
// own: a line reads their codes and names, never their translations, a
// supplier's contacts or a warehouse's aisles. The product so carried is
// equal to its whole reply by the client's product equality.
json lineProductReply(ServerState &state, const json &stored);

// The lot as a document line carries it, by the same rule: its own fields,
// attributes and stock rows, the warehouses of those rows without their
// aisles. A line reads its lot's code, attributes and the last inventory of
// its rows; the lot's sheet reads the lot again.
json lineLotReply(ServerState &state, const json &stored);

} // namespace zavo::server
