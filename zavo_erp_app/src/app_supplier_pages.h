#pragma once

namespace zavo {

class AppContext;

// Registers the supplier pages with the route table (the sheet, the
// attribute models and their detail) and installs the new-supplier wizard
// that SupplierFunctionHelper::newSupplier opens. Called once by the
// application before its router is made; tests that build the shell call it
// too.
void registerSupplierPages(AppContext &context);

} // namespace zavo
