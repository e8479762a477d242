#pragma once

namespace zavo {

class AppContext;

// Registers the product sheet with the route table. Called once by the
// application before its router is made; tests that build the shell call it too.
void registerProductPages(AppContext &context);

} // namespace zavo
