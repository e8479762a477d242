#include "pages/arrival/arrival_dashboard_view/arrival_batch_views.h"
#include "pages/arrival/arrival_dashboard_view/arrival_supply_note_edition_view.h"

namespace zavo {

QWidget *createArrivalSupplyNoteEditionView()
{
    return new ArrivalSupplyNoteEditionView();
}

} // namespace zavo
