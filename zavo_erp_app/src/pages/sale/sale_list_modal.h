#pragma once

// The list of sales documents (quotes, orders, delivery notes, credit notes):
// the page "/sale/list" and the picker of the document fields. Highest
// document code first, 14 a page; F1, F2 and F3 start a new quote, order or
// sale.
#include "models/sale/sale_filters.h"
#include "models/sale/sale_header.h"
#include "pages/common/document_list_modal.h"

namespace zavo {

using SaleListModalParams = DocumentListParams<SaleHeader>;

DocumentListSetup<SaleHeader> documentListSetup(SaleListModalParams params);

using SaleListModal = DocumentListModal<SaleHeader, SaleFilter>;

} // namespace zavo
