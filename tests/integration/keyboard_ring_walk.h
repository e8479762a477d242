#pragma once

// Walks the keyboard's ring as a user does: Tab from where a page starts
// until the focus comes back there, then Shift+Tab the whole way round again.
// It reports a Tab (or Shift+Tab) that moves nothing, a focus that leaves
// the page or is lost, a Shift+Tab that does not retrace the Tabs before it,
// a focused control out of view or drawn as when it was not focused, and the
// controls of the page no key reached: those that take the focus, the lists
// with rows, and what only the mouse works (buttons, and widgets showing the
// click pointer).

#include "components/data_list/zavo_data_list_view.h"
#include "components/data_list/search/selected_item_button.h"
#include "components/key_tap.h"
#include "helpers/dialog_helper_layer.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <functional>

namespace zavo::testing {

struct RingReport
{
    QStringList faults;      // keys that misbehave, each with where it happened
    QStringList unreachable; // controls no key reached
    QStringList unmarked;    // focused, and drawn as when they were not
    int keys = 0;            // Tab and Shift+Tab pressed
};

// The widget a user acts on, named for the report: its class, the nearest
// object name above it and its text.
inline QString reachName(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString name = QString::fromLatin1(widget->metaObject()->className());
    for (const QWidget *up = widget; up; up = up->parentWidget())
        if (!up->objectName().isEmpty()) {
            name += QStringLiteral(" in ") + up->objectName();
            break;
        }
    if (const QVariant text = widget->property("text"); text.isValid() && !text.toString().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.toString().left(40));
    return name;
}

class KeyboardRingWalk
{
public:
    // `window` holds everything; `scopes` are the parts whose controls the
    // ring must reach (the page, the top bar...), `allowed` where the focus
    // may go besides them (the side bar).
    KeyboardRingWalk(QWidget *window, QList<QWidget *> scopes, QList<QWidget *> allowed = {})
        : m_window(window)
    {
        for (QWidget *scope : scopes)
            m_scopes << scope;
        for (QWidget *w : allowed)
            m_allowed << w;
    }

    // A key the page gives Tab that keeps the focus where it is (a list's
    // table keeps its highlighted row): the walk goes on backwards from there.
    using Trap = std::function<bool(const QWidget *)>;
    void allowTrap(Trap trap) { m_traps << std::move(trap); }
    // Mouse-only controls left out, with the reason: a key of their own
    // does what they do.
    void skipControls(std::function<bool(const QWidget *)> skip) { m_skips << std::move(skip); }

    // Walks from the focused widget; `limit` keys at most each way.
    RingReport walk(int limit)
    {
        RingReport report;
        const QList<QPointer<QWidget>> controls = this->controls();
        QWidget *start = QApplication::focusWidget();
        if (start && !isStop(start)) {
            // A page or panel holding its keys: the first Tab enters the ring.
            press(true);
            ++report.keys;
            start = QApplication::focusWidget();
        }
        if (!start) {
            report.faults << QStringLiteral("the walk starts with the focus nowhere");
            return report;
        }
        m_reached.clear();
        m_marked.clear();
        m_unmarked.clear();
        Trail forward{start};
        const Run ahead = run(true, limit, forward, report);
        Trail backward{QApplication::focusWidget()};
        if (!ahead.stopped) {
            run(false, limit, backward, report);
            compareRetrace(forward, backward, ahead.closed, report);
        }
        for (const QPointer<QWidget> &control : controls)
            if (control && control->isVisible() && !reachedInside(control.data()))
                report.unreachable << reachName(control);
        for (const QPointer<QWidget> &w : std::as_const(m_unmarked))
            if (w && inScopes(w))
                report.unmarked << reachName(w);
        report.unreachable.removeDuplicates();
        report.unmarked.sort();
        return report;
    }

