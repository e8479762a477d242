#pragma once

namespace zavo {

class AppContext;

// Registers the import and export dashboard with the route table. Called
// once by the application before its router is made; tests that build the
// shell call it too.
void registerImportPages(AppContext &context);

} // namespace zavo
