#include "pages/arrival/arrival_dashboard_view/arrival_batch_views.h"
#include "pages/arrival/arrival_dashboard_view/arrival_credit_note_edition_view.h"

namespace zavo {

QWidget *createArrivalCreditNoteEditionView()
{
    return new ArrivalCreditNoteEditionView();
}

} // namespace zavo
