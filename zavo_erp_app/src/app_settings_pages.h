#pragma once

namespace zavo {

// Registers the settings page with the route table. Called once by the
// application before its router is made; tests that build the shell call it too.
void registerSettingsPages();

} // namespace zavo
