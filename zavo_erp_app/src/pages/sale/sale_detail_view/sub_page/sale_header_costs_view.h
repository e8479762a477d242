#pragma once
// The fees and charges of a sales document header, from the sales referential.
#include "models/sale/sale_header.h"
#include "pages/document_editor/header_extras/document_header_costs_view.h"

namespace zavo {

using SaleHeaderCostsResult = DocumentHeaderCostsResult;
using SaleHeaderCostsView = DocumentHeaderCostsView;

inline DocumentHeaderCostsOptions saleHeaderCostsOptions()
{
    return {QStringLiteral("SALE"), QStringLiteral("sale")};
}

} // namespace zavo
