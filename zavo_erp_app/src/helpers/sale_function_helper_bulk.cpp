/*
 * Runs one server action over a list of selected sales lines and gathers which of them were
 * refused. Each batch method gives saleBulkRun a verb and a per-line action; saleBulkRun turns the
 * lines into steps, a progress text plus a deferred call, and hands them to BulkLineRun. The
 * per-line action sends its request and passes the pending reply to saleBulkOutcome, which gives
 * no value for a line that was done and a LineErrorResult for one that was not.
 */
#include "helpers/sale_function_helper.h"

#include "helpers/api_helpers.h"
#include "helpers/bulk_line_run.h"
#include "services/sale/sale_service.h"

#include <QPointer>
#include <QWidget>

namespace zavo {

namespace {

// Whether a line's payload says its action was done: a plain false did not.
template<class T>
bool lineActionDone(const T &)
{
    // Chosen for payloads that are not bool: for those, having a payload at all counts as success.
    return true;
}
bool lineActionDone(bool done)
{
    // For a bool payload both overloads match equally well and the non-template one wins, so a
    // reply carrying false counts as a refusal although it has a payload.
    return done;
}

// Reads a line's reply: a reply without payload, or one of false, is a refusal of that line.
template<class T>
QFuture<std::optional<LineErrorResult>> saleBulkOutcome(QFuture<ZavoResponseDTO<T>> request,
                                                        QWidget *context,
                                                        const SaleDetail &line,
                                                        bool notify)
{
    // The continuation runs after this function has returned, so it can hold neither the raw
    // widget, which may be gone by then, nor the line reference. The guard turns null with the
    // widget, and the three line fields needed for an error report are copied.
    QPointer<QWidget> guard(context);
    const qint64 lineId = line.id;
    const QString code = line.productCode;
    const std::optional<QString> label = line.label1;
    return request.then([guard, lineId, code, label, notify](const ZavoResponseDTO<T> &reply)
                            -> std::optional<LineErrorResult> {
        const auto payload = ApiHelpers::readResponse(reply, guard.data(), false, notify).result();
        if (payload && lineActionDone(*payload))
            return std::nullopt;
        return LineErrorResult::make(lineId, code, label, reply.error);
    });
}

// Builds every step before any request is sent. The steps are called later, so each one captures
// its own copy of the line and of the action, and reads the widget through the guard at the moment
// it runs.
template<class PerLine>
QFuture<bool> saleBulkRun(QWidget *context,
                          const QList<SaleDetail> &lines,
                          const QString &verb,
                          PerLine perLine)
{
    QPointer<QWidget> guard(context);
    QList<BulkLineStep> steps;
    steps.reserve(lines.size());
    for (const SaleDetail &line : lines)
        steps.append(BulkLineStep{SaleFunctionHelper::bulkProgressText(verb, line),
                                  [guard, line, perLine] { return perLine(guard.data(), line); }});
    return BulkLineRun::run(context, std::move(steps));
}

} // namespace

QString SaleFunctionHelper::bulkProgressText(const QString &verb, const SaleDetail &line)
{
    // A line without its own snapshot passes no unit name; the quantity is still asked for and may
    // be missing too.
    const std::optional<QString> unitName = line.detailExtension
                                                ? line.detailExtension->defaultSellUnitName
                                                : std::nullopt;
    return BulkLineRun::progressText(verb,
                                     line.productCode,
                                     line.label1,
                                     unitName,
                                     getSaleDetailSellQuantity(line));
}

UpdateSaleDetail SaleFunctionHelper::confirmationBody(const SaleDetail &line)
{
    UpdateSaleDetail body;
    body.detailId = line.id;
    // A line without product id sends 0, as the body is given a plain value here.
    body.productId = line.productId.value_or(0);
    body.status = QStringLiteral("C");
    body.label1 = line.label1.value_or(QString());
    body.label2 = line.label2.value_or(QString());
    body.preparationInstructions1 = line.preparationInstructions1.value_or(QString());
    body.preparationInstructions2 = line.preparationInstructions2.value_or(QString());
    // Labels, instructions, purchase price and entry mode come from the line itself whatever its
    // status; only the fields set by takeLayer depend on the layer.
    body.purchasePrice = line.purchasePrice;
    body.entryMode = line.entryMode;
    if (line.detailExtension) {
        body.supplierId = line.detailExtension->supplierId;
        body.originId = line.detailExtension->originId;
    }
    // Generic because the line and its order layer are different types with the same field names.
    // Missing quantities, price and discount are sent as 0, while lot and warehouse ids are passed
    // on as they are.
    const auto takeLayer = [&body](const auto &layer) {
        body.lotId = layer.lotId;
        body.warehouseId = layer.warehouseId;
        body.tare = layer.tare.value_or(0);
        body.box = layer.box.value_or(0);
        body.unit = layer.unit.value_or(0);
        body.volume = layer.volume.value_or(0);
        body.weight = layer.weight.value_or(0);
        body.priceEntry = layer.priceEntry.value_or(0);
        body.discount = layer.discount.value_or(0);
        body.isFree = layer.isFree;
        body.isNetWeightPrice = layer.isNetWeightPrice;
    };
    // With 5 boxes on the line and 3 in its order layer, status "N" sends 3 and any other status
    // sends 5.
    if (line.status == u"N") {
        // An ordered line without its ordered values sends none.
        if (line.orderDetail)
            takeLayer(*line.orderDetail);
    } else {
        takeLayer(line);
    }
    return body;
}

QFuture<std::optional<LineErrorResult>> SaleFunctionHelper::onConfirmDetail(QWidget *context,
                                                                            const SaleDetail &line)
{
    return saleBulkOutcome(SaleService::updateSaleDetail(confirmationBody(line)), context, line, false);
}

QFuture<std::optional<LineErrorResult>> SaleFunctionHelper::onResetDetail(QWidget *context,
                                                                          const SaleDetail &line)
{
    return saleBulkOutcome(SaleService::resetDetail(line.id), context, line, false);
}

QFuture<std::optional<LineErrorResult>> SaleFunctionHelper::onDeleteDetail(QWidget *context,
                                                                           const SaleDetail &line)
{
    // Deletion passes true for notify to readResponse; confirming, resetting and moving pass false
    // and leave the refusal to the returned result.
    return saleBulkOutcome(SaleService::deleteSaleDetail(line.id), context, line, true);
}

QFuture<std::optional<LineErrorResult>> SaleFunctionHelper::onMoveDetail(QWidget *context,
                                                                         const SaleDetail &line,
                                                                         qint64 destinationHeaderId)
{
    MoveSaleDetail body;
    body.detailId = line.id;
    body.destinationHeaderId = destinationHeaderId;
    return saleBulkOutcome(SaleService::moveSaleDetail(body), context, line, false);
}

QFuture<bool> SaleFunctionHelper::confirmDetails(QWidget *context, const QList<SaleDetail> &lines)
{
    return saleBulkRun(context, lines, QStringLiteral("Confirmation "), &onConfirmDetail);
}

QFuture<bool> SaleFunctionHelper::resetDetails(QWidget *context, const QList<SaleDetail> &lines)
{
    return saleBulkRun(context, lines, QStringLiteral("Déconfirmation "), &onResetDetail);
}

QFuture<bool> SaleFunctionHelper::deleteDetails(QWidget *context, const QList<SaleDetail> &lines)
{
    return saleBulkRun(context, lines, QStringLiteral("Suppression: "), &onDeleteDetail);
}

QFuture<bool> SaleFunctionHelper::moveDetails(QWidget *context,
                                              const QList<SaleDetail> &lines,
                                              qint64 destinationHeaderId)
{
    // The lambda binds the destination, so that a move fits the two-argument call saleBulkRun
    // makes for each line.
    return saleBulkRun(context,
                       lines,
                       QStringLiteral("Deplacement: "),
                       [destinationHeaderId](QWidget *target, const SaleDetail &line) {
                           return onMoveDetail(target, line, destinationHeaderId);
                       });
}

} // namespace zavo
