#pragma once

namespace zavo {

// Registers the customer module's pages that stand on their own (the
// customers dashboard) in the route table, and the creation wizard that
// CustomerFunctionHelper::newCustomer opens.
void registerCustomerPages();

} // namespace zavo
