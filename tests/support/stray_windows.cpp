/*
 * Remembers each parentless widget shown as a plain window and fails the running test if that
 * widget later gets a parent, letting every event pass on.
 */
#include "stray_windows.h"

#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace zavo::test {

bool StrayWindowWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::ParentChange)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    if (event->type() == QEvent::Show) {
        // Dialogs, popups and tool tips have other window types and are not recorded.
        if (widget->windowType() == Qt::Window && !widget->parentWidget()
            && !m_shownAsWindows.contains(widget)) {
            m_shownAsWindows.insert(widget);
            // Forgotten on destruction, as a new widget may get the same address.
            connect(widget, &QObject::destroyed, this, [this, widget] { m_shownAsWindows.remove(widget); });
        }
        return false;
    }
    // remove() is true only for a recorded widget, so each such showing is reported once.
    if (widget->parentWidget() && m_shownAsWindows.remove(widget)) {
        ADD_FAILURE() << widget->metaObject()->className() << " \"" << widget->objectName().toStdString()
                      << "\" was shown as a window of its own before it was put in its parent, a "
                      << widget->parentWidget()->metaObject()->className() << " \""
                      << widget->parentWidget()->objectName().toStdString() << "\"";
    }
    return false;
}

} // namespace zavo::test
