#include "components/key_tap.h"

#include "components/focus_frame.h"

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

} // namespace

void tapByKeys(QWidget *widget, std::function<void()> onTap)
{
    widget->setFocusPolicy(Qt::TabFocus);
    widget->setProperty(kTappedByKeys, true);
    new FocusFrame(widget);
    new KeyTap(widget, std::move(onTap));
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
