#pragma once

namespace zavo {

// Registers the stock movement pages with the route table. Called once by
// the application before its router is made.
void registerStockPages();

} // namespace zavo
