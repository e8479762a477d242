#pragma once

// The demo folder's past: sixteen months of trade before the day's scripted
// documents, made through the same operations as a user's requests. Each
// month the suppliers deliver what the customers will buy in it (received
// into lots, then invoiced by the supplier); the customers' quotes become
// orders, delivery notes and invoices, a few are credited, and the invoices
// are paid. A fixed sequence of values chooses partners, products and
// quantities, so every demo folder holds the same past, moved with the
// folder's day.
#include "domain.h"

namespace zavo::server::demo_history {

// Where the past's ids start: the scripted documents, written after it, keep
// the ids they have always had (the fixtures and the tests name them).
inline constexpr long long kFirstId = 1'000'000;

void writeDemoHistory(ServerState &state);

// The measures of `boxes` boxes of a demo product, as its packing gives them;
// a product sold by the bottle counts its volume in bottles, so that what is
// received and what is sold are counted alike.
void takeMeasures(ServerState &state, json &body, const json &product, double boxes);

} // namespace zavo::server::demo_history
