#pragma once

// Fetches the raster tiles of the map (256 x 256 images addressed by zoom,
// column and row) from the tile server and keeps the latest ones in memory.
// A tile that could not be read is asked again only after the cache forgets it.
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

namespace zavo {

struct MapTileKey
{
    int z = 0;
    int x = 0;
    int y = 0;
    bool operator==(const MapTileKey &) const = default;
};

inline size_t qHash(const MapTileKey &key, size_t seed = 0)
{
    return ::qHash((quint64(key.z) << 48) ^ (quint64(key.x) << 24) ^ quint64(key.y), seed);
}

class MapTileLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCacheSize = 256;

    explicit MapTileLoader(QObject *parent = nullptr);

    // The image when it is there; otherwise starts its download once and
    // gives a null image.
    QImage tile(const MapTileKey &key);
    int requestsSent() const { return m_sent; }

signals:
    void tileReady(const MapTileKey &key);

private:
    void store(const MapTileKey &key, const QImage &image);

    QHash<MapTileKey, QImage> m_cache;
    QList<MapTileKey> m_order; // oldest first
    QSet<MapTileKey> m_loading;
    int m_sent = 0;
};

} // namespace zavo
