/*
 * Turns a geographic centre, a whole zoom level and a rotation into world pixels, and paints the
 * tiles, pin and credit text around that centre. Mouse, wheel and gesture handlers convert pointer
 * offsets to the north-up frame and end in setCenter() or setRotation(), which repaint and emit
 * viewChanged. Zoom input collects fractions in a remainder until it makes a whole level. Painting
 * asks the loader for each visible tile, and the loader's tileReady signal brings a new paint.
 */
#include "components/zavo_tile_map.h"

#include "services/geo/map_tile_loader.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QTransform>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace tile_map_detail {

constexpr double kPi = 3.14159265358979323846;
// The latitude at which the projected world becomes a square; at the poles themselves the formula
// runs to infinity.
constexpr double kMaxLatitude = 85.05112878;

double worldSize(int zoom)
{
    return double(ZavoTileMap::kTileSize) * std::ldexp(1.0, zoom);
}

} // namespace tile_map_detail

ZavoTileMap::ZavoTileMap(QWidget *parent)
    : QWidget(parent)
    , m_loader(new MapTileLoader(this))
{
    setObjectName(QStringLiteral("ZavoTileMap"));
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
    grabGesture(Qt::PinchGesture);
    connect(m_loader, &MapTileLoader::tileReady, this, [this] { update(); });
}

void ZavoTileMap::setCenter(const GeoPoint &center, int zoom)
{
    m_center = center;
    // A zoom outside the range is pulled to its limit, so 25 becomes 20. Panning and zooming also
    // come through here.
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    update();
    emit viewChanged();
}

void ZavoTileMap::setMarker(std::optional<GeoPoint> marker)
{
    // An empty optional removes the pin. The view stays as it was, so viewChanged is not emitted.
    m_marker = marker;
    update();
}

void ZavoTileMap::setMarkerHeight(double height)
{
    m_markerHeight = height;
    update();
}

void ZavoTileMap::setCornerRadius(double radius)
{
    m_radius = radius;
    update();
}

QString ZavoTileMap::attribution() const
{
    return QStringLiteral("OpenStreetMap contributors");
}

QPointF ZavoTileMap::project(const GeoPoint &point, int zoom)
{
    using namespace tile_map_detail;
    const double size = worldSize(zoom);
    // Clamped so that y stays between 0 at the north edge and the world size at the south edge.
    // Longitude is not clamped: beyond 180 degrees x runs past the world's width, which
    // paintTiles() wraps.
    const double latitude = std::clamp(point.latitude, -kMaxLatitude, kMaxLatitude) * kPi / 180;
    const double x = (point.longitude + 180) / 360 * size;
    const double y = (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / kPi) / 2 * size;
    return {x, y};
}

GeoPoint ZavoTileMap::unproject(const QPointF &pixel, int zoom)
{
    using namespace tile_map_detail;
    const double size = worldSize(zoom);
    const double longitude = pixel.x() / size * 360 - 180;
    const double n = kPi - 2 * kPi * pixel.y() / size;
    // The inverse of the logarithm in project(): half the difference of the exponentials is
    // sinh(n). A pixel halfway down gives n = 0 and so latitude 0, the equator.
    const double latitude = 180 / kPi * std::atan(0.5 * (std::exp(n) - std::exp(-n)));
    return {latitude, longitude};
}

QPointF ZavoTileMap::widgetPosition(const GeoPoint &point) const
{
    const QPointF offset = project(point, m_zoom) - project(m_center, m_zoom);
    // The same turn that paintTiles() gives the painter, so a point stays on its place in the
    // turned map.
    return QPointF(width() / 2.0, height() / 2.0) + QTransform().rotate(m_rotation).map(offset);
}

QPointF ZavoTileMap::unrotated(const QPointF &offset) const
{
    // Undoes the turn of widgetPosition(). With the map turned by 90 degrees, a move of 10 pixels
    // down the screen is a move of 10 pixels east on the map.
    return QTransform().rotate(-m_rotation).map(offset);
}

void ZavoTileMap::setRotation(double degrees)
{
    // The inner fmod keeps the sign, so adding 360 and reducing again brings negative angles into
    // range: -90 becomes 270, and 725 becomes 5.
    m_rotation = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    update();
    emit viewChanged();
}

