#include "helpers/arrival_function_helper.h"

namespace zavo {

namespace arrival_sheets {

ArrivalFunctionHelper::InformationSheets &installed()
{
    static ArrivalFunctionHelper::InformationSheets sheets;
    return sheets;
}

} // namespace arrival_sheets

void ArrivalFunctionHelper::setInformationSheets(InformationSheets sheets)
{
    arrival_sheets::installed() = std::move(sheets);
}

QFuture<void> ArrivalFunctionHelper::displayStockInfo(QWidget *context,
                                                      qint64 productId,
                                                      const QString &productCode,
                                                      const std::optional<QString> &label1)
{
    if (const auto &open = arrival_sheets::installed().stock)
        return open(context, productId, productCode, label1);
    return QtFuture::makeReadyFuture();
}

QFuture<void> ArrivalFunctionHelper::displayLotInfo(QWidget *context,
                                                    const std::optional<Lot> &lot,
                                                    bool attributesEditable)
{
    const auto &open = arrival_sheets::installed().lot;
    if (!open || !lot || lot->id == 0)
        return QtFuture::makeReadyFuture();
    return open(context, lot->id, attributesEditable);
}

QFuture<void> ArrivalFunctionHelper::displayAdditionalInfo(QWidget *context,
                                                           const QString &productCode)
{
    if (const auto &open = arrival_sheets::installed().additionalInfo)
        return open(context, productCode);
    return QtFuture::makeReadyFuture();
}

QFuture<void> ArrivalFunctionHelper::displayLineDetailInfo(QWidget *context, qint64 lineId)
{
    if (const auto &open = arrival_sheets::installed().lineDetail)
        return open(context, lineId);
    return QtFuture::makeReadyFuture();
}

} // namespace zavo
