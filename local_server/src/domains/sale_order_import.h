#pragma once

// Sales orders read from a partner's order workbook: a simulation that checks
// every row and keeps nothing, and an import that creates the orders of the
// rows that pass.
#include "domain.h"

#include <vector>

namespace zavo::server::imports {

// "/DataManagement/Validate/Sales/FromFile" and "/DataManagement/Import/Sales/FromFile".
std::vector<Route> saleOrderImportRoutes();

} // namespace zavo::server::imports
