/*
 * Hands the caller a new, parentless preparation labels page to take over.
 */
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_preparation_pins_view.h"

namespace zavo {

QWidget *createSalePreparationPinsView()
{
    return new SalePreparationPinsView;
}

} // namespace zavo
