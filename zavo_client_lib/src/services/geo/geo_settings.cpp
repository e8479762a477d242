/*
 * Supplies the map and geocoding settings, from a process-wide override or from the environment,
 * and derives tile addresses and credential headers from them. Without an override, current reads
 * the variables afresh on each call, and callers get a copy that later changes do not touch.
 */
#include "services/geo/geo_settings.h"

#include <QUrl>
#include <QtGlobal>

namespace zavo {

namespace geo_settings_detail {

// The local static is created on first use, and the reference lets setOverride and current work on
// the same slot.
std::optional<GeoSettings> &overrideSlot()
{
    static std::optional<GeoSettings> slot;
    return slot;
}

// A blank variable counts as unset. All trailing slashes go, because tileUrl and searchUrl add
// their own: "host//" becomes "host".
QString baseAddress(const char *variable, const char *fallback)
{
    QString value = qEnvironmentVariable(variable).trimmed();
    if (value.isEmpty())
        value = QString::fromLatin1(fallback);
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

} // namespace geo_settings_detail

GeoSettings GeoSettings::current()
{
    if (const auto &slot = geo_settings_detail::overrideSlot())
        return *slot;
    return fromEnvironment();
}

GeoSettings GeoSettings::fromEnvironment()
{
    using namespace geo_settings_detail;
    // Trimmed and lowered before comparing, so " YES " enables geocoding, while other text or no
    // variable leaves it off.
    const QString enabled = qEnvironmentVariable(kGeocodingEnabledVariable).trimmed().toLower();
    // timeoutMs is not read from a variable and keeps its default of 5000.
    GeoSettings settings;
    settings.geocodingEnabled = enabled == QLatin1String("1") || enabled == QLatin1String("true")
                                || enabled == QLatin1String("yes") || enabled == QLatin1String("on");
    settings.geocodingServer = baseAddress(kGeocodingServerVariable, kDefaultGeocodingServer);
    settings.tileServer = baseAddress(kTileServerVariable, kDefaultTileServer);
    settings.userAgent = qEnvironmentVariable(kUserAgentVariable).trimmed();
    if (settings.userAgent.isEmpty())
        settings.userAgent = QString::fromLatin1(kDefaultUserAgent);
    settings.tileClientId = qEnvironmentVariable(kTileClientIdVariable).trimmed();
    settings.tileClientSecret = qEnvironmentVariable(kTileClientSecretVariable).trimmed();
    return settings;
}

void GeoSettings::setOverride(std::optional<GeoSettings> settings)
{
    geo_settings_detail::overrideSlot() = std::move(settings);
}

QString GeoSettings::tileUrl(int z, int x, int y) const
{
    return QStringLiteral("%1/%2/%3/%4.png").arg(tileServer).arg(z).arg(x).arg(y);
}

QList<std::pair<QByteArray, QByteArray>> GeoSettings::tileCredentialHeaders(const QUrl &tileUrl) const
{
    // The scheme comes from the tile's address, so a plain http tile server gets no headers even
    // with both values set. The empty list also makes GeoRequest::get choose its wider redirect
    // policy.
    if (tileClientId.isEmpty() || tileClientSecret.isEmpty()
        || tileUrl.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return {};
    return {{QByteArrayLiteral("X-Client-Id"), tileClientId.toUtf8()},
            {QByteArrayLiteral("X-Client-Secret"), tileClientSecret.toUtf8()}};
}

} // namespace zavo
