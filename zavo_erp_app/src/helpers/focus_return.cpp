#include "helpers/focus_return.h"

#include "helpers/dialog_helper_layer.h"

#include <QApplication>
#include <QHash>
#include <QTimer>

#include <algorithm>

namespace zavo {

namespace {

bool insideClosedLayer(const QWidget *widget)
{
    const ModalLayer *layer = ModalLayer::enclosing(widget);
    return layer && layer->isClosed();
}

// The last control of each window's page (outside every dialog) that had the focus.
class PageFocusMemory : public QObject
{
public:
    static PageFocusMemory &instance()
    {
        static auto *memory = new PageFocusMemory;
        return *memory;
    }
    QWidget *last(QWidget *window) const
    {
        const QPointer<QWidget> remembered = m_last.value(window);
        return remembered && remembered->window() == window ? remembered.data() : nullptr;
    }

private:
    PageFocusMemory()
        : QObject(qApp)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && !ModalLayer::enclosing(now))
                m_last.insert(now->window(), now);
        });
    }
    QHash<QWidget *, QPointer<QWidget>> m_last;
};

// The memory watches from the first turn of the event loop, before any dialog
// opens, so that a focus lost before the first dialog is still known.
void watchPageFocus()
{
    QTimer::singleShot(0, qApp, [] { PageFocusMemory::instance(); });
}

bool takesFocus(const QWidget *widget)
{
    return widget->focusPolicy() != Qt::NoFocus;
}

// The first control inside `part` that Tab stops on.
QWidget *firstControlOf(QWidget *part, const QWidget *window)
{
    QWidget *w = part;
    for (int guard = 0; guard < 20000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == part)
            return nullptr;
        if (part->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !ModalLayer::enclosing(w)
            && FocusReturn::canHold(w, window))
            return w;
    }
    return nullptr;
}

// The stops of Tab inside `part`, in the order Tab takes them.
QList<QWidget *> stopsOf(const QWidget *part)
{
    QList<QWidget *> stops;
    QWidget *w = const_cast<QWidget *>(part);
    for (int guard = 0; guard < 20000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == part)
            break;
        if (part->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(part))
            stops.append(w);
    }
    return stops;
}

// The names of the named widgets from `part` (excluded) down to `control`.
QStringList namesDownTo(const QWidget *part, const QWidget *control)
{
    QStringList names;
    for (const QWidget *w = control; w && w != part; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            names.prepend(w->objectName());
    return names;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchPageFocus)

KeysInPart KeysInPart::of(const QWidget *part)
{
    KeysInPart keys;
    // The window's own: it is kept while another window is active.
    QWidget *focused = part ? part->window()->focusWidget() : nullptr;
    if (!focused || !part->isAncestorOf(focused))
        return keys;
    keys.m_names = namesDownTo(part, focused);
    keys.m_stop = std::max(0, int(stopsOf(part).indexOf(focused)));
    return keys;
}

// The control reached by the same names, though another part of the page
// names a widget of its own alike; else the stop at the same place.
void KeysInPart::giveBackIn(QWidget *part, QWidget *fallback) const
{
    if (!held())
        return;
    const QList<QWidget *> stops = stopsOf(part);
    QWidget *target = nullptr;
    if (!m_names.isEmpty())
        for (QWidget *candidate : part->findChildren<QWidget *>(m_names.last()))
            if (stops.contains(candidate) && namesDownTo(part, candidate) == m_names) {
                target = candidate;
                break;
            }
    if (!target && !stops.isEmpty())
        target = stops[std::min(m_stop, int(stops.size()) - 1)];
    if (!target)
        target = fallback;
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

bool FocusReturn::canHold(const QWidget *widget, const QWidget *window)
{
    return widget && window && widget->window() == window && widget->isVisible()
           && widget->isEnabled() && takesFocus(widget) && !insideClosedLayer(widget);
}

FocusReturn FocusReturn::taken(QWidget *window)
{
    PageFocusMemory::instance();
    QWidget *focused = QApplication::focusWidget();
    if (!canHold(focused, window))
        focused = PageFocusMemory::instance().last(window);
    if (!canHold(focused, window)) {
        FocusReturn none;
        none.m_window = window;
        return none;
    }
    return around(focused);
}

FocusReturn FocusReturn::around(QWidget *control)
{
    FocusReturn around;
    QWidget *window = control->window();
    around.m_window = window;
    around.m_control = control;
    for (QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget())
        around.m_ancestors.append(up);
    return around;
}

bool FocusReturn::giveBack() const
{
    if (!m_window)
        return false;
    QWidget *target = canHold(m_control, m_window) ? m_control.data() : nullptr;
    for (const QPointer<QWidget> &part : m_ancestors) {
        if (target)
            break;
        if (part && part->isVisible())
            target = takesFocus(part) && canHold(part, m_window) ? part.data()
                                                                 : firstControlOf(part, m_window);
    }
    if (!target)
        target = firstControlOf(m_window, m_window);
    if (!target)
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void FocusReturn::giveBackIfLost() const
{
    if (!m_window || ModalLayer::topLayer(m_window))
        return; // another dialog holds it
    if (!canHold(m_window->focusWidget(), m_window))
        giveBack();
}

void FocusReturn::giveBackIfLostLater() const
{
    if (!m_window)
        return;
    const FocusReturn copy = *this;
    QTimer::singleShot(0, m_window, [copy] { copy.giveBackIfLost(); });
}

} // namespace zavo
