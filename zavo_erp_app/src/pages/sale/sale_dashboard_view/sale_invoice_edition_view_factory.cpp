/*
 * Creates the invoice issuing screen without a parent, leaving ownership to the caller.
 */
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_edition_view.h"

namespace zavo {

QWidget *createSaleInvoiceEditionView()
{
    return new SaleInvoiceEditionView;
}

} // namespace zavo
