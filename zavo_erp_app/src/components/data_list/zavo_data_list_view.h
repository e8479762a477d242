#pragma once

// The table of a data list: a QTableView over ZavoDataListModel whose cells
// are all painted by one ZavoDataListDelegate. It keeps Qt's selection and
// current index out of the way: clicks, double clicks and hovering are
// reported as signals, keys go to the installed key handler, and a key the
// handler leaves is ignored so it reaches the page.
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QTableView>

#include <functional>
#include <optional>

namespace zavo {

struct ColumnNeed;
class DataListHoverCard;
class ZavoDataListModel;
struct ZavoDataColumn;

// The heading row: labels, sort state, the select-all checkbox.
class ZavoDataListHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit ZavoDataListHeaderView(QWidget *parent = nullptr);

    void setHorizontalMargin(int margin) { m_margin = margin; }
    // A list that keeps one ticked row at most offers no select-all box.
    void setSelectAllShown(bool shown);
    bool selectAllShown() const { return m_selectAllShown; }
    // The rect of the checkbox drawn in a section of `sectionRect`.
    static QRect checkboxRect(const QRect &sectionRect, int side);
    // Where a sortable heading draws its sort arrows (empty when it has none).
    QRectF sortIconRect(int logicalIndex) const;
    static QColor headingFill();
    static QColor headingInk(const QColor &fill);
    static QColor sortedArrowInk(const QColor &fill);

signals:
    void selectAllClicked();
    void sortClicked(int section);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct HeadingParts
    {
        QRect text;
        QRectF sortIcon;
        Qt::Alignment alignment;
    };
    QRect contentOf(const QRect &rect, int logicalIndex) const;
    QFont headingFont() const;
    HeadingParts headingParts(const QRect &rect, int logicalIndex, QPaintDevice *device) const;
    const ZavoDataListModel *listModel() const;
    bool isSelectAllSection(int section) const;
    int m_margin = 12;
    int m_pressed = -1;
    bool m_selectAllShown = true;
};

class ZavoDataListView : public QTableView
{
    Q_OBJECT
public:
    explicit ZavoDataListView(QWidget *parent = nullptr);

    ZavoDataListHeaderView *header() const { return m_header; }
    // Handles a key and answers whether it was handled; unhandled keys are ignored.
    void setKeyHandler(std::function<bool(QKeyEvent *)> handler)
    {
        m_keyHandler = std::move(handler);
    }
    // Tab (+1) and Shift+Tab (-1) pressed in the table: true keeps the keys
    // in it (they moved inside it), false lets them go on as Tab does.
    void setTabHandler(std::function<bool(int step)> handler) { m_tabHandler = std::move(handler); }
    void setHorizontalMargin(int margin);
    int horizontalMargin() const { return m_margin; }
    // Widths of the technical columns, in logical pixels.
    struct TechnicalWidths
    {
        double handle = 36, checkbox = 50, expand = 25, actions = 80;
    };
    void setTechnicalWidths(const TechnicalWidths &widths) { m_technical = widths; }
    // Spreads the viewport width over the columns: fixed widths first, the
    // rest by width class (small 0.67, medium 1, large 1.2); then a column
    // whose heading or shown texts need more takes it from the columns whose
    // texts leave them room. The texts are measured again.
    void updateColumnWidths();
    void setModel(QAbstractItemModel *model) override;
    // Wide enough for every column's texts whole, once they are measured.
    QSize sizeHint() const override;
    int contentWidth() const { return m_contentWidth; }
    // The card of the hovered cell, while one is shown.
    DataListHoverCard *hoverCard() const { return m_hoverCard; }
    // The headings measured since the view was made (each once a font).
    int headingMeasurements() const { return m_headingMeasurements; }

signals:
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    ZavoDataListModel *listModel() const;
    void updateHover(const QPoint &pos);
    // What a page column's heading and shown cells need (its codes and
    // numbers, and all its texts), or nothing when a cell is painted by its
    // page without telling the width its drawing needs.
    std::optional<std::pair<double, double>> neededWidths(int column, int widestSpan) const;
    // The widest span of any cell of the rows (1 when none spans).
    int widestSpan() const;
    // The cell drawn over a row's column: its own, or the one whose span
    // (at most widestSpan columns) covers it, with the columns that span shares.
    std::pair<const ZavoDataCell *, int> cellOver(int row, int column, int widestSpan) const;
    // What a page column's heading needs: 8 pixels either side, the sort icon.
    double headingLeast(const ZavoDataColumn &column) const;
    // updateColumnWidths with the needs measured last, while the texts stay.
    void spreadColumnWidths();
    void noteContentWidth(const QList<ColumnNeed> &needs, const QList<double> &flex, double minFlexWidth);
    // A heading's advance in `font`, measured once while the font stays.
    double headingAdvance(const QFont &font, const QString &label) const;

    ZavoDataListHeaderView *m_header;
    std::function<bool(QKeyEvent *)> m_keyHandler;
    std::function<bool(int)> m_tabHandler;
    QModelIndex m_pressed;
    bool m_releaseEndsDoubleClick = false;
    int m_margin = 12;
    TechnicalWidths m_technical;
    DataListHoverCard *m_hoverCard;
    // What each column needed at the last measure; empty once it may have changed.
    QList<std::optional<std::pair<double, double>>> m_needs;
    // The widths are spread again several times while a list is built and
    // at each load, and the headings rarely change.
    mutable QHash<QString, double> m_headingAdvances;
    mutable QFont m_headingAdvancesFont;
    mutable int m_headingMeasurements = 0;
    int m_contentWidth = 0;
};

} // namespace zavo