    // The controls the ring must reach.
    QList<QPointer<QWidget>> controls() const
    {
        QList<QPointer<QWidget>> out;
        for (QWidget *scope : m_scopes)
            for (QWidget *w : scope->findChildren<QWidget *>())
                if (isControl(w))
                    out << w;
        return out;
    }

private:
    // The rows Tab may walk inside views in one run of the keys.
    static constexpr int kMostRowsWalked = 400;

    // What the keys went through, guarded: a page may build a control
    // again meanwhile (a form reset by a new pick).
    using Trail = QList<QPointer<QWidget>>;

    struct Run
    {
        bool closed = false;  // came back where it started
        bool stopped = false; // a dialog opened, the focus was lost or left
    };

    static void press(bool forward)
    {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return;
        QTest::keyClick(focused, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::processEvents();
        QApplication::processEvents();
        // A field that looks its typed code up first moves the focus once that is done.
        for (int i = 0; i < 20 && !QApplication::focusWidget(); ++i)
            QTest::qWait(25);
    }

    Run run(bool forward, int limit, Trail &seen, RingReport &report)
    {
        Run out;
        const char *key = forward ? "Tab" : "Shift+Tab";
        const QPointer<QWidget> start = seen.front();
        note(start);
        int walkedRows = 0;
        for (int i = 0; i < limit; ++i) {
            // Guarded: the key may take the widget away (a form built again).
            const QPointer<QWidget> before = QApplication::focusWidget();
            const auto *rowsBefore = qobject_cast<const QAbstractItemView *>(before.data());
            const QPersistentModelIndex rowBefore = rowsBefore ? rowsBefore->currentIndex() : QModelIndex();
            press(forward);
            ++report.keys;
            if (ModalLayer::topLayer(m_window) != m_layer) {
                out.stopped = true; // a control opened a dialog on focus: it was reached
                return out;
            }
            QWidget *now = QApplication::focusWidget();
            judgeMark();
            if (!now) {
                report.faults << QStringLiteral("%1 from %2 leaves the focus nowhere")
                                     .arg(QLatin1String(key), reachName(before));
                out.stopped = true;
                return out;
            }
            if (!inScopes(now) && !inAllowed(now)) {
                report.faults << QStringLiteral("%1 from %2 goes out of the page to %3")
                                     .arg(QLatin1String(key), reachName(before), reachName(now));
                out.stopped = true;
                return out;
            }
            note(now);
            // A view whose rows Tab walks before it lets the focus go on.
            if (now == before && rowsBefore && rowsBefore->currentIndex() != rowBefore
                && walkedRows < kMostRowsWalked) {
                ++walkedRows;
                --i;
                continue;
            }
            if (now == start) {
                out.closed = true;
                return out;
            }
            if (now == before) {
                if (!isTrap(now))
                    report.faults << QStringLiteral("%1 moves nothing on %2")
                                         .arg(QLatin1String(key), reachName(now));
                return out;
            }
            if (!inView(now))
                report.faults << QStringLiteral("%1 focuses %2 out of view")
                                     .arg(QLatin1String(key), reachName(now));
            seen << now;
        }
        report.faults << QStringLiteral("%1 never comes back to %2 in %3 keys")
                             .arg(QLatin1String(key), reachName(start))
                             .arg(limit);
        return out;
    }

    // Shift+Tab goes back through what Tab went through: from where Tab
    // stopped, the same widgets in the reverse order.
    static void compareRetrace(const Trail &forward, const Trail &backward, bool closed, RingReport &report)
    {
        // Closed, the backward run starts where the forward one did; else
        // where it stopped.
        Trail expected;
        for (qsizetype i = forward.size() - 1; i >= 0; --i)
            expected << forward[i];
        if (closed)
            expected.prepend(forward.front());
        // A control built again since Tab went by is no longer there to retrace.
        expected.removeIf([](const QPointer<QWidget> &w) { return w.isNull(); });
        // A stop that came into being meanwhile (a row highlighted by the
        // keys enables its Delete) was no stop of the Tabs.
        Trail retraced;
        for (const QPointer<QWidget> &w : backward)
            if (w && forward.contains(w))
                retraced << w;
        const Trail &backwardStops = retraced;
        for (qsizetype i = 1; i < expected.size() && i < backwardStops.size(); ++i)
            if (backwardStops[i] != expected[i]) {
                report.faults << QStringLiteral("Shift+Tab from %1 goes to %2, Tab came from %3 "
                                                "(Tab went %4)")
                                     .arg(reachName(backwardStops[i - 1]),
                                          reachName(backwardStops[i]),
                                          reachName(expected[i]),
                                          names(forward));
                return;
            }
    }

    static QString names(const Trail &widgets)
    {
        QStringList out;
        for (const QPointer<QWidget> &w : widgets)
            out << reachName(w.data());
        return out.join(QStringLiteral(" → "));
    }

    // A widget Tab stops on: not a page, nor a panel whose controls take the keys instead.
    bool isStop(QWidget *w) const
    {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || m_scopes.contains(w))
            return false;
        if (qobject_cast<const QAbstractItemView *>(w) || isTappedByKeys(w))
            return true;
        for (const QWidget *child : w->findChildren<QWidget *>())
            if ((child->focusPolicy() & Qt::TabFocus) && child->isVisible() && child->isEnabled())
                return false;
        return true;
    }

