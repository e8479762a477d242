#include "pages/sale/sale_detail_view/sale_detail_page.h"

namespace zavo {

QFuture<void> SaleDetailPage::manageHeaderDeposits()
{
    return QtFuture::makeReadyFuture();
}

QFuture<void> SaleDetailPage::manageHeaderPackagings()
{
    return QtFuture::makeReadyFuture();
}

QFuture<void> SaleDetailPage::manageHeaderCosts()
{
    return QtFuture::makeReadyFuture();
}

} // namespace zavo
