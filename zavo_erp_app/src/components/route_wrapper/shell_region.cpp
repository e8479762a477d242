#include "components/route_wrapper/shell_region.h"

#include "components/key_tap.h"
#include "helpers/focus_in_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace zavo {

namespace {

bool takesTab(const QWidget *widget, const QWidget *scope)
{
    return widget != scope && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
           && widget->isVisibleTo(scope->window()) && scope->isAncestorOf(widget)
           && !widget->focusProxy();
}

// A page or panel that takes the focus to hold its keys (Escape, the function
// keys) around controls of its own draws nothing when it has it: Tab goes to
// its controls, never to it. A table is a control, whatever it holds, and
// so is a card worked by a tap.
bool holdsControls(const QWidget *widget, const QWidget *scope)
{
    if (qobject_cast<const QAbstractItemView *>(widget) || isTappedByKeys(widget))
        return false;
    const QList<QWidget *> inside = widget->findChildren<QWidget *>();
    return std::any_of(inside.begin(), inside.end(), [scope](const QWidget *child) {
        return takesTab(child, scope);
    });
}

bool isTraversable(const QWidget *widget, const QWidget *scope)
{
    return takesTab(widget, scope) && !holdsControls(widget, scope);
}

// Takes away from every widget below the watched one, as it is polished, the
// focus its policy gives: all of it, or only what a click gives.
class FocusExcluder : public QObject
{
public:
    FocusExcluder(QObject *parent, bool clicksOnly)
        : QObject(parent)
        , m_clicksOnly(clicksOnly)
    {}
    void exclude(QWidget *widget)
    {
        widget->setFocusPolicy(m_clicksOnly ? Qt::FocusPolicy(widget->focusPolicy() & ~Qt::ClickFocus)
                                            : Qt::NoFocus);
        widget->installEventFilter(this);
        for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            exclude(child);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildAdded) {
            if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                exclude(child);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const bool m_clicksOnly;
};

} // namespace

// Tab given by the shell bypasses the scroll areas' own traversal, which
// would scroll to the control: each scroll area around it shows it instead.
void focusShown(QWidget *target, Qt::FocusReason reason)
{
    target->setFocus(reason);
    showInScrollAreas(target);
}

QList<QWidget *> tabStopsIn(QWidget *scope)
{
    QList<QWidget *> out;
    if (!scope)
        return out;
    for (QWidget *w = scope->nextInFocusChain(); w && w != scope; w = w->nextInFocusChain())
        if (isTraversable(w, scope))
            out << w;
    return out;
}

ShellRegion::ShellRegion(QWidget *parent)
    : QWidget(parent)
{
    // Reached by programme only, never by traversal or a click.
    setFocusPolicy(Qt::NoFocus);
}

bool ShellRegion::focusNextPrevChild(bool next)
{
    if (m_onTab && m_onTab(this, next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

void ShellRegion::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_onEscape
        && !event->isAutoRepeat() && m_onEscape()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShellRegion::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    const bool backwards = event->reason() == Qt::BacktabFocusReason;
    QTimer::singleShot(0, this, [this, backwards] {
        if (QApplication::focusWidget() != this)
            return;
        QList<QWidget *> stops = m_stops ? m_stops() : QList<QWidget *>();
        if (stops.isEmpty())
            stops = tabStopsIn(this);
        if (!stops.isEmpty())
            focusShown(backwards ? stops.back() : stops.front(),
                       backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    });
}

void excludeFromFocus(QWidget *widget)
{
    auto *excluder = new FocusExcluder(widget, false);
    excluder->exclude(widget);
}

void keepClicksFromFocus(QWidget *widget)
{
    auto *excluder = new FocusExcluder(widget, true);
    excluder->exclude(widget);
}

} // namespace zavo

#include "moc_shell_region.cpp"