void ZavoTileMap::zoomAbout(const QPointF &at, int steps)
{
    const int zoom = std::clamp(m_zoom + steps, kMinZoom, kMaxZoom);
    // At a zoom limit nothing changes, so no repaint or viewChanged follows.
    if (zoom == m_zoom)
        return;
    const QPointF cursor = unrotated(at - QPointF(width() / 2.0, height() / 2.0));
    const GeoPoint under = unproject(project(m_center, m_zoom) + cursor, m_zoom);
    // The centre is placed so that the same offset leads to the same place. With the centre at x =
    // 1000 and the pointer 100 to its right, the place is at 1100; one level deeper it is at 2200,
    // so the centre moves to 2100.
    setCenter(unproject(project(under, zoom) - cursor, zoom), zoom);
}

void ZavoTileMap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);
    // This ground stays visible where a tile has not arrived and beyond the north and south edges
    // of the world.
    painter.fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
    paintTiles(painter);
    paintMarker(painter);
    paintAttribution(painter);
}

void ZavoTileMap::paintTiles(QPainter &painter)
{
    const int tileZoom = std::min(m_zoom, kMaxTileZoom);
    // 1 up to the deepest tile level; at zoom 20 it is 2, so level 19 tiles are drawn 512 pixels
    // wide.
    const double scale = std::ldexp(1.0, m_zoom - tileZoom);
    const double shown = kTileSize * scale;
    const QPointF centre = project(m_center, tileZoom) * scale;
    // Turned, the view shows world pixels out to its half diagonal around the centre.
    const double reach = m_rotation == 0 ? 0 : std::hypot(width(), height()) / 2.0;
    // A 320 by 240 widget has a reach of 200 once turned, so the tiles cover its corners at every
    // angle.
    const QSizeF half = reach > 0 ? QSizeF(reach, reach) : QSizeF(width() / 2.0, height() / 2.0);
    const QPointF widgetCentre(width() / 2.0, height() / 2.0);
    // Taken from the widget's own half size even when turned, because tiles are placed in unturned
    // widget coordinates and the painter does the turning.
    const QPointF topLeft = centre - widgetCentre;
    const QPointF from = centre - QPointF(half.width(), half.height());
    const int count = 1 << tileZoom;
    const int firstX = int(std::floor(from.x() / shown));
    const int lastX = int(std::floor((from.x() + 2 * half.width()) / shown));
    // Rows are cut to the world, which does not repeat north and south; columns may run below 0 or
    // past count.
    const int firstY = std::max(0, int(std::floor(from.y() / shown)));
    const int lastY = std::min(count - 1, int(std::floor((from.y() + 2 * half.height()) / shown)));
    const QTransform saved = painter.transform();
    painter.translate(widgetCentre);
    painter.rotate(m_rotation);
    painter.translate(-widgetCentre);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale > 1);
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            // C++ keeps the sign of a remainder, hence the added count: with 4 columns, x = -1
            // gives 3. The target below still uses the unwrapped x.
            const int column = ((x % count) + count) % count; // the world repeats east and west
            const QImage image = m_loader->tile({tileZoom, column, y});
            // Skips a null image, whose width is 0, and leaves the ground showing.
            if (image.width() < 2)
                continue;
            const QRectF target(x * shown - topLeft.x(), y * shown - topLeft.y(), shown, shown);
            painter.drawImage(target, image);
        }
    }
    // The pin and the credit text are drawn upright, so the turn must end here.
    painter.setTransform(saved);
}

void ZavoTileMap::paintMarker(QPainter &painter)
{
    if (!m_marker)
        return;
    // A location pin whose tip stands on the point's centre line, as the
    // marker is centred on the point.
    const QPointF at = widgetPosition(*m_marker);
    const double h = m_markerHeight;
    const double r = h * 0.3;
    // For a height of 40, r is 12: the pin reaches from 20 above the point to 20 below it, and the
    // head's centre lies 8 above.
    const QPointF head(at.x(), at.y() - h / 2 + r);
    QPainterPath pin;
    pin.moveTo(at.x(), at.y() + h / 2);
    pin.cubicTo(at.x() - r * 0.35, head.y() + r * 1.4, head.x() - r, head.y() + r * 0.6,
                head.x() - r, head.y());
    // Starts at the left end of the head, where the first curve stopped, and runs clockwise over
    // the top to the right end.
    pin.arcTo(QRectF(head.x() - r, head.y() - r, 2 * r, 2 * r), 180, -180);
    pin.cubicTo(head.x() + r, head.y() + r * 0.6, at.x() + r * 0.35, head.y() + r * 1.4,
                at.x(), at.y() + h / 2);
    painter.setPen(QPen(QColor(0x8B, 0x0F, 0x0F), 1));
    painter.setBrush(QColor(0xE5, 0x39, 0x35));
    painter.drawPath(pin);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(head, r * 0.4, r * 0.4);
}