    bool isTrap(const QWidget *w) const
    {
        for (const Trap &trap : m_traps)
            if (trap(w))
                return true;
        return false;
    }

    bool inScopes(const QWidget *w) const
    {
        for (const QPointer<QWidget> &scope : m_scopes)
            if (scope && (w == scope || scope->isAncestorOf(w)))
                return true;
        return false;
    }
    bool inAllowed(const QWidget *w) const
    {
        for (const QPointer<QWidget> &part : m_allowed)
            if (part && (w == part || part->isAncestorOf(w)))
                return true;
        return false;
    }

    // A list that shows rows: a user reads and opens them, so the keyboard
    // must reach it whether it takes the focus or not.
    static bool isListWithRows(const QWidget *w)
    {
        const auto *view = qobject_cast<const QAbstractItemView *>(w);
        return view && !qobject_cast<const QHeaderView *>(w) && view->model()
               && view->model()->rowCount(view->rootIndex()) > 0;
    }

    // What only the mouse works: a button, or a widget showing the click pointer.
    bool worksByMouse(const QWidget *w) const
    {
        const bool clickable = qobject_cast<const QAbstractButton *>(w)
                               || (w->testAttribute(Qt::WA_SetCursor)
                                   && w->cursor().shape() == Qt::PointingHandCursor);
        // A scroll area's viewport takes the pointer for the area, which counts instead.
        if (!clickable || w->objectName() == QLatin1String("qt_scrollarea_viewport"))
            return false;
        // A field's own icons (clear, search) answer keys of the field.
        for (const QWidget *up = w->parentWidget(); up; up = up->parentWidget())
            if (qobject_cast<const QLineEdit *>(up) || qobject_cast<const ZavoDialogModalHeader *>(up))
                return false;
        if (qobject_cast<const SelectedItemButton *>(w))
            return false; // a chip: Backspace in the empty box takes it away
        for (const QWidget *up = w; up; up = up->parentWidget())
            if (isKeptForTheMouse(up))
                return false; // left to the mouse by its page
        if (const auto *button = qobject_cast<const ZavoElevatedButton *>(w); button && button->showsBadge())
            return false; // its key is written on it
        for (const auto &skip : m_skips)
            if (skip(w))
                return false;
        return true;
    }

    bool isControl(QWidget *w) const
    {
        if (!w->isVisible() || !w->isEnabled() || w->focusProxy() || ModalLayer::enclosing(w) != m_layer)
            return false;
        if (w->focusPolicy() & Qt::TabFocus)
            return true;
        if (isListWithRows(w))
            return !isKeptForTheMouse(w);
        return worksByMouse(w);
    }

