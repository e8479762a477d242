#pragma once

// Finds the place of a postal address through the geocoding service
// ("<server>/search?q=...&format=json&limit=1", the Nominatim form). Never
// fails: a refused, empty, unreadable or late answer gives no point.
#include "models/geo/geo_point.h"

#include <QByteArray>
#include <QFuture>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace zavo {

struct GeoSettings;

class GeocodingService
{
public:
    GeocodingService() = delete;

    // The non-empty parts, in order, joined by ", "; empty when none is left.
    static QString queryText(const QStringList &parts);
    static QUrl searchUrl(const GeoSettings &settings, const QString &query);
    // The first element's "lat" and "lon" of a 200 answer holding a JSON array.
    static std::optional<GeoPoint> readReply(int status, const QByteArray &body);

    // Sends nothing and gives no point when geocoding is off or every part is empty.
    static QFuture<std::optional<GeoPoint>> search(const QStringList &parts);
};

} // namespace zavo
