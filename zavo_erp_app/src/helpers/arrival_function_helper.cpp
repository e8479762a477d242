#include "helpers/arrival_function_helper.h"
#include "helpers/arrival_creation_dialogs.h"

#include "helpers/creation_dialog_stand_in.h"
#include "l10n/tx.h"

#include <QPointer>
#include <QWidget>

namespace zavo {

namespace arrival_creation {

Dialogs &installed()
{
    static Dialogs dialogs;
    return dialogs;
}

} // namespace arrival_creation

void ArrivalFunctionHelper::setNewArrivalDialogs(NewArrivalDialog arrival,
                                                 NewCreditNoteDialog creditNote)
{
    arrival_creation::installed() = {std::move(arrival), std::move(creditNote)};
}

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
    // A created document opens in the editor.
    QPointer<QWidget> guard(context);
    if (const auto &dialog = arrival_creation::installed().arrival)
        return dialog(context, status)
            .then([guard](std::optional<ArrivalHeader> created) { return openCreated(guard, created); })
            .unwrap();
    return openCreationStandIn(context,
                               newOrderTitle(status),
                               QStringLiteral("ArrivalNewView"),
                               json::enumText(status))
        .then([guard] { return openCreated(guard, std::nullopt); })
        .unwrap();
}

} // namespace zavo
