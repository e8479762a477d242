#pragma once

// A small slippy map in the Web-Mercator projection (EPSG:3857): raster
// tiles of the configured tile server on a light grey ground, one red pin
// on the marked point, and the tiles' attribution in the bottom-right
// corner. Dragging pans; the wheel, a double click and a pinch zoom about
// the pointer; a two-finger rotation turns the map about its centre.
#include "models/geo/geo_point.h"

#include <QPointF>
#include <QWidget>

#include <optional>

namespace zavo {

class MapTileLoader;

class ZavoTileMap : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTileSize = 256;
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 20;
    // The deepest level tile servers publish; deeper levels enlarge it.
    static constexpr int kMaxTileZoom = 19;

    explicit ZavoTileMap(QWidget *parent = nullptr);

    void setCenter(const GeoPoint &center, int zoom);
    GeoPoint center() const { return m_center; }
    int zoom() const { return m_zoom; }
    void setMarker(std::optional<GeoPoint> marker);
    const std::optional<GeoPoint> &marker() const { return m_marker; }
    // The pin's height in logical pixels.
    void setMarkerHeight(double height);
    void setCornerRadius(double radius);
    QString attribution() const;
    MapTileLoader *loader() const { return m_loader; }

    // Web-Mercator world pixels at a zoom (256 << zoom on each side).
    static QPointF project(const GeoPoint &point, int zoom);
    static GeoPoint unproject(const QPointF &pixel, int zoom);
    // Where the point is drawn in the widget, for the current view.
    QPointF widgetPosition(const GeoPoint &point) const;
    // Clockwise, in degrees within [0, 360).
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    // Zooms by `steps` levels keeping the place under `at` (widget pixels) there.
    void zoomAbout(const QPointF &at, int steps);

    QSize sizeHint() const override { return {320, 240}; }

signals:
    void viewChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // A widget offset from the centre, turned back to the map's north-up frame.
    QPointF unrotated(const QPointF &offset) const;
    void pinchBy(double scaleFactor, const QPointF &at);
    void paintTiles(QPainter &painter);
    void paintMarker(QPainter &painter);
    void paintAttribution(QPainter &painter);

    MapTileLoader *m_loader = nullptr;
    GeoPoint m_center;
    int m_zoom = 15;
    std::optional<GeoPoint> m_marker;
    double m_markerHeight = 40;
    double m_radius = 8;
    std::optional<QPointF> m_dragFrom;
    int m_wheelRest = 0;
    double m_rotation = 0;
    double m_pinchRest = 0; // zoom levels of a pinch not applied yet
};

} // namespace zavo
