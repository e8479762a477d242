#include "theme/components/pdf/pdf_page_column.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace zavo {

PdfPageColumn::PdfPageColumn(int spacing, QColor fill, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_spacing(spacing)
    , m_fill(fill)
{
    setFrameShape(QFrame::NoFrame);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void PdfPageColumn::setPageSizes(const QList<QSizeF> &points)
{
    m_points = points;
    m_images = QList<QImage>(points.size());
    relayout();
}

void PdfPageColumn::setMaximumPageWidth(int pixels)
{
    if (m_maximumPageWidth == pixels)
        return;
    m_maximumPageWidth = pixels;
    relayout();
}

// From the viewport's own width: the column may be given its size after the
// widget holding it, or only once it is shown.
void PdfPageColumn::fitToWidth()
{
    qreal widest = 0;
    for (const QSizeF &points : m_points)
        widest = std::max(widest, points.width());
    if (widest <= 0)
        return;
    const int available = viewport()->width() - 2 * m_spacing;
    m_scale = std::max(50, std::min(m_maximumPageWidth, available)) / widest;
}

QSize PdfPageColumn::contentSize() const
{
    int widest = 0;
    int height = m_spacing;
    for (const QSizeF &points : m_points) {
        widest = std::max(widest, int(std::lround(points.width() * m_scale)));
        height += int(std::lround(points.height() * m_scale)) + m_spacing;
    }
    // Half a spacing each side: the view's scroll bar, once the pages are
    // taller than it, fits within what the fitted width leaves.
    return QSize(widest + m_spacing, height);
}

QRect PdfPageColumn::pageRect(int page) const
{
    const int width = std::max(contentSize().width(), viewport()->width());
    int top = m_spacing;
    for (int before = 0; before < page; ++before)
        top += int(std::lround(m_points[before].height() * m_scale)) + m_spacing;
    const QSize size(int(std::lround(m_points[page].width() * m_scale)),
                     int(std::lround(m_points[page].height() * m_scale)));
    return QRect(QPoint((width - size.width()) / 2, top), size);
}

QRect PdfPageColumn::shownRect(int page) const
{
    return pageRect(page).translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

// A page is drawn at this many pixels at most, its shape kept: a page a few
// points wide and thousands high, fitted to the view's width, would be drawn
// whole in gigabytes (700 by 700000 pixels, 1.9 GB, for 3 by 3000 points).
// An A4 page at the widest, on a screen of twice the pixels, is a sixth of it.
constexpr qreal kMaxDrawnPixels = 4096.0 * 4096.0;

QSize PdfPageColumn::devicePixels(int page) const
{
    const qreal ratio = devicePixelRatioF();
    const QSize shown = pageRect(page).size();
    const QSize pixels(int(std::ceil(shown.width() * ratio)),
                       int(std::ceil(shown.height() * ratio)));
    const qreal area = qreal(pixels.width()) * pixels.height();
    if (area <= kMaxDrawnPixels)
        return pixels;
    const qreal shrink = std::sqrt(kMaxDrawnPixels / area);
    return QSize(std::max(1, int(pixels.width() * shrink)),
                 std::max(1, int(pixels.height() * shrink)));
}

// Within `screens` viewport heights of what is shown.
bool PdfPageColumn::isNearViewport(int page, int screens) const
{
    const int height = viewport()->height();
    const QRect near(0, -screens * height, viewport()->width(), (2 * screens + 1) * height);
    return near.intersects(shownRect(page));
}

std::optional<PdfPageColumn::Wanted> PdfPageColumn::wantedPage() const
{
    std::optional<Wanted> next;
    for (int page = 0; page < pageCount(); ++page) {
        if (!isNearViewport(page, 1))
            continue;
        const QSize pixels = devicePixels(page);
        if (pixels.isEmpty())
            continue;
        const QImage &image = m_images[page];
        if (image.isNull() && isNearViewport(page, 0))
            return Wanted{page, pixels}; // a blank sheet in view comes first
        if (!next && (image.isNull() || image.size() != pixels))
            next = Wanted{page, pixels};
    }
    return next;
}

void PdfPageColumn::setPageImage(int page, QImage image)
{
    if (page < 0 || page >= pageCount())
        return;
    image.setDevicePixelRatio(devicePixelRatioF());
    m_images[page] = std::move(image);
    viewport()->update(shownRect(page));
}

void PdfPageColumn::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), m_fill);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int page = 0; page < pageCount(); ++page) {
        const QRect sheet = shownRect(page);
        if (!event->rect().intersects(sheet))
            continue;
        // QtPdf leaves what the page does not paint transparent: the sheet is white.
        painter.fillRect(sheet, Qt::white);
        const QImage &image = m_images[page];
        if (!image.isNull())
            painter.drawImage(sheet, image);
    }
}

void PdfPageColumn::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PdfPageColumn::scrollContentsBy(int, int)
{
    viewport()->update();
    dropFarImages();
    emit pagesMoved();
}

void PdfPageColumn::relayout()
{
    fitToWidth();
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    viewport()->update();
    dropFarImages();
    emit pagesMoved();
}

void PdfPageColumn::dropFarImages()
{
    for (int page = 0; page < pageCount(); ++page)
        if (!m_images[page].isNull() && !isNearViewport(page, 3))
            m_images[page] = QImage();
}

} // namespace zavo

#include "moc_pdf_page_column.cpp"
