#pragma once

#include <QHash>
#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace zavo {

class StatDashboardNotifier;
class StatWidgetCard;
struct StatWidget;

// The grid area of a dashboard: the cards at their cells, and in edit mode
// the cell outlines with 2 spare rows, the drop highlight (green where the
// drop is taken, red where it is not) and the dragged card's ghost.
class StatDashboardGrid : public QWidget
{
    Q_OBJECT

public:
    explicit StatDashboardGrid(StatDashboardNotifier *notifier, QWidget *parent = nullptr);

    // Follows the notifier: cards added, removed, placed and refreshed.
    void sync();
    double cellWidth() const;
    QList<StatWidgetCard *> cards() const;
    StatWidgetCard *card(qint64 widgetId) const { return m_cards.value(widgetId); }
    QWidget *ghost() const { return m_ghost; }
    // The colour of the drop highlight in force; invalid when none is shown.
    QColor dropHighlightColour() const;

signals:
    void editRequested(const StatWidget &widget);
    void downloadRequested(const StatWidget &widget);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    StatWidgetCard *cardFor(const StatWidget &widget);
    void placeGhost();
    QRect highlightRect() const;
    void repaintChangedArea();

    // What the grid's own paint showed last.
    struct Painted
    {
        bool editMode = false;
        int rows = -1;
        int width = -1;
        int theme = -1;
        QRect highlight;
        QColor colour;
    };
    Painted m_painted;

    StatDashboardNotifier *m_n;
    QHash<qint64, StatWidgetCard *> m_cards;
    QWidget *m_ghost = nullptr;
    QPixmap m_ghostPixmap;
};

} // namespace zavo
