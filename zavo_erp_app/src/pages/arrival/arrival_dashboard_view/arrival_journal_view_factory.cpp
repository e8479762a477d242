#include "pages/arrival/arrival_dashboard_view/arrival_batch_views.h"
#include "pages/arrival/arrival_dashboard_view/arrival_journal_view.h"

namespace zavo {

QWidget *createArrivalJournalView()
{
    return new ArrivalJournalView;
}

} // namespace zavo
