#pragma once

// The hover card of a data list's cells: once the pointer has rested on a
// cell that offers one for the cell's delay, the card is made and shown as a
// child of the window, below the pointer and kept inside the window. Moving
// to another cell, leaving the list or hiding it takes the card away. The
// card ignores the pointer, so it never steals the hover.
#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QTimer;
class QWidget;

namespace zavo {

struct ZavoDataCell;

class DataListHoverCard : public QObject
{
    Q_OBJECT
public:
    explicit DataListHoverCard(QWidget *view);

    // The pointer is over `index` (whose cell is `cell`, none outside the
    // cells) at `viewPos`, in the view's coordinates.
    void pointerAt(const QModelIndex &index, const ZavoDataCell *cell, QPoint viewPos);
    void leave();

    bool isShown() const;
    QWidget *card() const { return m_card; }

private:
    void showCard();
    void place();

    QWidget *m_view;
    QTimer *m_delay;
    QPersistentModelIndex m_index;
    std::function<QWidget *()> m_factory;
    QPoint m_windowPos;
    QPointer<QWidget> m_card;
};

} // namespace zavo
