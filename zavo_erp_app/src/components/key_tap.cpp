/*
 * Gives widgets keyboard actions through event filters, without subclassing them. Each installer
 * wraps the caller's function in a KeyHandler that decides whether a key press is its own; a taken
 * key goes no further, any other goes on to the next filter and the widget. Taps want no modifier
 * and moves want Ctrl, so both can be installed on one widget. Two dynamic properties on the
 * widget record how it was set up, and isTappedByKeys() and isKeptForTheMouse() read them back.
 */
#include "components/key_tap.h"

#include "components/focus_frame.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QWidget>

namespace zavo {

namespace {

constexpr const char *kTappedByKeys = "zavoTappedByKeys";
constexpr const char *kForTheMouse = "zavoForTheMouse";

// Hands each key pressed on the widget to `onKey`, which tells whether it
// took it.
class KeyHandler : public QObject
{
public:
    // The widget is the parent, so the handler lives as long as it does and callers keep no
    // reference.
    KeyHandler(QWidget *widget, std::function<bool(const QKeyEvent &)> onKey)
        : QObject(widget)
        , m_onKey(std::move(onKey))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // What the key does may end the widget: act on a copy.
        auto onKey = m_onKey;
        return onKey(*static_cast<const QKeyEvent *>(event));
    }

private:
    std::function<bool(const QKeyEvent &)> m_onKey;
};

// The keypad flag is dropped so that the keypad's Enter counts as a plain key; the exact
// comparisons below would refuse it otherwise.
Qt::KeyboardModifiers modifiersOf(const QKeyEvent &key)
{
    return key.modifiers() & ~Qt::KeypadModifier;
}

bool isTapKey(const QKeyEvent &key)
{
    const bool tapKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter
                        || key.key() == Qt::Key_Space;
    return tapKey && modifiersOf(key) == Qt::NoModifier;
}

// The way an arrow points, in columns and rows; none for any other key.
QPoint directionOf(const QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Left:
        return QPoint(-1, 0);
    case Qt::Key_Right:
        return QPoint(1, 0);
    case Qt::Key_Up:
        return QPoint(0, -1);
    case Qt::Key_Down:
        return QPoint(0, 1);
    default:
        return QPoint();
    }
}

// Ctrl and an arrow: -1 back, 1 on, 0 for any other key.
int stepOf(const QKeyEvent &key)
{
    if (modifiersOf(key) != Qt::ControlModifier)
        return 0;
    const QPoint direction = directionOf(key);
    // One of the two is 0, so the sum is the sign: Left (-1, 0) gives -1, Down (0, 1) gives 1, and
    // a key that is no arrow gives 0.
    return direction.x() + direction.y();
}

// A stop of Tab of its own, even around controls, with the ring; once.
void makeStop(QWidget *widget)
{
    // The property guards against a second ring when, say, tapByKeys() and moveByKeys() are both
    // used on the widget.
    if (isTappedByKeys(widget))
        return;
    widget->setFocusPolicy(Qt::TabFocus);
    widget->setProperty(kTappedByKeys, true);
    new FocusFrame(widget);
}

} // namespace

void tapByKeys(QWidget *widget, std::function<void()> onTap)
{
    makeStop(widget);
    new KeyHandler(widget, [widget, onTap = std::move(onTap)](const QKeyEvent &key) {
        if (!isTapKey(key))
            return false;
        // A held key taps once. Its repeats, and presses on a disabled widget, are still taken
        // below so that they do not reach the widget or its parents.
        if (!key.isAutoRepeat() && widget->isEnabled() && onTap)
            onTap();
        return true;
    });
}

void moveByKeys(QWidget *widget, std::function<void(int step)> onMove)
{
    makeStop(widget);
    new KeyHandler(widget, [widget, onMove = std::move(onMove)](const QKeyEvent &key) {
        const int step = stepOf(key);
        if (step == 0)
            return false;
        // Repeats are let through here, unlike for a tap: holding the keys keeps moving the
        // widget.
        if (widget->isEnabled() && onMove)
            onMove(step);
        return true;
    });
}

void arrangeByKeys(QWidget *widget,
                   std::function<void(QPoint step)> onMove,
                   std::function<void(QPoint step)> onResize)
{
    makeStop(widget);
    new KeyHandler(widget, [widget, onMove = std::move(onMove), onResize = std::move(onResize)](
                               const QKeyEvent &key) {
        const QPoint step = directionOf(key);
        const Qt::KeyboardModifiers modifiers = modifiersOf(key);
        const bool moves = modifiers == Qt::ControlModifier;
        // The modifiers must match exactly: Ctrl+Up calls onMove(0, -1), Ctrl+Shift+Right calls
        // onResize(1, 0), and adding Alt to either leaves the key alone.
        const bool resizes = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
        if (step.isNull() || !(moves || resizes))
            return false;
        const auto &act = moves ? onMove : onResize;
        if (widget->isEnabled() && act)
            act(step);
        return true;
    });
}

void chooseByKeys(QAbstractItemView *view, std::function<void(const QModelIndex &)> onChoose)
{
    new KeyHandler(view, [view, onChoose = std::move(onChoose)](const QKeyEvent &key) {
        const QModelIndex current = view->currentIndex();
        // Without an enabled current entry the key is left to the view. The view's focus policy is
        // not changed and it gets no ring.
        if (!isTapKey(key) || !current.isValid() || !(current.flags() & Qt::ItemIsEnabled))
            return false;
        if (!key.isAutoRepeat() && onChoose)
            onChoose(current);
        return true;
    });
}

void reachByTab(QWidget *button)
{
    // No KeyHandler is installed, so the keys stay the button's own, and isTappedByKeys() does not
    // report it.
    button->setFocusPolicy(Qt::TabFocus);
    new FocusFrame(button);
}

void keepForTheMouse(QWidget *widget, bool kept)
{
    // Passing false clears the mark but does not bring back the earlier focus policy.
    if (kept)
        widget->setFocusPolicy(Qt::NoFocus);
    widget->setProperty(kForTheMouse, kept);
}

bool isKeptForTheMouse(const QWidget *widget)
{
    return widget->property(kForTheMouse).toBool();
}

bool isTappedByKeys(const QWidget *widget)
{
    return widget->property(kTappedByKeys).toBool();
}

} // namespace zavo
