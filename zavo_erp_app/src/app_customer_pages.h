#pragma once

namespace zavo {

class AppContext;

// Registers the customer pages with the route table (the sheet and the
// dashboard) and installs the creation wizard that
// CustomerFunctionHelper::newCustomer opens. Called once by the application
// before its router is made; tests that build the shell call it too.
void registerCustomerPages(AppContext &context);

} // namespace zavo
