/*
 * Shows a floating card near the pointer some time after it enters the wrapped child. Entering
 * starts a single-shot timer, moves keep the last pointer position, and the timer's end puts the
 * card into the window at that position. Leaving, hiding and destruction all go through
 * removeOverlay(). m_content and m_card point to the same widget: the first holds it throughout,
 * the second is set only while it is in the window.
 */
#include "components/hover_card.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {
constexpr int kBelowPointer = 16;
constexpr int kEdgeGap = 10;
} // namespace

ZavoHoverWidget::ZavoHoverWidget(QWidget *child,
                                 QWidget *hoverContent,
                                 std::chrono::milliseconds delay,
                                 QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_content(hoverContent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // Without tracking, moves arrive only while a mouse button is held.
    setMouseTracking(true);
    // The card waits, unparented and hidden, until it is shown in the window.
    m_content->setParent(nullptr);
    m_content->hide();
    m_delay = new QTimer(this);
    m_delay->setSingleShot(true);
    m_delay->setInterval(delay);
    connect(m_delay, &QTimer::timeout, this, &ZavoHoverWidget::showOverlay);
}

ZavoHoverWidget::~ZavoHoverWidget()
{
    removeOverlay();
    // The window may have deleted the card while it was its parent; the QPointer is then null and
    // the delete does nothing.
    delete m_content.data();
}

bool ZavoHoverWidget::isCardShown() const
{
    return m_card && m_card->isVisible();
}

QPoint ZavoHoverWidget::cardPosition() const
{
    return m_card ? m_card->pos() : QPoint();
}

void ZavoHoverWidget::enterEvent(QEnterEvent *event)
{
    m_position = mapTo(window(), event->position().toPoint());
    // Moves do not restart the delay: it counts from the entry.
    m_delay->start();
    QWidget::enterEvent(event);
}

void ZavoHoverWidget::leaveEvent(QEvent *event)
{
    removeOverlay();
    QWidget::leaveEvent(event);
}

void ZavoHoverWidget::mouseMoveEvent(QMouseEvent *event)
{
    updateOverlay(mapTo(window(), event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void ZavoHoverWidget::hideEvent(QHideEvent *event)
{
    // The card is the window's child, so hiding this widget alone would leave it showing.
    removeOverlay();
    QWidget::hideEvent(event);
}

void ZavoHoverWidget::showOverlay()
{
    if (!m_content || m_card || !isVisible())
        return;
    m_card = m_content;
    m_card->setParent(window());
    // A card lying under the pointer would otherwise take it, and the leave that follows would
    // remove the card.
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_card->adjustSize();
    m_card->show();
    m_card->raise();
    updateOverlay(m_position);
}

void ZavoHoverWidget::updateOverlay(QPoint windowPos)
{
    m_position = windowPos;
    if (!m_card)
        return;
    const QSize windowSize = window()->size();
    const QSize size = m_card->size();
    QPoint p = windowPos;
    // A card 200 px wide with the pointer at x 700 in an 800 px window would end at 900, so it
    // starts at 800 - 200 - 10 = 590.
    if (p.x() + size.width() > windowSize.width())
        p.setX(windowSize.width() - size.width() - kEdgeGap);
    if (p.y() + size.height() > windowSize.height())
        p.setY(windowSize.height() - size.height() - kEdgeGap);
    m_card->move(p.x(), p.y() + kBelowPointer);
}

void ZavoHoverWidget::removeOverlay()
{
    m_delay->stop();
    if (m_card) {
        m_card->hide();
        m_card->setParent(nullptr);
        m_card.clear();
    }
}

} // namespace zavo

#include "moc_hover_card.cpp"
