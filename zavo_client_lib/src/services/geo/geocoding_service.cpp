/*
 * Turns address parts into a map point with one GET. search takes the current settings, joins the
 * parts with queryText, builds the address with searchUrl and gives the answer to readReply. A
 * disabled lookup, a failed request and an unreadable answer end in the same empty optional, so
 * callers cannot tell them apart.
 */
#include "services/geo/geocoding_service.h"

#include "services/geo/geo_request.h"
#include "services/geo/geo_settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace zavo {

namespace geocoding_detail {

// Takes a coordinate sent as JSON text or as a number. The limit is inclusive on both sides: with
// 90, both 90 and -90 pass and 90.5 is refused.
std::optional<double> coordinate(const QJsonValue &value, double limit)
{
    bool ok = false;
    const double number = value.isString() ? value.toString().toDouble(&ok)
                                           : (value.isDouble() ? (ok = true, value.toDouble()) : 0);
    if (!ok || !std::isfinite(number) || std::fabs(number) > limit)
        return std::nullopt;
    return number;
}

} // namespace geocoding_detail

// Parts are trimmed as well: " 5 Main St ", "" and "Lyon" give "5 Main St, Lyon".
// DeliveryPointLocator compares this text, so an edit of outer spaces alone starts no new lookup.
QString GeocodingService::queryText(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    return kept.join(QStringLiteral(", "));
}

QUrl GeocodingService::searchUrl(const GeoSettings &settings, const QString &query)
{
    // Encoding keeps characters such as & inside the q value: "A & B" becomes "A%20%26%20B".
    const QByteArray encoded = QUrl::toPercentEncoding(query);
    return QUrl(settings.geocodingServer + QStringLiteral("/search?q=")
                    + QString::fromLatin1(encoded) + QStringLiteral("&format=json&limit=1"),
                QUrl::StrictMode);
}

std::optional<GeoPoint> GeocodingService::readReply(int status, const QByteArray &body)
{
    if (status != 200)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // Unparsable bytes give a document that is not an array. The emptiness test must come before
    // first(), which needs an element.
    if (!document.isArray() || document.array().isEmpty() || !document.array().first().isObject())
        return std::nullopt;
    const QJsonObject first = document.array().first().toObject();
    const auto latitude = geocoding_detail::coordinate(first.value(QStringLiteral("lat")), 90);
    const auto longitude = geocoding_detail::coordinate(first.value(QStringLiteral("lon")), 180);
    if (!latitude || !longitude)
        return std::nullopt;
    return GeoPoint{*latitude, *longitude};
}

QFuture<std::optional<GeoPoint>> GeocodingService::search(const QStringList &parts)
{
    const GeoSettings settings = GeoSettings::current();
    const QString query = queryText(parts);
    if (!settings.geocodingEnabled || query.isEmpty())
        return QtFuture::makeReadyFuture(std::optional<GeoPoint>());
    return GeoRequest::get(searchUrl(settings, query), settings).then([](const GeoReply &reply) {
        return readReply(reply.status, reply.body);
    });
}

} // namespace zavo
