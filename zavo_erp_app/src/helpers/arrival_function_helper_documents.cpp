#include "helpers/arrival_function_helper.h"
#include "helpers/arrival_creation_dialogs.h"

#include "helpers/creation_dialog_stand_in.h"
#include "l10n/tx.h"
#include "router/router.h"

#include <QPointer>
#include <QWidget>

namespace zavo {

namespace {

// The inventory date of the first stock row of `warehouseId`.
std::optional<ZavoDateTime> arrivalInventoryDateIn(const std::optional<QList<Stock>> &stocks,
                                                   const std::optional<qint64> &warehouseId)
{
    if (!stocks)
        return std::nullopt;
    // The first matching row decides; later rows for the same warehouse are not consulted.
    for (const Stock &row : *stocks)
        if (row.warehouseId == warehouseId)
            return row.lastInventoryDate;
    return std::nullopt;
}

} // namespace

QFuture<std::optional<ArrivalHeader>> ArrivalFunctionHelper::openCreated(
    QWidget *context, std::optional<ArrivalHeader> header)
{
    QPointer<QWidget> guard(context);
    Router *router = guard ? Router::of(guard) : nullptr;
    // Without a header or a router there is no navigation, and the header, possibly empty, comes
    // back at once.
    if (!header || !router)
        return QtFuture::makeReadyFuture(header);
    // The route's own result is dropped; the caller receives the header captured before the push.
    return router->push(QStringLiteral("/arrival/detail"), *header).then([header](const std::any &) {
        return header;
    });
}

QFuture<std::optional<ArrivalHeader>> ArrivalFunctionHelper::newCreditNote(QWidget *context)
{
    // The dialog finishes later, when the widget may already be destroyed; the guard then reads
    // null and openCreated skips the navigation.
    QPointer<QWidget> guard(context);
    // openCreated returns a future itself, so unwrap flattens the nested future into the one
    // promised to the caller.
    if (const auto &dialog = arrival_creation::installed().creditNote)
        return dialog(context)
            .then([guard](std::optional<ArrivalHeader> created) { return openCreated(guard, created); })
            .unwrap();
    return openCreationStandIn(context,
                               tx("New credit note", "Nouvel avoir"),
                               QStringLiteral("ArrivalNewCreditNoteView"),
                               QString())
        .then([guard] { return openCreated(guard, std::nullopt); })
        .unwrap();
}

std::optional<ZavoDateTime> ArrivalFunctionHelper::getLastInventoryDate(const ArrivalDetail &line,
                                                                       const QString &status)
{
    const bool byProduct = line.detailExtension && line.detailExtension->batchManagement;
    const auto own = [&]() -> std::optional<ZavoDateTime> {
        if (byProduct)
            return line.product ? arrivalInventoryDateIn(line.product->stocks, line.warehouseId)
                                : std::nullopt;
        return line.lot ? arrivalInventoryDateIn(line.lot->stocks, line.warehouseId) : std::nullopt;
    };
    const auto ordered = [&]() -> std::optional<ZavoDateTime> {
        if (!line.orderDetail)
            return std::nullopt;
        const ArrivalOrderDetail &order = *line.orderDetail;
        if (byProduct)
            return order.product ? arrivalInventoryDateIn(order.product->stocks, line.warehouseId)
                                 : std::nullopt;
        return order.lot ? arrivalInventoryDateIn(order.lot->stocks, line.warehouseId) : std::nullopt;
    };
    // Any other status defers to the line: "V" passed for a line whose status is "N" is handled as
    // "N".
    const QString letter = status == QLatin1String("Q") || status == QLatin1String("N")
                                   || status == QLatin1String("C")
                               ? status
                               : line.status;
    if (letter == QLatin1String("Q"))
        return std::nullopt;
    // An order line prefers the stocks of its order snapshot and falls back to its own when those
    // give no date.
    if (letter == QLatin1String("N")) {
        if (const auto date = ordered())
            return date;
    }
    return own();
}

} // namespace zavo
