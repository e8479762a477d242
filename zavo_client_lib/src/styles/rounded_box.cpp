#include "styles/rounded_box.h"

#include <QHash>
#include <QHashFunctions>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zavo {

namespace {

// A few themes' worth of boxes: fields and buttons in their states.
constexpr qsizetype kKeptBoxes = 128;

struct BoxKey
{
    QRgb fill = 0;
    QRgb border = 0;
    qreal borderWidth = 0;
    qreal radius = 0;
    int outline = 0;
    int pixelRatio = 1;
    bool operator==(const BoxKey &) const = default;
};

size_t qHash(const BoxKey &key, size_t seed = 0)
{
    return qHashMulti(seed,
                      key.fill,
                      key.border,
                      key.borderWidth,
                      key.radius,
                      key.outline,
                      key.pixelRatio);
}

QHash<BoxKey, QImage> &keptBoxes()
{
    static QHash<BoxKey, QImage> boxes;
    return boxes;
}

// Style sheets take whole pixels of radius, and drop the radii of a box too
// small for its corners.
int usableRadius(const QRect &rect, qreal radius)
{
    const int whole = std::max(0, int(radius));
    return 2 * whole > rect.width() || 2 * whole > rect.height() ? 0 : whole;
}

// The fill of a style-sheet box: up to the middle line of its border when
// its corners are rounded, the whole rect otherwise.
void fillStyleSheetBox(QPainter &painter, const QRectF &box, qreal w, int radius, const QColor &fill)
{
    if (radius == 0) {
        painter.fillRect(box, fill);
        return;
    }
    const qreal r = radius;
    const qreal d = 2 * r - w;
    QPainterPath path;
    qreal y = box.top() + w / 2;
    path.moveTo(box.left() + r, y);
    path.lineTo(box.right() - r, y);
    qreal x = box.right() - w / 2;
    path.arcTo(x - 2 * r + w, y, d, d, 90, -90);
    path.lineTo(x, box.bottom() - r);
    y = box.bottom() - w / 2;
    path.arcTo(x - 2 * r + w, y - 2 * r + w, d, d, 0, -90);
    path.lineTo(box.left() + r, y);
    x = box.left() + w / 2;
    path.arcTo(x, box.bottom() - 2 * r + w / 2, d, d, 270, -90);
    path.lineTo(x, box.top() + r);
    path.arcTo(x, box.top() + w / 2, d, d, 180, -90);
    path.closeSubpath();
    painter.fillPath(path, fill);
}

void paintStyleSheetBox(QPainter &painter, const QRect &rect, const RoundedBoxLook &look)
{
    const QRectF box(rect);
    const int radius = usableRadius(rect, look.radius);
    const qreal w = look.borderWidth;
    if (look.fill.alpha() > 0)
        fillStyleSheetBox(painter, box, w, radius, look.fill);
    if (w <= 0 || look.border.alpha() == 0)
        return;
    // Each side draws its corners after its straight part.
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.border);
    const qreal r = radius;
    const QRectF sides[] = {
        QRectF(box.left() + r, box.bottom() - w, box.width() - 2 * r, w),
        QRectF(box.right() - w, box.top() + r, w, box.height() - 2 * r),
        QRectF(box.left(), box.top() + r, w, box.height() - 2 * r),
        QRectF(box.left() + r, box.top(), box.width() - 2 * r, w),
    };
    if (radius == 0) {
        for (const QRectF &side : sides)
            painter.drawRect(side);
        return;
    }
    const qreal d = 2 * r - w;
    const qreal h = w / 2;
    const QRectF corners[][2] = {
        {QRectF(box.left() + h, box.bottom() - 2 * r + h, d, d),
         QRectF(box.right() - 2 * r + h, box.bottom() - 2 * r + h, d, d)},
        {QRectF(box.right() - 2 * r + h, box.top() + h, d, d),
         QRectF(box.right() - 2 * r + h, box.bottom() - 2 * r + h, d, d)},
        {QRectF(box.left() + h, box.top() + h, d, d),
         QRectF(box.left() + h, box.bottom() - 2 * r + h, d, d)},
        {QRectF(box.left() + h, box.top() + h, d, d),
         QRectF(box.right() - 2 * r + h, box.top() + h, d, d)},
    };
    // Start and span (sixteenths of a degree) of each side's two half arcs.
    static constexpr int arcs[][2][2] = {
        {{-90 * 16, -45 * 16}, {-90 * 16, 45 * 16}},
        {{45 * 16, -45 * 16}, {315 * 16, 45 * 16}},
        {{135 * 16, 45 * 16}, {180 * 16, 45 * 16}},
        {{135 * 16, -45 * 16}, {45 * 16, 45 * 16}},
    };
    const QPen pen(look.border, w, Qt::SolidLine, Qt::SquareCap);
    for (int side = 0; side < 4; ++side) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.border);
        painter.drawRect(sides[side]);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (int end = 0; end < 2; ++end)
            painter.drawArc(corners[side][end], arcs[side][end][0], arcs[side][end][1]);
    }
}

