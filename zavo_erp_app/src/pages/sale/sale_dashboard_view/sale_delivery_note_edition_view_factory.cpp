/*
 * Builds the delivery note screen without a parent and returns it as a plain QWidget.
 */
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_delivery_note_edition_view.h"

namespace zavo {

QWidget *createSaleDeliveryNoteEditionView()
{
    return new SaleDeliveryNoteEditionView();
}

} // namespace zavo
