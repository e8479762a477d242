#pragma once

namespace zavo {

// Registers the production order pages with the route table. Called once by
// the application before its router is made.
void registerManufacturingPages();

} // namespace zavo
