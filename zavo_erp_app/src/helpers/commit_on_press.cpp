#include "helpers/commit_on_press.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

namespace zavo {

namespace {

class CommitOnPress : public QObject
{
public:
    explicit CommitOnPress(QAbstractButton *button)
        : QObject(button)
        , m_button(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_button || event->type() != QEvent::MouseButtonPress
            || m_button->isEnabled())
            return QObject::eventFilter(watched, event);
        auto *press = static_cast<QMouseEvent *>(event);
        QWidget *focused = QApplication::focusWidget();
        if (press->button() != Qt::LeftButton || !focused || focused->window() != m_button->window())
            return QObject::eventFilter(watched, event);
        // Leaving the field commits it; the page then says whether there is
        // something to save.
        focused->clearFocus();
        if (m_button->isEnabled() && m_button->isVisible()) {
            m_button->click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton *m_button;
};

} // namespace

void commitFieldOnPress(QAbstractButton *button)
{
    if (button)
        new CommitOnPress(button);
}

} // namespace zavo
