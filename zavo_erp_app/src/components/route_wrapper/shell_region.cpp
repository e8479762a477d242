#include "components/route_wrapper/shell_region.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

namespace zavo {

namespace {

bool isTraversable(const QWidget *widget, const QWidget *scope)
{
    return widget != scope && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
           && widget->isVisibleTo(scope->window()) && scope->isAncestorOf(widget)
           && !widget->focusProxy();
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
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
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
    all[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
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
