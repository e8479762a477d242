#pragma once

namespace zavo {

class AppContext;

// Registers the delivery dashboard, round and vehicle pages with the route
// table. Called once by the application before its router is made.
void registerDeliveryPages(AppContext &context);

} // namespace zavo
