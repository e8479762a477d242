#include "theme/follow_theme.h"

#include <QEvent>
#include <QWidget>

namespace zavo {

namespace {

// The theme installs its palette on the application after its colours, so
// that the colours are the new ones when the palette change arrives.
class ThemeFollower : public QObject
{
public:
    ThemeFollower(QWidget *widget, std::function<void()> apply)
        : QObject(widget)
        , m_apply(std::move(apply))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange)
            m_apply();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_apply;
};

} // namespace

void followTheme(QWidget *widget, std::function<void()> apply)
{
    if (!widget || !apply)
        return;
    apply();
    new ThemeFollower(widget, std::move(apply));
}

} // namespace zavo
