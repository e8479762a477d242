#pragma once

// The list of issued sales invoices and credit notes, the picker of the
// invoice field: highest invoice number first, 14 a page, optionally of one
// customer only (a fixed part of every search).
#include "models/sale/sale_filters.h"
#include "models/sale/sale_invoice.h"
#include "pages/common/document_list_view.h"

namespace zavo {

struct SaleInvoiceListModalParams : DocumentPickParams<SaleInvoice>
{
    std::optional<QString> customerCode;
};

class SaleInvoiceListModal : public DocumentListView<SaleInvoice>
{
public:
    static constexpr int kPageSize = 14;

    explicit SaleInvoiceListModal(SaleInvoiceListModalParams params, QWidget *parent = nullptr);

    static SaleInvoiceFilters initialFilter(const std::optional<QString> &customerCode);
};

} // namespace zavo
