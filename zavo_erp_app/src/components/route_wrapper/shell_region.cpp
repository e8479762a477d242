#include "components/route_wrapper/shell_region.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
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
// its controls, never to it. A table is a control, whatever it holds.
bool holdsControls(const QWidget *widget, const QWidget *scope)
{
    if (qobject_cast<const QAbstractItemView *>(widget))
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

// Tab given by the region bypasses the scroll areas' own traversal, which
// would scroll to the control: each scroll area around it shows it instead.
void focusShown(QWidget *target, Qt::FocusReason reason)
{
    target->setFocus(reason);
    for (QWidget *up = target->parentWidget(); up; up = up->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(up); area && area->widget()
                                                          && area->widget()->isAncestorOf(target))
            area->ensureWidgetVisible(target);
}

QList<QWidget *> traversableIn(QWidget *scope)
{
    QList<QWidget *> out;
    for (QWidget *w = scope->nextInFocusChain(); w && w != scope; w = w->nextInFocusChain())
        if (isTraversable(w, scope))
            out << w;
    return out;
}

// Sets no-focus on every widget below the watched one as it is polished.
class FocusExcluder : public QObject
{
public:
    using QObject::QObject;
    void exclude(QWidget *widget)
    {
        widget->setFocusPolicy(Qt::NoFocus);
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
};

} // namespace

ShellRegion::ShellRegion(QWidget *parent)
    : QWidget(parent)
{
    // Reached by programme only, never by traversal or a click.
    setFocusPolicy(Qt::NoFocus);
}

QWidget *ShellRegion::firstTraversable() const
{
    auto *self = const_cast<ShellRegion *>(this);
    const QList<QWidget *> all = traversableIn(self);
    return all.isEmpty() ? nullptr : all.front();
}

bool ShellRegion::traverseWithin(QWidget *scope, bool next)
{
    if (!scope)
        return false;
    const QList<QWidget *> all = traversableIn(scope);
    if (all.isEmpty())
        return true;
    QWidget *focused = QApplication::focusWidget();
    qsizetype at = all.indexOf(focused);
    if (at < 0)
        at = next ? -1 : 0;
    const qsizetype n = all.size();
    QWidget *target = all[((next ? at + 1 : at - 1) % n + n) % n];
    focusShown(target, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool ShellRegion::stepWithin(QWidget *scope, bool next)
{
    if (!scope)
        return false;
    const QList<QWidget *> all = traversableIn(scope);
    const qsizetype at = all.indexOf(QApplication::focusWidget());
    const qsizetype target = at < 0 ? (next ? 0 : all.size() - 1) : (next ? at + 1 : at - 1);
    if (target < 0 || target >= all.size())
        return false;
    focusShown(all[target], next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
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
    QTimer::singleShot(0, this, [this] {
        if (QApplication::focusWidget() != this)
            return;
        if (QWidget *first = firstTraversable())
            first->setFocus(Qt::TabFocusReason);
    });
}

void excludeFromFocus(QWidget *widget)
{
    auto *excluder = new FocusExcluder(widget);
    excluder->exclude(widget);
}

namespace {
constexpr const char *kWalkedByTab = "zavoWalkedByTab";
} // namespace

void walkPageByTab(QWidget *page)
{
    page->setProperty(kWalkedByTab, true);
}

bool isPageWalkedByTab(const QWidget *page)
{
    return page && page->property(kWalkedByTab).toBool();
}

} // namespace zavo

#include "moc_shell_region.cpp"