void paintPathBox(QPainter &painter, const QRect &rect, const RoundedBoxLook &look)
{
    QRectF box(rect);
    const qreal w = look.borderWidth;
    if (w > 0) {
        box.adjust(w / 2, w / 2, -w / 2, -w / 2);
        painter.setPen(QPen(look.border, w));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(look.fill);
    painter.drawRoundedRect(box, look.radius, look.radius);
}

// The curves' antialiasing may touch the pixels just outside the box: the
// image keeps them too.
constexpr int kBleed = 1;
// The lengths of side the image keeps between its corners, along and down:
// a field is often wider than the image, seldom taller. Longer sides take
// them again and again.
constexpr int kRunAcross = 128;
constexpr int kRunDown = 32;

// How far a corner reaches from the outside of the image: past it, every
// row (column) of a side is the same.
int cornerReach(const RoundedBoxLook &look)
{
    return kBleed + int(std::ceil(std::max<qreal>(0, look.radius)))
           + int(std::ceil(std::max<qreal>(0, look.borderWidth))) + 1;
}

QImage boxImage(const RoundedBoxLook &look, QSize size, int pixelRatio)
{
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintRoundedBoxDirectly(painter,
                            QRect(QPoint(), size).adjusted(kBleed, kBleed, -kBleed, -kBleed),
                            look);
    return image;
}

const QImage &cachedBox(const RoundedBoxLook &look, QSize size, int pixelRatio)
{
    const BoxKey key{look.fill.rgba(),
                     look.border.rgba(),
                     look.borderWidth,
                     look.radius,
                     int(look.outline),
                     pixelRatio};
    QHash<BoxKey, QImage> &boxes = keptBoxes();
    auto found = boxes.constFind(key);
    if (found != boxes.constEnd())
        return *found;
    if (boxes.size() >= kKeptBoxes)
        boxes.clear();
    return *boxes.insert(key, boxImage(look, size, pixelRatio));
}

// The whole device pixels per logical pixel the painter paints with, when it
// only scales by them and moves by whole pixels; 0 otherwise.
int wholePixelRatio(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != t.m22())
        return 0;
    const qreal ratio = t.m11();
    if (ratio < 1 || ratio != std::floor(ratio) || t.dx() != std::floor(t.dx())
        || t.dy() != std::floor(t.dy()))
        return 0;
    const QPaintDevice *device = painter.device();
    if (device && device->devicePixelRatio() != ratio)
        return 0;
    return int(ratio);
}

// One piece of the image (logical pixels) copied unscaled at (x, y).
void blit(QPainter &painter, const QImage &image, int x, int y, const QRect &piece, int ratio)
{
    painter.drawImage(QRectF(x, y, piece.width(), piece.height()),
                      image,
                      QRectF(piece.x() * ratio,
                             piece.y() * ratio,
                             piece.width() * ratio,
                             piece.height() * ratio));
}

// A band of the image (rows `top` to `top + height`) along the width of
// `rect`: its left end with as much of its run as fits, the run again while
// the band is longer, then its right end.
void paintBand(QPainter &painter,
               const QRect &rect,
               int y,
               const QImage &image,
               int top,
               int height,
               int c,
               int ratio)
{
    const int imageWidth = image.width() / ratio;
    const int middle = rect.width() - c;
    int done = std::min(middle, imageWidth - c);
    blit(painter, image, rect.left(), y, QRect(0, top, done, height), ratio);
    while (done < middle) {
        const int run = std::min(kRunAcross, middle - done);
        blit(painter, image, rect.left() + done, y, QRect(c, top, run, height), ratio);
        done += run;
    }
    blit(painter, image, rect.left() + middle, y, QRect(imageWidth - c, top, c, height), ratio);
}

// The image's corners onto those of `rect`, its sides repeated along the
// sides of `rect` (every piece copied unscaled), and the fill between them.
void paintNinePatch(QPainter &painter,
                    const QRect &rect,
                    const QImage &image,
                    int reach,
                    int ratio,
                    const QColor &fill)
{
    const int c = reach;
    const int imageWidth = image.width() / ratio, imageHeight = image.height() / ratio;
    const int bottom = rect.bottom() + 1 - c, right = rect.right() + 1 - c;
    paintBand(painter, rect, rect.top(), image, 0, c, c, ratio);
    paintBand(painter, rect, bottom, image, imageHeight - c, c, c, ratio);
    for (int y = rect.top() + c; y < bottom; y += kRunDown) {
        const int run = std::min(kRunDown, bottom - y);
        blit(painter, image, rect.left(), y, QRect(0, c, c, run), ratio);
        blit(painter, image, right, y, QRect(imageWidth - c, c, c, run), ratio);
    }
    if (fill.alpha() > 0 && right > rect.left() + c && bottom > rect.top() + c)
        painter.fillRect(QRect(rect.left() + c,
                               rect.top() + c,
                               right - rect.left() - c,
                               bottom - rect.top() - c),
                         fill);
}

} // namespace

void paintRoundedBoxDirectly(QPainter &painter, const QRect &rect, const RoundedBoxLook &look)
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (look.outline == RoundedBoxLook::Outline::StyleSheet)
        paintStyleSheetBox(painter, rect, look);
    else
        paintPathBox(painter, rect, look);
    painter.restore();
}

void paintRoundedBox(QPainter &painter, const QRect &rect, const RoundedBoxLook &look)
{
    if (rect.isEmpty())
        return;
    const int reach = cornerReach(look);
    const QRect bled = rect.adjusted(-kBleed, -kBleed, kBleed, kBleed);
    const int ratio = wholePixelRatio(painter);
    if (ratio == 0 || bled.width() < 2 * reach || bled.height() < 2 * reach) {
        paintRoundedBoxDirectly(painter, rect, look);
        return;
    }
    const QSize size(2 * reach + kRunAcross, 2 * reach + kRunDown);
    paintNinePatch(painter, bled, cachedBox(look, size, ratio), reach, ratio, look.fill);
}

std::size_t cachedRoundedBoxCount()
{
    return std::size_t(keptBoxes().size());
}

void clearCachedRoundedBoxes()
{
    keptBoxes().clear();
}

} // namespace zavo
