/*
 * Forwards requests to open a line's sheets to handlers installed from elsewhere, so this code
 * needs no knowledge of the widgets behind them. The handlers sit in one shared LineSheets that
 * setLineSheets fills; a display method whose handler is empty opens nothing and returns a
 * finished future.
 */
#include "helpers/sale_function_helper.h"

namespace zavo {

namespace sale_line_sheets {

SaleFunctionHelper::LineSheets &installed()
{
    // Built on the first call, so it does not depend on the initialisation order of other statics.
    static SaleFunctionHelper::LineSheets sheets;
    return sheets;
}

} // namespace sale_line_sheets

void SaleFunctionHelper::setLineSheets(LineSheets sheets)
{
    // The whole set is replaced: a handler left empty in a later call is dropped, not kept.
    sale_line_sheets::installed() = std::move(sheets);
}

QFuture<void> SaleFunctionHelper::displayPriceDetail(QWidget *context,
                                                     qint64 productId,
                                                     std::optional<qint64> lotId,
                                                     SaleDetailChangeNotifier &editState)
{
    if (const auto &open = sale_line_sheets::installed().priceDetail)
        return open(context, productId, lotId, editState);
    return QtFuture::makeReadyFuture();
}

QFuture<void> SaleFunctionHelper::displayLineDetailInfo(QWidget *context, qint64 lineId)
{
    if (const auto &open = sale_line_sheets::installed().lineDetail)
        return open(context, lineId);
    return QtFuture::makeReadyFuture();
}

QFuture<void> SaleFunctionHelper::displayAdditionalInfo(QWidget *context,
                                                        const QString &productCode,
                                                        qint64 lineId)
{
    if (const auto &open = sale_line_sheets::installed().additionalInfo)
        return open(context, productCode, lineId);
    return QtFuture::makeReadyFuture();
}

} // namespace zavo
