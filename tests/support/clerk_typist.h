#pragma once

// A clerk at the keyboard, for walks that type as office staff do: the keys
// are written down first, then played through the real event loop at the
// clerk's pace (40 ms between keys, 150 to 300 ms between actions), each
// handed to the window system when its time comes and so delivered to
// whatever holds the focus then, shortcuts included. The clerk never waits
// for the screen: when the event loop is busy, the keys that fell due
// meanwhile come together, in order, as a real keyboard's queue delivers
// them.
//
//     ClerkTypist clerk(*window);
//     clerk.type("VE000277").key(Qt::Key_Down).key(Qt::Key_Return).pause()
//          .type("BAR01").keys(Qt::Key_Return, 4).key(Qt::Key_F10);
//     ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
//
// `finish` (or `start`, then the walk's own waits) runs the script; the
// journal tells where each key went.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>

namespace zavo::test {

class ClerkTypist
{
public:
    struct Pace
    {
        std::chrono::milliseconds betweenKeys{40};
        std::chrono::milliseconds shortestPause{150};
        std::chrono::milliseconds longestPause{300};
    };

    // Keys go to the window that has the focus when they fall due, else to `window`.
    explicit ClerkTypist(QWidget &window);
    ClerkTypist(QWidget &window, Pace pace);
    ClerkTypist(const ClerkTypist &) = delete;
    ClerkTypist &operator=(const ClerkTypist &) = delete;

    // One key per character, a key's gap apart (capitals with Shift).
    ClerkTypist &type(const QString &text);
    // One key, with its modifiers (Ctrl+A: key(Qt::Key_A, Qt::ControlModifier)).
    ClerkTypist &key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key pressed `times` times, a key's gap apart (Enter four times).
    ClerkTypist &keys(int key, int times);
    // The thought between two actions: 150 to 300 ms, varying from one to the
    // next in the same way at every run.
    ClerkTypist &pause();
    ClerkTypist &pause(std::chrono::milliseconds length);
    // Something else the clerk does at that moment (a click), a key's gap after the last step.
    ClerkTypist &act(const QString &what, std::function<void()> step);

    // Starts playing what is written down; steps added later follow at their pace.
    void start();
    bool isDone() const { return m_next >= m_steps.size(); }
    // Starts if need be, then runs the event loop until every step was played,
    // or the deadline passed: true when all were.
    bool finish(std::chrono::milliseconds deadline = std::chrono::seconds(120));
    // Every step played so far, with the widget that had the focus when it fell due.
    QStringList journal() const { return m_journal; }
    // From the first step to the last, as written down.
    std::chrono::milliseconds length() const { return std::chrono::milliseconds(m_written); }

private:
    struct Step
    {
        qint64 dueMs = 0;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString what;
        std::function<void()> action;
    };
    void append(Step step);
    void playDue();
    void play(const Step &step);
    void scheduleNext();

    QPointer<QWidget> m_window;
    Pace m_pace;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    qint64 m_written = 0;
    bool m_afterPause = true;
    int m_pauses = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
    QStringList m_journal;
};

// The presses of Tab from the focused widget to `target`, as a clerk learns
// them on the screen (tried, then the focus put back); -1 when out of reach.
int tabStopsTo(const QWidget *target);
// The same by Shift+Tab.
int backtabStopsTo(const QWidget *target);
int stopsTo(const QWidget *target, Qt::Key key);

} // namespace zavo::test
