#include "pages/arrival/arrival_dashboard_view/arrival_batch_views.h"
#include "pages/common/batch_view_pending.h"

namespace zavo {

QWidget *createArrivalSupplyNoteEditionView()
{
    return pendingBatchView(QStringLiteral("ArrivalSupplyNoteEditionView"));
}

} // namespace zavo
