#include "helpers/arrival_function_helper.h"

#include "helpers/creation_dialog_stand_in.h"
#include "l10n/tx.h"

#include <QPointer>
#include <QWidget>

namespace zavo {

QString ArrivalFunctionHelper::newOrderTitle(OrderStatusEnum status)
{
    switch (status) {
    case OrderStatusEnum::quote:
        return tx("New quote", "Nouveau devis");
    case OrderStatusEnum::confirmed:
        return tx("New arrival", "Nouvel achat");
    default:
        return tx("New order", "Nouvelle commande");
    }
}

QFuture<std::optional<ArrivalHeader>> ArrivalFunctionHelper::newOrder(QWidget *context,
                                                                      OrderStatusEnum status)
{
    // The new purchase document form comes with the arrivals dashboard:
    // nothing is created yet. A created document opens in the editor.
    QPointer<QWidget> guard(context);
    return openCreationStandIn(context,
                               newOrderTitle(status),
                               QStringLiteral("ArrivalNewView"),
                               json::enumText(status))
        .then([guard] { return openCreated(guard, std::nullopt); })
        .unwrap();
}

} // namespace zavo
