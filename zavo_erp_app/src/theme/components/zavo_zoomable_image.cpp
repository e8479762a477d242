/*
 * Shows one picture centred in the widget, its view held as a zoom factor and an offset from the
 * fitted place. Wheel, drag and double click change that pair, and each paint works out the
 * rectangle from it again, so no geometry is cached across a resize. Zooming, dragging and
 * resizing end in keepInView, which bounds the offset.
 */
#include "theme/components/zavo_zoomable_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zavo {

ZavoZoomableImage::ZavoZoomableImage(QImage image, QWidget *parent)
    : QWidget(parent)
    , m_image(std::move(image))
{
    setObjectName(QStringLiteral("zoomableImage"));
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
}

QRectF ZavoZoomableImage::fittedRect() const
{
    // Gives an empty rectangle without a picture or an area, which zoomAt takes as its cue to stop
    // before it divides by the size.
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return {};
    QSizeF size = m_image.size();
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

QRectF ZavoZoomableImage::imageRect() const
{
    // In a 400x300 widget an 800x400 picture fits as 400x200 at (0, 50); at zoom 2 with no offset
    // it is 800x400 at (-200, -50).
    const QRectF fitted = fittedRect();
    const QSizeF size = fitted.size() * m_zoom;
    const QPointF centre = fitted.center() + m_offset;
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

void ZavoZoomableImage::zoomAt(double zoom, const QPointF &anchor)
{
    const double next = std::clamp(zoom, 1.0, kMaxZoom);
    const QRectF before = imageRect();
    if (before.isEmpty())
        return;
    // The picture's point under the anchor, as a fraction of its size.
    const QPointF fraction((anchor.x() - before.left()) / before.width(),
                           (anchor.y() - before.top()) / before.height());
    m_zoom = next;
    const QRectF fitted = fittedRect();
    const QSizeF size = fitted.size() * m_zoom;
    const QPointF topLeft(anchor.x() - fraction.x() * size.width(), anchor.y() - fraction.y() * size.height());
    // Solves the sum in imageRect for the offset. In that widget, going from zoom 1 to 2 at (100,
    // 150) gives fraction (0.25, 0.5), top left (-100, -50) and offset (100, 0).
    m_offset = topLeft + QPointF(size.width() / 2, size.height() / 2) - fitted.center();
    keepInView();
    update();
}

void ZavoZoomableImage::fit()
{
    m_zoom = 1.0;
    m_offset = {};
    update();
}

// The zoomed picture never leaves a gap on a side it overflows.
void ZavoZoomableImage::keepInView()
{
    const QRectF fitted = fittedRect();
    const QSizeF size = fitted.size() * m_zoom;
    // Half of what overflows the widget; zero when the picture is the narrower, which holds it
    // centred on that axis.
    const double roomX = std::max(0.0, (size.width() - width()) / 2);
    const double roomY = std::max(0.0, (size.height() - height()) / 2);
    const QPointF widgetCentre(width() / 2.0, height() / 2.0);
    const QPointF shift = fitted.center() - widgetCentre;
    m_offset.setX(std::clamp(m_offset.x() + shift.x(), -roomX, roomX) - shift.x());
    m_offset.setY(std::clamp(m_offset.y() + shift.y(), -roomY, roomY) - shift.y());
}

void ZavoZoomableImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), m_image);
}

void ZavoZoomableImage::wheelEvent(QWheelEvent *event)
{
    // A common wheel notch reports 120, so fine devices give part steps and zoom by a part of
    // 1.25.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomAt(m_zoom * std::pow(1.25, steps), event->position());
    event->accept();
}

void ZavoZoomableImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void ZavoZoomableImage::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom)
        return;
    m_offset += event->position() - *m_dragFrom;
    m_dragFrom = event->position();
    keepInView();
    update();
}

void ZavoZoomableImage::mouseReleaseEvent(QMouseEvent *)
{
    m_dragFrom.reset();
    setCursor(Qt::OpenHandCursor);
}

void ZavoZoomableImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_zoom > 1.0)
        fit();
    else
        zoomAt(2.0, event->position());
}

void ZavoZoomableImage::resizeEvent(QResizeEvent *)
{
    keepInView();
}

} // namespace zavo

#include "moc_zavo_zoomable_image.cpp"
