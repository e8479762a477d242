/*
 * Builds the order import screen without a parent, as a plain QWidget.
 */
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_import_view.h"

namespace zavo {

QWidget *createSaleImportView()
{
    return new SaleImportView;
}

} // namespace zavo
