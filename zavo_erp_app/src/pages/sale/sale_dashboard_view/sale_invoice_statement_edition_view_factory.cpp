#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_statement_edition_view.h"

namespace zavo {

QWidget *createSaleInvoiceStatementEditionView()
{
    return new SaleInvoiceStatementEditionView();
}

} // namespace zavo
