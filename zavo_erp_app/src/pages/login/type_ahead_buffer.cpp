/*
 * Stores printable keys and Backspace with their modifiers and text, and later sends them to
 * another widget as press and release pairs.
 */
#include "pages/login/type_ahead_buffer.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zavo {

TypeAheadBuffer::TypeAheadBuffer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loginTypeAhead"));
    setFocusPolicy(Qt::StrongFocus);
}

void TypeAheadBuffer::keyPressEvent(QKeyEvent *event)
{
    // Enter, Tab and Escape carry no printable text, so they are not stored and take the base
    // class's path.
    const bool printable = !event->text().isEmpty() && event->text().at(0).isPrint();
    if (printable || event->key() == Qt::Key_Backspace) {
        m_keys.append({event->key(), event->modifiers(), event->text()});
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TypeAheadBuffer::replayTo(QWidget *target)
{
    // Emptied before sending, so the loop walks a list that nothing else can change; a null target
    // discards the keys.
    const QList<Key> keys = std::exchange(m_keys, {});
    if (!target)
        return;
    for (const Key &key : keys) {
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.text);
        QCoreApplication::sendEvent(target, &release);
    }
}

} // namespace zavo

#include "moc_type_ahead_buffer.cpp"
