#pragma once

namespace zavo {

class AppContext;

// Registers the tariff pages with the route table. Called once by the
// application before its router is made.
void registerTariffPages(AppContext &context);

} // namespace zavo
