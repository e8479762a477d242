/*
 * Warns the user about purchase lines delivered no later than the last inventory, and asks before
 * an entry in progress is dropped. warnCheckLastInventoryDate compares the dates and shows a toast
 * whose text comes from lastInventoryWarningDetail; it informs without blocking the caller.
 * warnReset turns the answer of a confirmation dialog into a plain bool.
 */
#include "components/toast.h"
#include "extensions/zavo_datetime_extension.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"

namespace zavo {

QString ArrivalFunctionHelper::lastInventoryWarningDetail(const ZavoDateTime &lastInventoryDate,
                                                          const ZavoDateTime &deliveryDate)
{
    // Gives for example "14:30 05/03/2024". Both dates are converted to local time before
    // formatting, so the two figures in the message can be compared directly.
    const QString pattern = QStringLiteral("HH:mm dd/MM/yyyy");
    return QStringLiteral("La date de dernière prise en compte dans un inventaire est ")
           + ZavoDatetimeExtension::toStringFormatted(lastInventoryDate.toLocal().toQDateTime(), pattern)
           + QStringLiteral(" alors que la date de livraison prévue est ")
           + ZavoDatetimeExtension::toStringFormatted(deliveryDate.toLocal().toQDateTime(), pattern)
           + QStringLiteral(". Le modification de cette ligne n'impactera pas le stock");
}

QFuture<void> ArrivalFunctionHelper::warnCheckLastInventoryDate(
    QWidget *context,
    const std::optional<ZavoDateTime> &lastInventoryDate,
    const std::optional<ZavoDateTime> &deliveryDate)
{
    // Equal dates warn as well, since the delivery must be strictly later than the inventory to
    // pass. If either date is missing there is nothing to compare and no warning appears.
    if (lastInventoryDate && deliveryDate && !(*deliveryDate > *lastInventoryDate))
        DialogHelper::showNotification(context,
                                       QStringLiteral(
                                           "Date de livraison antérieur à dernière date d'inventaire"),
                                       ToastKind::warning,
                                       lastInventoryWarningDetail(*lastInventoryDate, *deliveryDate));
    return QtFuture::makeReadyFuture();
}

QFuture<bool> ArrivalFunctionHelper::warnReset(QWidget *context)
{
    // An empty answer counts as a refusal; the result is true for an explicit yes alone.
    return DialogHelper::confirm(context,
                                 QStringLiteral("Voulez-vous annuler la saisie en cours ?"),
                                 QStringLiteral("Annuler la saisie ?"))
        .then([](std::optional<bool> answer) { return answer == true; });
}

} // namespace zavo
