#pragma once

namespace zavo {

// Registers the statistics home (the user-built dashboards) with the route
// table. Called once by the application before its router is made.
void registerStatPages();

} // namespace zavo
