/*
 * Filters one page's events: a hide while its window stays visible marks the page as covered, and
 * the next show runs the callback.
 */
#include "components/route_wrapper/uncovered_page_watcher.h"

#include <QEvent>
#include <QWidget>

namespace zavo {

UncoveredPageWatcher::UncoveredPageWatcher(QWidget *page, std::function<void()> uncovered)
    : QObject(page)
    , m_page(page)
    , m_uncovered(std::move(uncovered))
{
    page->installEventFilter(this);
}

bool UncoveredPageWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_page || event->spontaneous())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Hide && m_page->window() && m_page->window()->isVisible()) {
        m_covered = true;
    } else if (event->type() == QEvent::Show && m_covered) {
        // Cleared before the callback runs, so a callback that covers the page again is not
        // forgotten.
        m_covered = false;
        if (m_uncovered)
            m_uncovered();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zavo