void ZavoTileMap::paintAttribution(QPainter &painter)
{
    QFont font = painter.font();
    // pointSizeF() is -1 for a font sized in pixels; the lower bound then gives 6 points.
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.75));
    painter.setFont(font);
    const QString text = attribution();
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + 8, metrics.height() + 2);
    const QRectF box(width() - size.width(), height() - size.height(), size.width(), size.height());
    painter.fillRect(box, QColor(255, 255, 255, 200));
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawText(box, Qt::AlignCenter, text);
}

void ZavoTileMap::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ZavoTileMap::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Only the step since the last move event, as the start point is renewed each time. It is
    // subtracted because dragging the map east brings the centre west.
    const QPointF moved = unrotated(event->position() - *m_dragFrom);
    m_dragFrom = event->position();
    setCenter(unproject(project(m_center, m_zoom) - moved, m_zoom), m_zoom);
    event->accept();
}

void ZavoTileMap::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragFrom && event->button() == Qt::LeftButton) {
        m_dragFrom.reset();
        setCursor(Qt::OpenHandCursor);
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ZavoTileMap::wheelEvent(QWheelEvent *event)
{
    // One notch of a common wheel is 120. Finer devices send less, so the rest is carried over:
    // three events of 50 give one step and leave 30, and negative turns work alike.
    m_wheelRest += event->angleDelta().y();
    const int steps = m_wheelRest / 120;
    m_wheelRest %= 120;
    if (steps != 0)
        zoomAbout(event->position(), steps);
    event->accept();
}

void ZavoTileMap::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The second press of a double click arrives here instead of in mousePressEvent(), so it
    // starts no drag.
    zoomAbout(event->position(), 1);
    event->accept();
}

void ZavoTileMap::pinchBy(double scaleFactor, const QPointF &at)
{
    // The logarithm below needs a positive factor.
    if (scaleFactor <= 0)
        return;
    // Zoom levels are whole: a pinch moves one level per doubling of its spread.
    m_pinchRest += std::log2(scaleFactor);
    // Truncation treats both directions alike. Two spreads by 1.5 add about 0.58 each, so the
    // second makes one step and leaves about 0.17; a pinch inwards mirrors this.
    const int steps = int(std::trunc(m_pinchRest));
    if (steps == 0)
        return;
    m_pinchRest -= steps;
    zoomAbout(at, steps);
}

bool ZavoTileMap::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
        case Qt::EndNativeGesture:
            // A fraction left from one gesture must not count towards the next.
            m_pinchRest = 0;
            return true;
        case Qt::ZoomNativeGesture:
            // The value is the change of magnification, 0 standing for none.
            pinchBy(1.0 + gesture->value(), gesture->position());
            return true;
        case Qt::RotateNativeGesture:
            setRotation(m_rotation + gesture->value());
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
            // The pinch centre comes in global coordinates, while zoomAbout() expects widget
            // pixels.
            const QPointF at = mapFromGlobal(pinch->centerPoint().toPoint());
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                pinchBy(pinch->scaleFactor() / std::max(1e-6, pinch->lastScaleFactor()), at);
            // The gesture reports its whole angle so far, so only the difference from the last
            // report is added.
            if (pinch->changeFlags() & QPinchGesture::RotationAngleChanged)
                setRotation(m_rotation + pinch->rotationAngle() - pinch->lastRotationAngle());
            if (pinch->state() == Qt::GestureFinished || pinch->state() == Qt::GestureCanceled)
                m_pinchRest = 0;
            gestures->accept(pinch);
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace zavo

#include "moc_zavo_tile_map.cpp"
