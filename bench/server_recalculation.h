#pragma once

#include "server_engine_calls.h"

namespace zavo::bench {

// The recalculation of stock and prices: one product's (the salmon's, and
// that of the line the fill copied, which every filled sale holds, as the
// fill made them, then with each of them moving its stock), wall time and
// server CPU; then the settings writes of another session sent while one
// product, the product of every sale and the whole folder are recalculated,
// and how long each waited for its answer.
void measureRecalculation(Engine &engine, EngineCalls &calls, int samples);

} // namespace zavo::bench
