#pragma once

// The painter of the grouped back-order list: each customer a card, its
// header (tick box, arrow, name, code chip, city, count of lines), then the
// column headings and the lines. Every row paints its slice of its card, so
// the card needs no widget of its own; the line cells are drawn by the data
// lists' cell painter.
#include "components/data_list/zavo_data_list_delegate.h"

#include <QPointer>
#include <QStyledItemDelegate>

class QTreeView;

namespace zavo {

class RemainderGroupModel;

class RemainderGroupDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Logical pixels.
    struct Metrics
    {
        int gap = 10;           // above each card
        int headerHeight = 48;  // the customer's header, under the gap
        int headingHeight = 30; // the column headings
        int lineHeight = 40;
        int inset = 2;    // between the view's edge and the card
        int padding = 16; // inside the card, either side
        double radius = 8;
        double checkboxSide = 18;
        double fontPixels = 13;
        double chipHeight = 24;
        bool dark = false;
    };

    explicit RemainderGroupDelegate(QTreeView *view);

    void setMetrics(const Metrics &metrics);
    const Metrics &metrics() const { return m_metrics; }

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where a group row of `rowRect` draws its tick box.
    QRectF groupCheckboxRect(const QRect &rowRect) const;
    // The icon and text of an order reference in its cell.
    QRect referenceRect(const QRect &cellRect, const QString &reference) const;
    // The width the cells of `column` need to show whole (codes, numbers and
    // dates are never cut), headings included.
    double neededWidth(const RemainderGroupModel &model, int column) const;
    // The texts the delegate and its cells measured or elided, and the
    // characters they shaped: a text of megabytes is shaped as its first
    // kLongestShownText characters, all a line of the list can show.
    int textMeasurements() const;
    qint64 measuredCharacters() const;

private:
    struct Row
    {
        QRect rect; // the row's slice of its card
        bool top = false, bottom = false;
    };
    Row rowOf(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QRect contentRect(const QRect &cellRect, int column) const;
    void paintCardSlice(QPainter *painter, const Row &row, const QRect &clip) const;
    void paintFocus(QPainter *painter, const Row &row, const QModelIndex &index) const;
    void paintGroup(QPainter *painter, const Row &row, const QModelIndex &index) const;
    void paintHeading(QPainter *painter,
                      const QStyleOptionViewItem &option,
                      const Row &row,
                      const QModelIndex &index) const;
    void paintLineCell(QPainter *painter,
                       const QStyleOptionViewItem &option,
                       const QModelIndex &index) const;
    // A text painted as the lists paint it, in `ink` readable on the card.
    void paintText(QPainter *painter,
                   const QRect &area,
                   const QString &text,
                   QColor ink,
                   bool bold,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) const;
    // The width of `text` in `font`, and `text` elided to `width`.
    double advanceOf(const QFont &font, const QString &text) const;
    QString elided(const QFont &font, const QString &text, int width) const;
    QColor cardFill() const;
    QColor ink() const;
    QColor muted() const;

    QPointer<QTreeView> m_view;
    Metrics m_metrics;
    ZavoDataListDelegate m_cells;
    mutable int m_measurements = 0;
    mutable qint64 m_measuredCharacters = 0;
};

} // namespace zavo
