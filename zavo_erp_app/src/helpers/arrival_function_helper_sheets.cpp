#include "helpers/arrival_function_helper.h"

#include "pages/lot/lot_info_view.h"
#include "pages/product/product_stock_detail_page.h"

namespace zavo {

void ArrivalFunctionHelper::displayStockInfo(QWidget *context,
                                             qint64 productId,
                                             const QString &productCode,
                                             const std::optional<QString> &label1)
{
    ProductStockDetailPage::open(context, productId, productCode, label1);
}

void ArrivalFunctionHelper::displayLotInfo(QWidget *context, qint64 lotId, bool attributesEditable)
{
    LotInfoView::open(context, lotId, attributesEditable);
}

} // namespace zavo
