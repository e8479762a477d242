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
    QSize contentSize() const;
    // In the content's coordinates; the viewport shows them from the scroll bars' values.
    QRect pageRect(int page) const;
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
};

} // namespace zavo
