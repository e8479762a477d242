#pragma once

namespace zavo {

class AppContext;

// Registers the marketplace page with the route table. Called once by the
// application before its router is made; tests that build the shell call it too.
void registerModulePages(AppContext &context);

} // namespace zavo
