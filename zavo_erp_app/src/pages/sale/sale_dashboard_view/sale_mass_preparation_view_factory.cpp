#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_mass_preparation_view.h"

namespace zavo {

QWidget *createSaleMassPreparationView()
{
    return new SaleMassPreparationView;
}

} // namespace zavo
