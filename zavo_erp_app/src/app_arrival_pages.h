#pragma once

namespace zavo {

class AppContext;

// Registers the arrival editor with the route table. Called once by the
// application before its router is made; tests that build the shell call it too.
void registerArrivalPages(AppContext &context);
// Installs the stock and lot information dialogs the arrival editor opens.
void installArrivalInformationSheets();

} // namespace zavo
