#pragma once
// Watches every test for the keyboard focus a closed dialog leaves behind.
// Office staff work by keyboard: once a dialog, a question, a menu or a popup
// opened over an active window closes, the focus goes back to the window,
// to the control that had it or the nearest sensible one. When the event loop
// has settled after the close (a few quiet turns, the server calls under way
// answered) and the window is active again with nothing else open over it,
// a focus that is nowhere, or on a hidden or disabled widget, fails the
// running test.
//
// What opens over a window: a dialog or a menu of its own (QDialog, QMenu, a
// popup window), or, inside the window, a part placed over the page by hand
// (not by a layout) that the focus entered from the page as a dialog layer of
// the kit or as a popup takes the keys (Qt::PopupFocusReason).
#include <QApplication>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

namespace zavo::test {

// The application of the test programs. It counts the events being
// delivered, so that code run outside every delivery is known as the test's
// own statements (the program's reactions all run inside one).
class TestApplication : public QApplication
{
public:
    TestApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
    // 0 while the test's own statements run.
    static int eventDepth();
};

class FocusAfterDialogsWatch : public QObject
{
public:
    FocusAfterDialogsWatch();
    ~FocusAfterDialogsWatch() override;
    static FocusAfterDialogsWatch *instance();

    bool eventFilter(QObject *watched, QEvent *event) override;
    // Each test starts with nothing awaited: a check left over from the test
    // before (which ended without letting its event loop settle) is dropped.
    void forgetAll();
    // True while a closed dialog's check waits for the event loop to settle.
    bool isSettling() const;
    // Closes judged so far (their window active, nothing open over it).
    int judged() const { return m_judged; }

private:
    // A dialog or popup open over `window`, the focus having entered it.
    struct Opened
    {
        QPointer<QWidget> window;
        QString before; // the focus when it opened, empty when unknown
        QString what;
    };
    // A window whose dialogs have all closed, waiting to settle.
    struct Settling
    {
        QString before;
        QString what;
        quint64 generation = 0;
        int focusMoves = 0; // since the close
        int movesSeen = 0;  // at the last turn
        int quietTurns = 0;
        int turns = 0;
        bool movedByTheTest = false;
    };

    void shown(QWidget *widget);
    void watchDestruction(QWidget *widget);
    void focusEntered(QWidget *now, Qt::FocusReason reason);
    void opened(QWidget *transient, QWidget *window, QWidget *before);
    void closed(QObject *transient);
    void postTurn(QWidget *window, quint64 generation);
    void turn(QWidget *window, quint64 generation);
    void verdict(QWidget *window, const Settling &settling);
    bool somethingOpenOver(QWidget *window) const;

    QPointer<QWidget> m_focus; // the focus before the change being told
    QHash<QObject *, Opened> m_open;
    QHash<QWidget *, Settling> m_settling;
    QHash<QWidget *, QPointer<QWidget>> m_closing; // windows told to close
    QSet<QObject *> m_watched;                     // told of their destruction
    QSet<QWidget *> m_shownWindows;
    QSet<QWidget *> m_overlays; // parts shown floating over a window already shown
    quint64 m_generation = 0;
    int m_judged = 0;
};

} // namespace zavo::test
