#include "pages/arrival/arrival_detail_view/product_view/arrival_line_actions.h"

#include "helpers/arrival_function_helper.h"
#include "models/product/product.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"

namespace zavo::arrival_line_actions {

ArrivalDetail lineFromProduct(const ArrivalDetailChangeNotifier &notifier,
                              const Product &product,
                              qint64 defaultWarehouseId)
{
    if (auto priced = ArrivalFunctionHelper::arrivalDetailFromProduct(notifier, product)) {
        if (!priced->warehouseId && defaultWarehouseId)
            priced->warehouseId = defaultWarehouseId;
        return *priced;
    }
    // A product without its units still gives a line to fill by hand.
    ArrivalDetail line;
    line.headerId = notifier.headerId();
    line.productId = product.id;
    line.productCode = product.code;
    line.label1 = product.label1;
    line.lineType = QStringLiteral("P");
    line.entryMode = QStringLiteral("UNIT");
    line.fiscalStatus = QStringLiteral("STANDARD");
    const auto &header = notifier.object();
    line.status = header && header->status == u"Q" ? QStringLiteral("Q") : QStringLiteral("N");
    line.boxDecimal = product.boxDecimal;
    line.unitDecimal = product.unitDecimal;
    line.weightDecimal = product.weightDecimal;
    line.tareDecimal = product.tareDecimal;
    line.volumeDecimal = product.volumeDecimal;
    line.priceDecimal = product.priceDecimal;
    if (defaultWarehouseId)
        line.warehouseId = defaultWarehouseId;

    ArrivalDetailExtension extension;
    extension.originId = product.originId;
    extension.splitable = product.splitable;
    extension.batchManagement = product.batchManagement;
    extension.durationManagement = product.durationManagement;
    extension.unitPerBox = product.unitPerBox;
    extension.tarePerBox = product.tarePerBox;
    extension.weightPerBox = product.weightPerBox;
    extension.weightPerUnit = product.weightPerUnit;
    extension.productDefinitionCode = product.productDefinitionCode;
    extension.defaultBuyUnitId = product.defaultBuyUnitId;
    extension.defaultOrderUnitId = product.defaultOrderUnitId;
    if (product.defaultBuyUnit) {
        extension.defaultBuyUnitBase = product.defaultBuyUnit->baseUnit;
        extension.defaultBuyUnitCode = product.defaultBuyUnit->code;
        extension.defaultBuyUnitName = product.defaultBuyUnit->name;
    }
    if (product.defaultOrderUnit) {
        extension.defaultOrderUnitBase = product.defaultOrderUnit->baseUnit;
        extension.defaultOrderUnitCode = product.defaultOrderUnit->code;
        extension.defaultOrderUnitName = product.defaultOrderUnit->name;
    }
    line.detailExtension = extension;
    return line;
}

QFuture<bool> checkBeforeSave(QWidget *context, ArrivalDetail &line, const QString &status)
{
    return ArrivalFunctionHelper::onCheckProductDefinitionCodeAction(context, line, status);
}

QFuture<bool> confirmLines(QWidget *context, const QList<ArrivalDetail> &lines)
{
    return ArrivalFunctionHelper::confirmDetails(context, lines);
}

QFuture<bool> deleteLines(QWidget *context, const QList<ArrivalDetail> &lines)
{
    return ArrivalFunctionHelper::deleteDetails(context, lines);
}

} // namespace zavo::arrival_line_actions
