#pragma once

namespace zavo {

// The excise declaration list and page.
void registerDrmPages();

} // namespace zavo
