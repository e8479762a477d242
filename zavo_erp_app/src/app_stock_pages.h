#pragma once

namespace zavo {

class AppContext;

// Registers the stock movement and warehouse pages with the route table. Called once by
// the application before its router is made.
void registerStockPages(AppContext &context);

} // namespace zavo
