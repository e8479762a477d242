#pragma once

namespace zavo {

class AppContext;

// Registers the accounting and cost pages with the route table. Called once by the
// application before its router is made.
void registerAccountingPages(AppContext &context);

} // namespace zavo
