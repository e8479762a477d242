#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_journal_view.h"

namespace zavo {

QWidget *createSaleJournalView()
{
    return new SaleJournalView;
}

} // namespace zavo
