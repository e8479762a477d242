#pragma once

namespace zavo {

// Registers the VAT page with the route table. Called once by the application
// before its router is made; tests that build the shell call it too.
void registerVatPages();

} // namespace zavo
