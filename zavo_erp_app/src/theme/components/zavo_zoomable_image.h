#pragma once

// A picture fitted whole into the widget, which the wheel zooms about the
// cursor (up to kMaxZoom times the fitted size), dragging pans once zoomed
// in and a double click fits it again.
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace zavo {

class ZavoZoomableImage : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kMaxZoom = 8.0;

    explicit ZavoZoomableImage(QImage image, QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    // 1 when fitted whole.
    double zoom() const { return m_zoom; }
    // Zooms keeping the picture's point under `anchor` (widget coordinates) in place.
    void zoomAt(double zoom, const QPointF &anchor);
    void fit();
    // Where the picture is drawn, in widget coordinates.
    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF fittedRect() const;
    void keepInView();

    QImage m_image;
    double m_zoom = 1.0;
    QPointF m_offset; // of the zoomed picture from its fitted place
    std::optional<QPointF> m_dragFrom;
};

} // namespace zavo
