#pragma once

// The list of posted supplier invoices, the picker of the supplier-invoice
// field: highest internal invoice number first, 14 a page, optionally of one
// supplier only (a fixed part of every search). Opened to manage the invoices,
// it also takes an invoice back (its documents are to invoice again) and
// re-allocates the invoices of a period.
#include "models/arrival/arrival_invoice.h"
#include "pages/common/document_list_view.h"

namespace zavo {

struct ArrivalInvoiceListModalParams : DocumentPickParams<ArrivalInvoice>
{
    std::optional<QString> supplierCode;
    bool manage = false; // the de-invoicing (F2) and re-allocation (F3) buttons
};

class ArrivalInvoiceListModal : public DocumentListView<ArrivalInvoice>
{
public:
    static constexpr int kPageSize = 14;

    explicit ArrivalInvoiceListModal(ArrivalInvoiceListModalParams params,
                                     QWidget *parent = nullptr);

    static ArrivalInvoiceFilter initialFilter(const std::optional<QString> &supplierCode);

    // The list with its management buttons in a dialog "Supplier invoices".
    static QFuture<void> showManaged(QWidget *context);

    // Takes the highlighted invoice back after a question; resolves once the
    // list is read again (nothing happens without a highlighted invoice).
    QFuture<void> deInvoiceHighlighted();
};

} // namespace zavo
