#include "components/key_tap.h"

#include "components/focus_frame.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QWidget>

namespace zavo {

namespace {

constexpr const char *kTappedByKeys = "zavoTappedByKeys";
constexpr const char *kForTheMouse = "zavoForTheMouse";

class KeyTap : public QObject
{
public:
    KeyTap(QWidget *widget, std::function<void()> onTap)
        : QObject(widget)
        , m_onTap(std::move(onTap))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tapKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                            || key->key() == Qt::Key_Space;
        if (!tapKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat() && static_cast<QWidget *>(watched)->isEnabled()) {
            // The tap may end the widget: act on a copy.
            auto onTap = m_onTap;
            if (onTap)
                onTap();
        }
        return true;
    }

private:
    std::function<void()> m_onTap;
};

class KeyMove : public QObject
{
public:
    KeyMove(QWidget *widget, std::function<void(int)> onMove)
        : QObject(widget)
        , m_onMove(std::move(onMove))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return false;
        const int step = stepOf(key->key());
        if (step == 0)
            return false;
        if (static_cast<QWidget *>(watched)->isEnabled()) {
            // The move builds the widget again: act on a copy.
            auto onMove = m_onMove;
            if (onMove)
                onMove(step);
        }
        return true;
    }

private:
    static int stepOf(int key)
    {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return -1;
        case Qt::Key_Right:
        case Qt::Key_Down:
            return 1;
        default:
            return 0;
        }
    }

    std::function<void(int)> m_onMove;
};

class KeyChoose : public QObject
{
public:
    KeyChoose(QAbstractItemView *view, std::function<void(const QModelIndex &)> onChoose)
        : QObject(view)
        , m_view(view)
        , m_onChoose(std::move(onChoose))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool chooseKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                               || key->key() == Qt::Key_Space;
        const QModelIndex current = m_view->currentIndex();
        if (!chooseKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier
            || !current.isValid() || !(current.flags() & Qt::ItemIsEnabled))
            return false;
        if (!key->isAutoRepeat()) {
            // The choice may end the list: act on a copy.
            auto onChoose = m_onChoose;
            if (onChoose)
                onChoose(current);
        }
        return true;
    }

private:
    QAbstractItemView *m_view;
    std::function<void(const QModelIndex &)> m_onChoose;
};

// A stop of Tab of its own, even around controls, with the ring; once.
void makeStop(QWidget *widget)
{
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
    new KeyTap(widget, std::move(onTap));
}

void moveByKeys(QWidget *widget, std::function<void(int step)> onMove)
{
    makeStop(widget);
    new KeyMove(widget, std::move(onMove));
}

void chooseByKeys(QAbstractItemView *view, std::function<void(const QModelIndex &)> onChoose)
{
    new KeyChoose(view, std::move(onChoose));
}

void reachByTab(QWidget *button)
{
    button->setFocusPolicy(Qt::TabFocus);
    new FocusFrame(button);
}

void keepForTheMouse(QWidget *widget, bool kept)
{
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
