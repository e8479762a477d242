#include "pages/delivery/delivery_today_parts.h"

#include "components/data_list/columns/list_cells.h"
#include "extensions/zavo_datetime_extension.h"
#include "helpers/file_dialog.h"
#include "l10n/tx.h"

#include <array>

namespace zavo::delivery_today {

namespace {

constexpr std::array<QRgb, 8> kRoundPalette{0xFF5C6BC0,
                                            0xFF26A69A,
                                            0xFFEF5350,
                                            0xFFFF7043,
                                            0xFF66BB6A,
                                            0xFFAB47BC,
                                            0xFF29B6F6,
                                            0xFFFFA726};

QString dayText(const QDate &date, const char *pattern)
{
    return ZavoDatetimeExtension::toStringFormatted(date, QString::fromLatin1(pattern));
}

} // namespace

DeliveryChipInfo instanceStatusInfo(const QString &status)
{
    if (status == QLatin1String("PLANNED"))
        return {tx("Planned", "Planifiée"), QColor::fromRgba(kTransferred)};
    if (status == QLatin1String("IN_PROGRESS"))
        return {tx("In progress", "En cours"), QColor::fromRgba(kInProgress)};
    if (status == QLatin1String("COMPLETED"))
        return {tx("Completed", "Terminée"), QColor::fromRgba(kPending)};
    return {status, QColor::fromRgba(kPending)};
}

DeliveryChipInfo orderStatusInfo(const DeliveryRoundInstanceOrder &log,
                                 const std::optional<QString> &instanceStatus)
{
    if (log.id == 0) {
        if (instanceStatus == QLatin1String("IN_PROGRESS"))
            return {tx("In progress", "En cours"), QColor::fromRgba(kInProgress)};
        return {tx("Pending", "En attente"), QColor::fromRgba(kPending)};
    }
    if (log.status == QLatin1String("DELIVERED"))
        return {tx("Delivered", "Livré"), QColor::fromRgba(kDelivered)};
    if (log.status == QLatin1String("NOT_DELIVERED"))
        return {QStringLiteral("Incident"), QColor::fromRgba(kIncident)};
    if (log.status == QLatin1String("TRANSFERRED"))
        return {tx("Transferred", "Transféré"), QColor::fromRgba(kTransferred)};
    return {tx("Pending", "En attente"), QColor::fromRgba(kPending)};
}

QHash<QString, QColor> roundColours(const QList<DeliveryRoundInstance> &instances)
{
    QHash<QString, QColor> colours;
    for (qsizetype i = 0; i < instances.size(); ++i)
        if (instances[i].deliveryRoundCode)
            colours.insert(*instances[i].deliveryRoundCode,
                           QColor::fromRgba(kRoundPalette[std::size_t(i) % kRoundPalette.size()]));
    return colours;
}

QColor roundColourFor(const QHash<QString, QColor> &colours, const std::optional<QString> &code)
{
    if (code && colours.contains(*code))
        return colours.value(*code);
    return QColor::fromRgba(kRoundPalette[0]);
}

QString ordersCountText(qint64 count)
{
    if (count == 0)
        return tx("no orders", "aucune commande");
    if (count == 1)
        return tx("1 order", "1 commande");
    return QString::number(count) + tx(" orders", " commandes");
}

QString runTitle(const DeliveryRoundInstance &instance)
{
    if (instance.deliveryRoundName && !instance.deliveryRoundName->isEmpty())
        return *instance.deliveryRoundName;
    if (instance.deliveryRoundCode && !instance.deliveryRoundCode->isEmpty())
        return *instance.deliveryRoundCode;
    return QStringLiteral("—");
}

QString orderDayText(const DeliveryRoundInstanceOrder &log)
{
    return log.header && log.header->deliveryDate ? list_cells::slashDate(*log.header->deliveryDate)
                                                  : QStringLiteral("—");
}

bool canTransfer(const DeliveryRoundInstanceOrder &log)
{
    return log.status != QLatin1String("TRANSFERRED") && log.status != QLatin1String("DELIVERED");
}

bool roundDeliversOnDate(const DeliveryRound &round, const QDate &date)
{
    return round.runsOn(date.dayOfWeek());
}

DeliveryRoundInstanceOrderFilter ordersFilter(qint64 entry, const QDate &day, bool showTransferred)
{
    DeliveryRoundInstanceOrderFilter filter;
    filter.page = 1;
    filter.take = -1;
    if (entry != 0)
        filter.instanceId = entry;
    else
        filter.deliveryDate = dayText(day, "yyyy-MM-dd");
    filter.includeAllInstanceOrders = true;
    filter.onlyLastPerHeader = true;
    filter.showTransferred = showTransferred;
    return filter;
}

QString transferSuccessText(const QString &roundName, const QDate &date)
{
    return tx("Order transferred to ", "Commande transférée vers ") + roundName + tx(" on ", " le ")
           + dayText(date, "dd/MM/yyyy");
}

QString batchSuccessText(qint64 count, const QString &roundName, const QDate &date)
{
    return QString::number(count)
           + tx(" order(s) transferred to ", " commande(s) transférée(s) vers ") + roundName
           + tx(" on ", " le ") + dayText(date, "dd/MM/yyyy");
}

QString weekdayWarningText(const QString &roundName, const QDate &date)
{
    return tx("The selected date (", "La date sélectionnée (") + dayText(date, "EEEE dd/MM/yyyy")
           + tx(") is not a delivery day for round ",
                ") n'est pas un jour de livraison pour la tournée ")
           + roundName + QStringLiteral(".");
}

QString plainFileName(const QString &name)
{
    const QString plain = zavo::plainFileName(name);
    return plain.isEmpty() ? QStringLiteral("document.pdf") : plain;
}

} // namespace zavo::delivery_today
