#include "pages/arrival/arrival_detail_view/product_view/arrival_line_actions.h"

#include "helpers/bulk_line_run.h"
#include "models/product/product.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_entry.h"
#include "services/arrival/arrival_service.h"

namespace zavo::arrival_line_actions {

namespace {

std::optional<LineErrorResult> arrivalLineFailure(const ArrivalDetail &line,
                                                  const std::optional<ZavoResponseError> &error,
                                                  bool succeeded)
{
    if (succeeded)
        return std::nullopt;
    return LineErrorResult::make(line.id, line.productCode, line.label1, error);
}

QString arrivalProgressText(const QString &verb, const ArrivalDetail &line)
{
    const ArrivalDetailValues shown = line.shown();
    return BulkLineRun::progressText(verb, line.productCode, shown.label1,
                                     line.detailExtension ? line.detailExtension->defaultBuyUnitName
                                                          : std::nullopt,
                                     shown.buyQuantity);
}

} // namespace

ArrivalDetail lineFromProduct(const ArrivalDetailChangeNotifier &notifier,
                              const Product &product,
                              qint64 defaultWarehouseId)
{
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

QFuture<bool> checkBeforeSave(QWidget *, ArrivalDetail &, const QString &)
{
    // The traceability forms of received fish and meat hook in here.
    return QtFuture::makeReadyFuture(true);
}

QFuture<bool> confirmLines(QWidget *context, const QList<ArrivalDetail> &lines)
{
    QList<BulkLineStep> steps;
    for (const ArrivalDetail &line : lines) {
        steps.append({arrivalProgressText(QStringLiteral("Confirmation : "), line), [line] {
                          // The values of the line's layer, weight net, tare as stored.
                          ArrivalLineEntry entry(false);
                          entry.loadListed(line, {});
                          return ArrivalService::updateArrivalDetail(entry.updateBody(QStringLiteral("C")))
                              .then([line](const ZavoResponseDTO<ArrivalDetail> &reply) {
                                  return arrivalLineFailure(line, reply.error,
                                                            reply.response.has_value());
                              });
                      }});
    }
    return BulkLineRun::run(context, steps);
}

QFuture<bool> deleteLines(QWidget *context, const QList<ArrivalDetail> &lines)
{
    QList<BulkLineStep> steps;
    for (const ArrivalDetail &line : lines) {
        steps.append({arrivalProgressText(QStringLiteral("Suppression : "), line), [line] {
                          return ArrivalService::deleteArrivalDetail(line.id).then(
                              [line](const ZavoResponseDTO<bool> &reply) {
                                  return arrivalLineFailure(line, reply.error,
                                                            reply.response.value_or(false));
                              });
                      }});
    }
    return BulkLineRun::run(context, steps);
}

} // namespace zavo::arrival_line_actions
