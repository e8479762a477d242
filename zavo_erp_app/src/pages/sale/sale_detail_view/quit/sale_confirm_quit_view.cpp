#include "pages/sale/sale_detail_view/quit/sale_confirm_quit_view.h"

#include <QFuture>

namespace zavo {

QFuture<bool> SaleConfirmQuitView::show(QWidget *, SaleConfirmQuitOptions)
{
    return QtFuture::makeReadyFuture(true);
}

} // namespace zavo
