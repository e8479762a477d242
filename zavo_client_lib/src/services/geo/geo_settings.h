#pragma once

// Where the delivery map gets its places and its tiles. Both services are
// outside the ERP; their addresses come from the environment, so a site can
// point them at its own servers. Geocoding stays off unless enabled, since
// it sends the customer's delivery address to that service.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class QUrl;

namespace zavo {

struct GeoSettings
{
    static constexpr const char *kGeocodingEnabledVariable = "ZAVO_GEOCODING_ENABLED";
    static constexpr const char *kGeocodingServerVariable = "ZAVO_GEOCODING_SERVER";
    static constexpr const char *kTileServerVariable = "ZAVO_MAP_TILE_SERVER";
    static constexpr const char *kUserAgentVariable = "ZAVO_MAP_USER_AGENT";
    // The tile service's own credentials, when it issues any: no built-in value.
    static constexpr const char *kTileClientIdVariable = "ZAVO_MAP_TILE_CLIENT_ID";
    static constexpr const char *kTileClientSecretVariable = "ZAVO_MAP_TILE_CLIENT_SECRET";
    static constexpr const char *kDefaultGeocodingServer = "https://nominatim.openstreetmap.org";
    static constexpr const char *kDefaultTileServer = "https://tile.openstreetmap.org";
    static constexpr const char *kDefaultUserAgent = "Zavo ERP";
    static constexpr int kDefaultTimeoutMs = 5000;

    bool geocodingEnabled = false;
    QString geocodingServer; // base address, no trailing slash
    QString tileServer;      // base address, no trailing slash
    QString userAgent;
    QString tileClientId;     // empty: none
    QString tileClientSecret; // empty: none; never logged
    int timeoutMs = kDefaultTimeoutMs; // per geocoding or tile request

    // The override when one is set, else the environment over the defaults
    // ("1", "true", "yes" or "on" enable geocoding).
    static GeoSettings current();
    static GeoSettings fromEnvironment();
    // Tests replace the settings of the whole process; none restores them.
    static void setOverride(std::optional<GeoSettings> settings);

    // "<tile server>/{z}/{x}/{y}.png": no key or secret travels in the address.
    QString tileUrl(int z, int x, int y) const;
    // The credentials as request headers ("X-Client-Id", "X-Client-Secret"),
    // only when both are set and the tile goes over HTTPS; else none.
    QList<std::pair<QByteArray, QByteArray>> tileCredentialHeaders(const QUrl &tileUrl) const;

    bool operator==(const GeoSettings &) const = default;
};

} // namespace zavo
