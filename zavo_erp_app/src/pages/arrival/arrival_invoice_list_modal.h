#pragma once

// The list of posted supplier invoices, the picker of the supplier-invoice
// field: highest internal invoice number first, 14 a page, optionally of one
// supplier only (a fixed part of every search).
#include "models/arrival/arrival_invoice.h"
#include "pages/common/document_list_view.h"

namespace zavo {

struct ArrivalInvoiceListModalParams : DocumentPickParams<ArrivalInvoice>
{
    std::optional<QString> supplierCode;
};

class ArrivalInvoiceListModal : public DocumentListView<ArrivalInvoice>
{
public:
    static constexpr int kPageSize = 14;

    explicit ArrivalInvoiceListModal(ArrivalInvoiceListModalParams params,
                                     QWidget *parent = nullptr);

    static ArrivalInvoiceFilter initialFilter(const std::optional<QString> &supplierCode);
};

} // namespace zavo
