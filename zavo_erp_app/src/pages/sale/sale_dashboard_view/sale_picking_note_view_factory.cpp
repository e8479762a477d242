#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_picking_note_view.h"

namespace zavo {

QWidget *createSalePickingNoteView()
{
    return new SalePickingNoteView;
}

} // namespace zavo
