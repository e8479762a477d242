#pragma once

namespace zavo {

// Registers the waste declaration list and page with the route table. Called
// once by the application before its router is made.
void registerWastePages();

} // namespace zavo
