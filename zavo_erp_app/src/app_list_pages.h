#pragma once

namespace zavo {

class AppContext;

// Register the entity list pages with the route table and their picker form
// with ListPickers. Called once by the application before its router is made;
// tests that build the shell call them too.
void registerMasterDataListPages(AppContext &context); // products, customers, suppliers
void registerDocumentListPages(AppContext &context);   // lots, sales, arrivals, their invoices

inline void registerEntityListPages(AppContext &context)
{
    registerMasterDataListPages(context);
    registerDocumentListPages(context);
}

} // namespace zavo
