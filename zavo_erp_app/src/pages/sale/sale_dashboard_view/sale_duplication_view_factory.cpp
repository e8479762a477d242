/*
 * Builds the sales duplication screen without a parent, as a plain QWidget.
 */
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_duplication_view.h"

namespace zavo {

QWidget *createSaleDuplicationView()
{
    return new SaleDuplicationView();
}

} // namespace zavo
