#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_mass_document_edition_view.h"

namespace zavo {

QWidget *createSaleMassDocumentEditionView()
{
    return new SaleMassDocumentEditionView();
}

} // namespace zavo
