#pragma once

// The list of sales documents (quotes, orders, delivery notes, credit notes):
// the page "/sale/list" and the picker of the document fields. Highest
// document code first, 14 a page; F1, F2 and F3 start a new quote, order or
// sale.
#include "models/sale/sale_filters.h"
#include "models/sale/sale_header.h"
#include "pages/common/document_list_view.h"

namespace zavo {

using SaleListModalParams = DocumentListParams<SaleHeader>;

class SaleListModal : public DocumentListView<SaleHeader>
{
public:
    static constexpr int kPageSize = 14;

    explicit SaleListModal(SaleListModalParams params, QWidget *parent = nullptr);

    // The search body the list starts from.
    static SaleFilter initialFilter(int page);
};

} // namespace zavo
