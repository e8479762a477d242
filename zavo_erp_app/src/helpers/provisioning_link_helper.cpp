/*
 * Builds the order link from a configured base address, which is cleaned, then checked for scheme
 * and host, before the date, customer and order are added to its route.
 */
#include "helpers/provisioning_link_helper.h"

#include <QUrl>

namespace zavo {

std::optional<QString> ProvisioningLinkHelper::orderUrl(const std::optional<QString> &baseAddress,
                                                        qint64 customerId,
                                                        const ZavoDateTime &deliveryDate,
                                                        qint64 orderId)
{
    QString base = baseAddress.value_or(QString()).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        return std::nullopt;
    if (!isWebAddress(base))
        return std::nullopt;
    return base + QStringLiteral("/#/home/day/") + formatRouteDate(deliveryDate)
           + QStringLiteral("/client/") + QString::number(customerId) + QStringLiteral("/order/")
           + QString::number(orderId);
}

bool ProvisioningLinkHelper::isWebAddress(const QString &address)
{
    // Strict parsing refuses malformed addresses instead of repairing them.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

QString ProvisioningLinkHelper::formatRouteDate(const ZavoDateTime &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace zavo
