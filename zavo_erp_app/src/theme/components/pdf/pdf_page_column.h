#pragma once

// A PDF's pages one below the other, centred, a spacing apart, as wide as the
// viewport leaves them, never wider than a maximum, on a fill of their own. It draws the images it is given
// and says which page it wants next: the first one near the viewport that has
// no image at the size shown. Images far from the viewport are let go, so
// that a long journal holds a few pages' pixels, not all of them.
#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSizeF>

#include <optional>
#include <utility>
#include <vector>

namespace zavo {

class PdfPageColumn : public QAbstractScrollArea
{
    Q_OBJECT
public:
    PdfPageColumn(int spacing, QColor fill, QWidget *parent = nullptr);

    void setPageSizes(const QList<QSizeF> &points);
    // The widest page's width in pixels at most; the pages are fitted again
    // whenever the viewport's width changes.
    void setMaximumPageWidth(int pixels);
    int pageCount() const { return int(m_points.size()); }
    const QList<QSizeF> &pageSizes() const { return m_points; }
    // How many pages were placed since the column was made: a layout places
    // each page once, and painting or scrolling places none.
    qint64 placedPages() const { return m_placedPages; }

    // The page to draw next and its size in device pixels; none when every
    // page near the viewport is drawn at the size shown.
    struct Wanted
    {
        int page;
        QSize pixels;
    };
    std::optional<Wanted> wantedPage() const;
    void setPageImage(int page, QImage image);

signals:
    // The pages shown changed (scale, scrolling, size): another may be wanted.
    void pagesMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int scaledExtent(qreal points) const;
    QSize pageSize(int page) const;
    void placePages();
    QSize contentSize() const;
    std::pair<int, int> pagesCrossing(int top, int bottom) const;
    QRect shownRect(int page) const;
    QSize devicePixels(int page) const;
    bool isNearViewport(int page, int screens) const;
    void fitToWidth();
    void relayout();
    void dropFarImages();

    int m_spacing;
    QColor m_fill;
    int m_maximumPageWidth = 700;
    qreal m_scale = 1;
    QList<QSizeF> m_points;
    QList<QImage> m_images;
    // Each page's top in the content, and past the last the content's bottom.
    std::vector<qint64> m_tops;
    int m_widest = 0;
    qint64 m_placedPages = 0;
};

} // namespace zavo
