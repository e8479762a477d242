#include "helpers/focus_return.h"

#include "helpers/dialog_helper_layer.h"

#include <QApplication>
#include <QHash>
#include <QTimer>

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

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchPageFocus)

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
