#include "components/zavo_field_focus_watcher.h"

#include <QFocusEvent>
#include <QWidget>

namespace zavo {

ZavoFieldFocusWatcher::ZavoFieldFocusWatcher(QWidget *field)
    : QObject(field)
{
    field->installEventFilter(this);
}

bool ZavoFieldFocusWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return QObject::eventFilter(watched, event);
    const bool hasFocus = event->type() == QEvent::FocusIn;
    if (!hasFocus) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
            || (m_stay && m_stay()))
            return false;
    }
    emit focusMoved(hasFocus);
    if ((m_follow && !m_follow()) || hasFocus == m_inside)
        return false;
    m_inside = hasFocus;
    if (hasFocus)
        emit entered();
    else
        emit left();
    return false;
}

} // namespace zavo

#include "moc_zavo_field_focus_watcher.cpp"
