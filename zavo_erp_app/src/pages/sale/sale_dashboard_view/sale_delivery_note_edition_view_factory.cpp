#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/common/batch_view_pending.h"

namespace zavo {

QWidget *createSaleDeliveryNoteEditionView()
{
    return pendingBatchView(QStringLiteral("SaleDeliveryNoteEditionView"));
}

} // namespace zavo
