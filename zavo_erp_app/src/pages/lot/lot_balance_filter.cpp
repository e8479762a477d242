/*
 * Hands the start and end of the caller's filter to the shared period view, with an English and a
 * French title.
 */
#include "pages/lot/lot_balance_filter.h"

namespace zavo {

LotBalanceFilterView::LotBalanceFilterView(LotBalanceFilter &filter, QWidget *parent)
    : PeriodFilterView(filter.start,
                       filter.end,
                       QStringLiteral("Period"),
                       QStringLiteral("Période"),
                       QStringLiteral("lotBalanceFilter"),
                       parent)
{}

} // namespace zavo

#include "moc_lot_balance_filter.cpp"
