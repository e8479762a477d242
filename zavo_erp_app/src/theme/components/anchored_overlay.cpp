/*
 * Keeps one widget placed below another inside the same window. show() records the wish in
 * m_shown, and reposition() decides whether the overlay is really visible, because the anchor's
 * visibility and the m_drawWhen rule also count. The event filter calls reposition() when the
 * anchor or its window changes, and uses the application-wide events to notice presses outside the
 * pair.
 */
#include "theme/components/anchored_overlay.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace zavo {

AnchoredOverlay::AnchoredOverlay(QWidget *anchor, QWidget *overlay, QObject *parent)
    : QObject(parent)
    , m_anchor(anchor)
    , m_overlay(overlay)
{
    m_overlay->hide();
    m_anchor->installEventFilter(this);
    qApp->installEventFilter(this);
}

AnchoredOverlay::~AnchoredOverlay()
{
    if (qApp)
        qApp->removeEventFilter(this);
    // The overlay lives in the window: it goes with the component that made it.
    if (m_overlay && m_overlay->parent() != m_anchor)
        m_overlay->deleteLater();
}

void AnchoredOverlay::show()
{
    if (!m_anchor || !m_overlay)
        return;
    QWidget *window = m_anchor->window();
    if (m_window != window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        m_window->installEventFilter(this);
    }
    // setParent() hides the widget it moves, so the overlay comes back on screen only through
    // reposition() below.
    if (m_overlay->parentWidget() != window)
        m_overlay->setParent(window);
    // Must be set before reposition(), which returns at once while m_shown is false.
    m_shown = true;
    reposition();
    m_overlay->raise();
}

void AnchoredOverlay::hide()
{
    m_shown = false;
    if (m_overlay)
        m_overlay->hide();
}

void AnchoredOverlay::reposition()
{
    if (!m_shown || !m_anchor || !m_overlay || !m_window)
        return;
    if (!m_anchor->isVisible() || (m_drawWhen && !m_drawWhen())) {
        m_overlay->hide();
        return;
    }
    const double gap = m_gap ? m_gap() : 4;
    const QPoint topLeft = m_anchor->mapTo(m_window, QPoint(0, m_anchor->height() + int(gap)));
    const int width = int(m_width ? m_width() : m_anchor->width());
    const int wanted = m_overlay->sizeHint().height();
    const int maxHeight = int(m_maxHeight ? m_maxHeight() : 350);
    // The height is the smallest of hint, maximum and space left. In a window 600 high with the
    // overlay's top at 450, a hint of 200 becomes 150. The floor of 40 keeps a strip even at the
    // bottom edge, where it may run past the window.
    const int room = std::max(40, m_window->height() - topLeft.y());
    m_overlay->setGeometry(topLeft.x(), topLeft.y(), width, std::min({wanted, maxHeight, room}));
    m_overlay->show();
    m_overlay->raise();
}

bool AnchoredOverlay::inTapGroup(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == m_anchor || w == m_overlay)
            return true;
    return false;
}

bool AnchoredOverlay::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_shown && watched->isWidgetType() && !inTapGroup(static_cast<QWidget *>(watched))
            && static_cast<QWidget *>(watched)->window() == m_window) {
            // Only the press that reaches the deepest widget counts once.
            auto *mouse = static_cast<QMouseEvent *>(event);
            QWidget *target = static_cast<QWidget *>(watched);
            // A press that a child ignores is offered to its parents too, and the filter sees each
            // delivery. Parents find a child under the point and stay quiet.
            if (target->childAt(mouse->position().toPoint()) == nullptr)
                emit outsideTapped();
        }
        break;
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
        if (m_shown && (watched == m_window || watched == m_anchor))
            reposition();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zavo

#include "moc_anchored_overlay.cpp"
