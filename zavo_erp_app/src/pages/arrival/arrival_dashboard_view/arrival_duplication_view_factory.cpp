#include "pages/arrival/arrival_dashboard_view/arrival_batch_views.h"
#include "pages/arrival/arrival_dashboard_view/arrival_duplication_view.h"

namespace zavo {

QWidget *createArrivalDuplicationView()
{
    return new ArrivalDuplicationView();
}

} // namespace zavo
