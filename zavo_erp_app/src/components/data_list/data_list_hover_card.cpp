#include "components/data_list/data_list_hover_card.h"

#include "components/data_list/zavo_data_row.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace zavo {

namespace {
constexpr int kBelowPointer = 16;
constexpr int kEdgeGap = 10;
} // namespace

DataListHoverCard::DataListHoverCard(QWidget *view)
    : QObject(view)
    , m_view(view)
    , m_delay(new QTimer(this))
{
    m_delay->setSingleShot(true);
    connect(m_delay, &QTimer::timeout, this, &DataListHoverCard::showCard);
}

bool DataListHoverCard::isShown() const
{
    return m_card && m_card->isVisible();
}

void DataListHoverCard::pointerAt(const QModelIndex &index, const ZavoDataCell *cell, QPoint viewPos)
{
    m_windowPos = m_view->mapTo(m_view->window(), viewPos);
    if (index.isValid() && index == m_index && m_factory) {
        place(); // the card follows the pointer inside its cell
        return;
    }
    leave();
    if (!cell || !cell->hoverCard)
        return;
    m_index = index;
    m_factory = cell->hoverCard;
    m_delay->start(cell->hoverDelayMs);
}

void DataListHoverCard::leave()
{
    m_delay->stop();
    m_index = QPersistentModelIndex();
    m_factory = nullptr;
    if (m_card)
        m_card->deleteLater();
    m_card.clear();
}

void DataListHoverCard::showCard()
{
    if (!m_factory || !m_view->isVisible() || !m_index.isValid())
        return;
    QWidget *card = m_factory();
    if (!card)
        return;
    m_card = card;
    card->setParent(m_view->window());
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    card->adjustSize();
    card->show();
    card->raise();
    place();
}

void DataListHoverCard::place()
{
    if (!m_card)
        return;
    const QSize window = m_view->window()->size();
    const QSize size = m_card->size();
    QPoint p = m_windowPos + QPoint(0, kBelowPointer);
    if (p.x() + size.width() > window.width())
        p.setX(std::max(0, window.width() - size.width() - kEdgeGap));
    if (p.y() + size.height() > window.height())
        p.setY(std::max(0, m_windowPos.y() - size.height() - kEdgeGap)); // above the pointer
    m_card->move(p);
}

} // namespace zavo
