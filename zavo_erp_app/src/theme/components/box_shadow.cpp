/*
 * Paints the soft shadows of a rounded box into a pixmap and keeps it in QPixmapCache.
 * shadowPixmap() draws each shadow as an opaque shape on its own layer, blurs the layer's alpha,
 * then lays it over the result with the shadow's opacity. Callers draw the pixmap shadowExtent()
 * to the left of and above their box, so both functions must agree on that margin.
 */
#include "theme/components/box_shadow.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace zavo {

namespace {

// Three box-blur passes approximate a Gaussian; done on the alpha only.
void blurAlpha(QImage &image, int radius)
{
    if (radius <= 0)
        return;
    const int w = image.width(), h = image.height();
    std::vector<int> line(std::max(w, h));
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w, inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto pixel = [&](int i) -> uchar & {
                auto *row = image.scanLine(horizontal ? o : i);
                return row[(horizontal ? i : o) * 4 + 3];
            };
            // The line is copied first because the pass overwrites pixels that the running sum
            // still has to subtract. Positions outside the image count as zero, which fades the
            // edges.
            for (int i = 0; i < inner; ++i)
                line[i] = pixel(i);
            int sum = 0;
            const int span = 2 * radius + 1;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < inner) ? line[i] : 0;
            for (int i = 0; i < inner; ++i) {
                pixel(i) = uchar(sum / span);
                const int out = i - radius, in = i + radius + 1;
                sum -= (out >= 0) ? line[out] : 0;
                sum += (in < inner) ? line[in] : 0;
            }
        }
    };
    // Three passes of a third of the radius reach about as far as the full radius: 12 gives 4, so
    // each pass averages 9 pixels. The lambda holds radius by reference, so the new value must be
    // set before the first pass.
    const int boxRadius = std::max(1, int(std::lround(radius / 3.0)));
    radius = boxRadius;
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

// Every input that changes the pixels has to be in the key. A new BoxShadow field that affects
// painting must be added here, or different shadows would share one pixmap.
QString cacheKey(QSizeF size, double radius, const QList<BoxShadow> &shadows)
{
    QString key
        = QStringLiteral("zavo-shadow:%1x%2:%3").arg(size.width()).arg(size.height()).arg(radius);
    for (const auto &s : shadows)
        key += QStringLiteral(":%1,%2,%3,%4")
                   .arg(s.color.rgba())
                   .arg(s.offset.x())
                   .arg(s.offset.y())
                   .arg(s.blurRadius);
    return key;
}

} // namespace

double shadowExtent(const QList<BoxShadow> &shadows)
{
    double extent = 0;
    // A blur of 4 with an offset of (0, 4) reaches 8 pixels.
    for (const auto &s : shadows)
        extent = std::max(extent,
                          s.blurRadius + std::max(std::abs(s.offset.x()), std::abs(s.offset.y())));
    return std::ceil(extent);
}

QPixmap shadowPixmap(QSizeF boxSize, double radius, const QList<BoxShadow> &shadows)
{
    const QString key = cacheKey(boxSize, radius, shadows);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;

    const double extent = shadowExtent(shadows);
    const QSize full(int(std::ceil(boxSize.width() + 2 * extent)),
                     int(std::ceil(boxSize.height() + 2 * extent)));
    // The minimum of 1x1 avoids a null image, on which a painter cannot work.
    QImage result(full.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    for (const auto &s : shadows) {
        // Not premultiplied, because blurAlpha() rewrites alpha alone and premultiplied colour
        // bytes would no longer match it.
        QImage layer(result.size(), QImage::Format_ARGB32);
        layer.fill(Qt::transparent);
        {
            QPainter p(&layer);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(s.color.red(), s.color.green(), s.color.blue()));
            p.drawRoundedRect(QRectF(QPointF(extent, extent) + s.offset, boxSize), radius, radius);
        }
        blurAlpha(layer, int(std::lround(s.blurRadius)));
        QPainter p(&result);
        p.setOpacity(s.color.alphaF());
        p.drawImage(0, 0, layer);
    }
    cached = QPixmap::fromImage(result);
    QPixmapCache::insert(key, cached);
    return cached;
}

} // namespace zavo
