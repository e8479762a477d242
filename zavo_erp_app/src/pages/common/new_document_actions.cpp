#include "pages/common/new_document_actions.h"

namespace zavo {

QList<DocumentListAction> newDocumentActions(
    const std::function<QFuture<void>(QWidget *context, OrderStatusEnum status)> &start,
    const QString &confirmedEnglish,
    const QString &confirmedFrench)
{
    const auto starting = [start](OrderStatusEnum status) {
        return [start, status](QWidget *context) { return start(context, status); };
    };
    return {
        {QStringLiteral("New quote"), QStringLiteral("Nouveau devis"), 1, starting(OrderStatusEnum::quote)},
        {QStringLiteral("New order"),
         QStringLiteral("Nouvelle commande"),
         2,
         starting(OrderStatusEnum::ordered)},
        {confirmedEnglish, confirmedFrench, 3, starting(OrderStatusEnum::confirmed)},
    };
}

} // namespace zavo
