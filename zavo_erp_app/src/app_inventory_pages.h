#pragma once

namespace zavo {

// The stock-take list and the page of one stock-take.
void registerInventoryPages();

} // namespace zavo