    // The buttons that share one choice with `control`: the arrows move the
    // choice among them, as with radio buttons.
    static QList<QAbstractButton *> exclusiveSiblings(QWidget *control)
    {
        auto *button = qobject_cast<QAbstractButton *>(control);
        if (!button || !button->isCheckable())
            return {};
        if (button->group() && button->group()->exclusive())
            return button->group()->buttons();
        if (!button->autoExclusive() || !button->parentWidget())
            return {};
        QList<QAbstractButton *> out;
        for (QAbstractButton *sibling :
             button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (sibling->autoExclusive())
                out << sibling;
        return out;
    }

    // Reached itself, through one of its exclusive siblings, through a widget
    // inside it (a list's cell editor), or, for what only the mouse works,
    // through the stop around it (a card's label).
    bool reachedInside(QWidget *control) const
    {
        if (m_reached.contains(control))
            return true;
        for (QAbstractButton *sibling : exclusiveSiblings(control))
            if (m_reached.contains(sibling))
                return true;
        for (const QPointer<QWidget> &w : m_reached)
            if (w && control->isAncestorOf(w))
                return true;
        if (!(control->focusPolicy() & Qt::TabFocus))
            for (QWidget *up = control->parentWidget(); up && !m_scopes.contains(up);
                 up = up->parentWidget())
                if (m_reached.contains(up))
                    return true;
        return false;
    }

    // Shown: at least two thirds of its height (40 pixels of a tall one) and
    // some of its width lie inside every widget around it.
    bool inView(QWidget *w) const
    {
        const QRect own(w->mapTo(m_window, QPoint(0, 0)), w->size());
        QRect shown = own & m_window->rect();
        for (QWidget *up = w->parentWidget(); up && up != m_window; up = up->parentWidget())
            shown &= QRect(up->mapTo(m_window, QPoint(0, 0)), up->size());
        const int wanted = std::min(own.height() * 2 / 3, 40);
        return shown.width() > 0 && shown.height() >= wanted;
    }

    // What is drawn on and around `widget` (its focus ring may lie just outside it).
    QImage lookAround(QWidget *widget) const
    {
        QRect area(widget->mapTo(m_window, QPoint(0, 0)), widget->size());
        area = area.adjusted(-4, -4, 4, 4) & m_window->rect();
        return m_window->grab(area).toImage();
    }

    // The focused widget as it looks now, judged once the focus has left it:
    // unchanged (same place, same pixels), it showed no focus mark.
    void note(QWidget *w)
    {
        m_reached.insert(w, w);
        m_last = {w, QRect(w->mapTo(m_window, QPoint(0, 0)), w->size()),
                  m_marked.contains(w) ? QImage() : lookAround(w)};
    }
    void judgeMark()
    {
        QWidget *w = m_last.widget.data();
        if (!w || m_marked.contains(w) || !w->isVisible() || w == QApplication::focusWidget()
            || m_last.focused.isNull())
            return;
        if (QRect(w->mapTo(m_window, QPoint(0, 0)), w->size()) != m_last.place)
            return; // moved (a scroll): nothing to compare
        if (lookAround(w) == m_last.focused) {
            m_unmarked.insert(w, w);
        } else {
            m_marked << w;
            m_unmarked.remove(w);
        }
    }

    struct Seen
    {
        QPointer<QWidget> widget;
        QRect place;
        QImage focused;
    };

    QWidget *m_window;
    ModalLayer *m_layer = nullptr;
    QList<QPointer<QWidget>> m_scopes;
    QList<QPointer<QWidget>> m_allowed;
    QList<Trap> m_traps;
    QList<std::function<bool(const QWidget *)>> m_skips;
    // Guarded: what Tab reached may be gone by the end of the walk.
    QHash<QWidget *, QPointer<QWidget>> m_reached;
    QSet<QWidget *> m_marked;
    QHash<QWidget *, QPointer<QWidget>> m_unmarked;
    Seen m_last;

public:
    // Walks a dialog instead of the page: its controls, its own ring.
    void inDialog(ModalLayer *layer) { m_layer = layer; }
};

} // namespace zavo::testing
