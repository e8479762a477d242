#pragma once

namespace zavo {

// Registers the statistics home (the user-built dashboards) and the fixed
// report pages (rankings, year-on-year, fidelity, sales by family and by
// category) with the route table. Called once by the application before its
// router is made.
void registerStatPages();

} // namespace zavo
