#pragma once

// Sales orders read from a partner's order workbook: a simulation that checks
// every row and keeps nothing, and an import that creates the orders of the
// rows that pass.
#include "domain.h"

#include <string>
#include <vector>

namespace zavo::server::imports {

// How a partner's rows become orders: the customer of rows that name none,
// the sales segment of the orders, and whether products are found by the
// supplier's reference (of that supplier when one is given) or by code.
struct PartnerOrderOptions
{
    long long customerId = 0;
    long long supplierId = 0;
    long long segmentId = 0;
    bool bySupplierReference = false;
};

// "QTR-MARVELIN" and "QTR-DE-LA-VORSETTE".
bool isPartnerOrderFormat(const std::string &format);

// One partner workbook read as the upload routes read it; the answer of
// runImport. Throws a 404 ApiError when the options name a missing customer.
json runPartnerOrderFile(RequestContext &context,
                         const PartnerOrderOptions &options,
                         const std::string &fileName,
                         const std::string &bytes,
                         bool simulate);

// "/DataManagement/Validate/Sales/FromFile" and "/DataManagement/Import/Sales/FromFile".
std::vector<Route> saleOrderImportRoutes();

} // namespace zavo::server::imports
