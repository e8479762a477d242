/*
 * Serves map tiles from memory and fetches the missing ones. tile answers at once, with a null
 * image while a tile is loading; the reply is stored and announced by tileReady, after which tile
 * finds it in the cache. m_loading keeps repaints from requesting a tile that is already on its
 * way.
 */
#include "services/geo/map_tile_loader.h"

#include "helpers/outside_picture.h"
#include "services/geo/geo_request.h"
#include "services/geo/geo_settings.h"

#include <QPointer>

namespace zavo {

MapTileLoader::MapTileLoader(QObject *parent)
    : QObject(parent)
{}

QImage MapTileLoader::tile(const MapTileKey &key)
{
    if (auto it = m_cache.constFind(key); it != m_cache.constEnd())
        return *it;
    if (m_loading.contains(key))
        return {};
    m_loading.insert(key);
    ++m_sent;
    const GeoSettings settings = GeoSettings::current();
    QPointer<MapTileLoader> self(this);
    const QUrl url(settings.tileUrl(key.z, key.x, key.y));
    GeoRequest::get(url, settings, settings.tileCredentialHeaders(url))
        .then(this, [self, key](const GeoReply &reply) {
            if (!self)
                return;
            self->m_loading.remove(key);
            QImage image;
            if (reply.status == 200)
                image = decodedOutsidePicture(reply.body).value_or(QImage());
            // A failed tile is kept as an empty image so it is not asked for
            // again on every repaint.
            if (image.isNull()) {
                image = QImage(1, 1, QImage::Format_ARGB32);
                image.fill(Qt::transparent);
            }
            self->store(key, image);
            emit self->tileReady(key);
        });
    return {};
}

void MapTileLoader::store(const MapTileKey &key, const QImage &image)
{
    // A key enters m_order only once, so the list's length matches the number of cached tiles.
    if (!m_cache.contains(key))
        m_order.append(key);
    m_cache.insert(key, image);
    // The oldest stored tile goes first, however recently it was read; asking for it again sends a
    // new request.
    while (m_order.size() > kCacheSize)
        m_cache.remove(m_order.takeFirst());
}

} // namespace zavo

#include "moc_map_tile_loader.cpp"
