#pragma once

// Where the delivery map gets its places and its tiles. Both services are
// outside the ERP; their addresses come from the environment, so a site can
// point them at its own servers. Geocoding stays off unless enabled, since
// it sends the customer's delivery address to that service.
#include <QString>

#include <optional>

namespace zavo {

struct GeoSettings
{
    static constexpr const char *kGeocodingEnabledVariable = "ZAVO_GEOCODING_ENABLED";
    static constexpr const char *kGeocodingServerVariable = "ZAVO_GEOCODING_SERVER";
    static constexpr const char *kTileServerVariable = "ZAVO_MAP_TILE_SERVER";
    static constexpr const char *kUserAgentVariable = "ZAVO_MAP_USER_AGENT";
    static constexpr const char *kDefaultGeocodingServer = "https://nominatim.openstreetmap.org";
    static constexpr const char *kDefaultTileServer = "https://tile.openstreetmap.org";
    static constexpr const char *kDefaultUserAgent = "Zavo ERP";
    static constexpr int kDefaultTimeoutMs = 5000;

    bool geocodingEnabled = false;
    QString geocodingServer; // base address, no trailing slash
    QString tileServer;      // base address, no trailing slash
    QString userAgent;
    int timeoutMs = kDefaultTimeoutMs; // per geocoding or tile request

    // The override when one is set, else the environment over the defaults
    // ("1", "true", "yes" or "on" enable geocoding).
    static GeoSettings current();
    static GeoSettings fromEnvironment();
    // Tests replace the settings of the whole process; none restores them.
    static void setOverride(std::optional<GeoSettings> settings);

    // "<tile server>/{z}/{x}/{y}.png": no key or secret travels in the address.
    QString tileUrl(int z, int x, int y) const;

    bool operator==(const GeoSettings &) const = default;
};

} // namespace zavo
