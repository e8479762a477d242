/*
 * Builds the credit note screen without a parent, for the dialog to own.
 */
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_credit_note_edition_view.h"

namespace zavo {

QWidget *createSaleCreditNoteEditionView()
{
    return new SaleCreditNoteEditionView();
}

} // namespace zavo
