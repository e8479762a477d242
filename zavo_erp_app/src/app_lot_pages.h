#pragma once

namespace zavo {

class AppContext;

// Registers the lot sheet, the lot balance and the lot traceability pages
// with the route table. Called once by the application before its router is
// made; tests that build the shell call it too.
void registerLotPages(AppContext &context);

} // namespace zavo
