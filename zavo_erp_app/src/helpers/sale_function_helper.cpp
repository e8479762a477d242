#include "helpers/sale_function_helper.h"

#include "helpers/creation_dialog_stand_in.h"
#include "l10n/tx.h"

namespace zavo {

QString SaleFunctionHelper::newOrderTitle(OrderStatusEnum status)
{
    switch (status) {
    case OrderStatusEnum::quote:
        return tx("New quote", "Nouveau devis");
    case OrderStatusEnum::confirmed:
        return tx("New sale", "Nouvelle vente");
    default:
        return tx("New order", "Nouvelle commande");
    }
}

QFuture<std::optional<SaleHeader>> SaleFunctionHelper::newOrder(QWidget *context,
                                                                OrderStatusEnum status)
{
    // The new-sale view comes with the sales editor: nothing is created yet.
    return openCreationStandIn(context,
                               newOrderTitle(status),
                               QStringLiteral("SaleNewView"),
                               json::enumText(status))
        .then([] { return std::optional<SaleHeader>(); });
}

} // namespace zavo
