#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/common/batch_view_pending.h"

namespace zavo {

QWidget *createSaleCreditNoteEditionView()
{
    return pendingBatchView(QStringLiteral("SaleCreditNoteEditionView"));
}

} // namespace zavo
