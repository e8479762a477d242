#pragma once

namespace zavo {

// Registers the deposit item and deposit return pages with the route table.
// Called once by the application before its router is made.
void registerDepositPages();

} // namespace zavo
