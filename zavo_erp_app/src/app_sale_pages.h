#pragma once

namespace zavo {

class AppContext;

// Registers the sale editor with the route table. Called once by the
// application before its router is made; tests that build the shell call it too.
void registerSalePages(AppContext &context);
// Installs the line sheets SaleFunctionHelper opens (price detail, line
// information, additional information).
void installSaleLineSheets();

} // namespace zavo
