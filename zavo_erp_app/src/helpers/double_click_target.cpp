#include "helpers/double_click_target.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace zavo {

namespace {

// What the window system hands a click at `at` of `window` to, as the
// window's widget picks it; none for a window that holds no widget.
QWidget *widgetUnder(const QWindow *window, QPointF at)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != window)
            continue;
        QWidget *child = top->childAt(at.toPoint());
        return child ? child : top;
    }
    return nullptr;
}

class DoubleClickTarget : public QObject
{
public:
    explicit DoubleClickTarget(QObject *owner)
        : QObject(owner)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
            && type != QEvent::MouseButtonRelease)
            return false;
        const auto *window = qobject_cast<QWindow *>(watched);
        if (!window)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        switch (type) {
        case QEvent::MouseButtonPress:
            // The second press of a double click reaches no widget: the
            // double click that follows it does.
            if (!mouse->flags().testFlag(Qt::MouseEventCreatedDoubleClick))
                m_pressed = widgetUnder(window, mouse->position());
            return false;
        case QEvent::MouseButtonDblClick:
            if (landsOnThePressed(widgetUnder(window, mouse->position())))
                return false;
            m_dropped = mouse->button();
            event->accept();
            return true;
        default:
            if (m_dropped == Qt::NoButton || mouse->button() != m_dropped)
                return false;
            m_dropped = Qt::NoButton;
            event->accept();
            return true;
        }
    }

private:
    bool landsOnThePressed(const QWidget *under) const
    {
        if (!under)
            return true; // no widget of ours to keep it from
        return m_pressed && m_pressed->isVisible()
               && (under == m_pressed || m_pressed->isAncestorOf(under));
    }

    // The widget the last first press went to; gone when it was deleted.
    QPointer<QWidget> m_pressed;
    // The button of a double click kept from the widgets, until its release.
    Qt::MouseButton m_dropped = Qt::NoButton;
};

} // namespace

void keepDoubleClicksOnTheirTarget(QObject *owner)
{
    new DoubleClickTarget(owner);
}

} // namespace zavo
