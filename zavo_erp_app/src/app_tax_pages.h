#pragma once

namespace zavo {

class AppContext;

// Registers the tax list and the tax sheet for their routes.
void registerTaxPages(AppContext &context);

} // namespace zavo
