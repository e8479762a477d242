#include "theme/components/pdf/pdf_page_column.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zavo {

PdfPageColumn::PdfPageColumn(int spacing, QColor fill, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_spacing(spacing)
    , m_fill(fill)
{
    setFrameShape(QFrame::NoFrame);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    placePages();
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

// A page's extent in pixels is bounded well within the view's int
// coordinates, so a page near the view is placed there exactly; the column's
// offsets, which a long PDF of tall pages takes past an int, are 64-bit.
constexpr qreal kMaxPageExtent = 1 << 28;
constexpr qint64 kFarFromView = qint64(1) << 30;

int PdfPageColumn::scaledExtent(qreal points) const
{
    const qreal pixels = points * m_scale;
    return pixels > 0 ? int(std::lround(std::min(pixels, kMaxPageExtent))) : 0;
}

QSize PdfPageColumn::pageSize(int page) const
{
    return QSize(scaledExtent(m_points[page].width()), scaledExtent(m_points[page].height()));
}

// Once per layout: each page's top is kept, and the pages about a place are
// found from them by halving.
void PdfPageColumn::placePages()
{
    m_tops.resize(m_points.size() + 1);
    m_widest = 0;
    qint64 top = m_spacing;
    for (int page = 0; page < pageCount(); ++page) {
        m_tops[page] = top;
        const QSize size = pageSize(page);
        m_widest = std::max(m_widest, size.width());
        top += size.height() + m_spacing;
    }
    m_tops[pageCount()] = top;
    m_placedPages += pageCount();
}

QSize PdfPageColumn::contentSize() const
{
    // Half a spacing each side: the view's scroll bar, once the pages are
    // taller than it, fits within what the fitted width leaves. The scroll
    // bars go no further than an int.
    const qint64 height = std::min<qint64>(m_tops.back(), std::numeric_limits<int>::max());
    return QSize(m_widest + m_spacing, int(height));
}

// The pages [first, last) that reach into the rows [top, bottom) of the viewport.
std::pair<int, int> PdfPageColumn::pagesCrossing(int top, int bottom) const
{
    const qint64 scrolled = verticalScrollBar()->value();
    // A page's bottom is the next page's top less a spacing.
    const auto endsBelowTop = std::upper_bound(m_tops.begin() + 1,
                                               m_tops.end(),
                                               scrolled + top + m_spacing);
    const auto startsBelowBottom = std::lower_bound(m_tops.begin(),
                                                    m_tops.end() - 1,
                                                    scrolled + bottom);
    const int first = int(endsBelowTop - (m_tops.begin() + 1));
    return {first, std::max(first, int(startsBelowBottom - m_tops.begin()))};
}

QRect PdfPageColumn::shownRect(int page) const
{
    const int width = std::max(contentSize().width(), viewport()->width());
    const QSize size = pageSize(page);
    const int left = (width - size.width()) / 2 - horizontalScrollBar()->value();
    // A page far above or below the view is only told apart as such: its
    // place there would not fit the view's coordinates.
    const qint64 top = m_tops[page] - verticalScrollBar()->value();
    const qint64 shownTop = std::clamp(top, -kFarFromView, kFarFromView);
    const qint64 shownBottom = std::clamp(top + size.height(), -kFarFromView, kFarFromView);
    return QRect(left, int(shownTop), size.width(), int(shownBottom - shownTop));
}

// A page is drawn at this many pixels at most, its shape kept: a page a few
// points wide and thousands high, fitted to the view's width, would be drawn
// whole in gigabytes (700 by 700000 pixels, 1.9 GB, for 3 by 3000 points).
// An A4 page at the widest, on a screen of twice the pixels, is a sixth of it.
constexpr qreal kMaxDrawnPixels = 4096.0 * 4096.0;

QSize PdfPageColumn::devicePixels(int page) const
{
    const qreal ratio = devicePixelRatioF();
    const QSize shown = pageSize(page);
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
    const int height = viewport()->height();
    const auto [first, last] = pagesCrossing(-height, 2 * height);
    for (int page = first; page < last; ++page) {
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
    const QRect asked = event->rect();
    const auto [first, last] = pagesCrossing(asked.top(), asked.bottom() + 1);
    for (int page = first; page < last; ++page) {
        const QRect sheet = shownRect(page);
        if (!asked.intersects(sheet))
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
    placePages();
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
