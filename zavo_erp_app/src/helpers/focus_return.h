#pragma once

// Where the keyboard focus goes back to once a dialog, a preview, the loading
// overlay or a file dialog over a page has closed: the control that opened it
// while it can still take the focus; else, when the page rebuilt that part,
// the first control of the nearest part of the page still there; else the
// first control of the page. Enter and Escape then work at once, without a
// Tab to find the page again.
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace zavo {

class FocusReturn
{
public:
    FocusReturn() = default;
    // Taken as a dialog opens over `window`: the focused control of that
    // window, or the last control of the page that had the focus.
    static FocusReturn taken(QWidget *window);
    // Back to `control`, or to the nearest part around it still shown.
    static FocusReturn around(QWidget *control);

    QWidget *control() const { return m_control; }
    // Gives the focus back; false when nothing of the window can take it.
    bool giveBack() const;
    // Gives it back only where the focus is nowhere in the window (the page,
    // going on with the answer, took away the control that had it).
    void giveBackIfLost() const;
    // The same once the events now queued (the answer's handlers) have run.
    void giveBackIfLostLater() const;

    // A control that can hold the focus: shown, enabled, in `window`, not
    // inside a closed or closing dialog.
    static bool canHold(const QWidget *widget, const QWidget *window);

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_control;
    QList<QPointer<QWidget>> m_ancestors; // of the control, nearest first
};

// Where the keys are inside a part of a page that is about to be built anew
// (its rows after a choice, a reorder, a reload): given back in the part
// built in its place, to the control of the same names, else to the stop
// of Tab at the same place, else to `fallback`. Nothing when the keys were
// elsewhere.
class KeysInPart
{
public:
    static KeysInPart of(const QWidget *part);
    bool held() const { return m_stop >= 0; }
    void giveBackIn(QWidget *part, QWidget *fallback) const;

private:
    QStringList m_names; // the named widgets from the part down to the control
    int m_stop = -1;     // the control's place among the part's stops of Tab
};

} // namespace zavo
