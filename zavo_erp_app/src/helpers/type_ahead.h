#pragma once

// Keys typed ahead of the screen. A clerk types the next steps before the
// screen that takes them is there: a page or a dialog opening, a product
// being looked up, a line being saved, a picker coming up by itself. The
// keyboard's keys (those the window system hands to a window) that arrive
// while the screen is still on its way wait here, in order, and are handed
// one by one, once it has settled, to whatever has the focus then, as if
// typed at that moment.
//
// The screen is on its way:
// - while the after-the-frame work of the key before runs (a few turns of
//   the event loop: a focus moved on, a field redrawn);
// - while a server call answers that a key started, directly or through
//   the answer of another such call (a code looked up, a page's first
//   read, the list of a picker), and the turns after its answer;
// - while a screen a click opened builds (a page opened or left) and the
//   reads it starts then answer;
// - while the work a click in a dialog starts (its save) answers: a dialog
//   that closes once saved then hands the keys to what has the focus after
//   it, and one that stays open gets them back;
// - while the loading overlay is shown, with no dialog opened over it (a
//   message the work shows before it lets the overlay go takes the keys);
// - while a hold taken by the code lives (hold()).
// A key bound to a shortcut (Ctrl+Return) waits its turn as the others do.
// A screen that works its way through a long run of keys keeps them in
// order, however slow a call is, until the call has answered or its own time
// runs out. One that takes none of them for kLongestWait while no call is
// answering, or for kLongestCall while one is, gives up the keys waiting:
// they are dropped, never handed to a field they were not typed for, and the
// clerk is told. So are the keys waiting when a call held for them fails (no
// answer in time, the connection lost, a fault of the server), when the
// screen shows an error (a dialog or a notification), a warning dialog or an
// information that what was asked did not happen, or
// when a way out a key took is questioned for edits not saved: they were
// typed for the screen that call or that key was to bring, not for what is
// left after the failure or for the question. The questions an editor always
// asks on its way out (save the document?, its quit dialog), one answer
// focused for Enter, take them.
// A question the data raises by itself (an answer that found something to
// ask about, no key or click of the clerk's opening it) takes none of the
// keys typed before it showed either: the clerk never read it. The keys
// typed then go straight through until the screen is at rest again: nothing
// stuck holds the keyboard for good.
// Only the release of a key the screen took, left waiting, goes with no word
// and no such let-through: nothing typed was lost.
// A click made while keys typed before it still wait takes its turn behind
// them, as the window system queues it: it goes to what shows under the
// pointer once they are handed over (a button the keys typed for enables,
// rather than a save of the fields before they are typed). A click with no
// key waiting goes through at once. A double click's second press follows
// its first once that one's turns are over, not its calls: it meets the
// screen as it would have without keys ahead of it, a button still deaf
// while its change travels, a row still waiting for its double tap.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <deque>
#include <functional>

class QWidget;

namespace zavo {

enum class CallEnd;

class TypeAhead : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kLongestWait{8000};
    // Another longest wait (tests).
    void setLongestWait(std::chrono::milliseconds wait) { m_longestWait = wait; }
    // Longer than a call's own time-out (15 s unless it asks for more).
    static constexpr std::chrono::milliseconds kLongestCall{20000};
    // Turns of the event loop a key's or an answer's aftermath is given.
    static constexpr int kSettleTurns = 5;

    // Keys held while the hold lives; released by release() or its end.
    class Hold
    {
    public:
        Hold() = default;
        Hold(Hold &&other) noexcept;
        Hold &operator=(Hold &&other) noexcept;
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        ~Hold() { release(); }
        void release();
        bool isHeld() const { return m_held; }

    private:
        friend class TypeAhead;
        explicit Hold(QPointer<TypeAhead> owner);
        QPointer<TypeAhead> m_owner;
        bool m_held = false;
    };

    // One for the application's windows, made by the root view.
    explicit TypeAhead(QObject *parent);
    ~TypeAhead() override;
    static TypeAhead *instance();

    // Holds the keys typed from now until the hold is released (no-op
    // without a type-ahead, as in tests of a page alone).
    [[nodiscard]] static Hold hold();

    // A dialog that stays open while and after the work a click in it starts
    // (a save that keeps it on screen): the keys typed behind such a click go
    // on into it at once, as into a page.
    static void staysOpenOnClicks(QWidget *dialogContent);

    // An error (a dialog, a notification), a warning dialog or an
    // information that what was asked did not happen is being shown: the
    // keys waiting are dropped and the clerk told.
    static void failureShown();
    // A way out of a screen is being questioned ("Quitter sans sauvegarder ?",
    // asked when it finds edits not saved): the keys waiting were typed for
    // where that way led, not for the question, which none of them may answer
    // or dismiss. They are dropped and the clerk told; those typed once it is
    // there answer it.
    static void wayOutQuestioned();
    // A question is being asked. One that the key or the click just handled
    // opened takes the keys typed behind it, as any screen does; one the
    // data raised (`raisedByData`, or asked on an answer or a timer) drops
    // the keys waiting, and the clerk is told: those typed once it is there
    // answer it.
    static void questionAsked(bool raisedByData = false);

    // Keys waiting to be handed over.
    int waitingKeys() const { return int(m_waiting.size()); }
    bool isHolding() const;

public slots:
    // A new screen is being built. When a click asked for it, the keys typed
    // from now on wait for it and for the reads it starts, as after a key; a
    // screen the code changes by itself holds nothing.
    void screenChanged();

signals:
    // The last key waiting was handed over.
    void drained();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key, or a click queued behind keys (its button and where it fell).
    struct Key
    {
        QPointer<QWindow> window;
        QEvent::Type type = QEvent::None;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool autoRepeat = false;
        quint16 count = 1;
        qint64 arrivedMs = 0;
        Qt::MouseButton button = Qt::NoButton;
        Qt::MouseButtons buttons = Qt::NoButton;
        QPointF at;
        QPointF globalAt;
    };
    // A click of the window system that keys typed before it still wait ahead of.
    bool queueClick(QObject *watched, QEvent *event);
    void takeHold();
    void releaseHold();
    // A call that goes while keys are held or settling holds them until it has answered.
    std::function<void(CallEnd)> watchCall();
    bool isWaiting() const;
    // The screen took none of the waiting keys for too long.
    bool isStuck() const;
    // Keys that will not be handed over: dropped, and the clerk told.
    void dropWaitingKeys(const char *why);
    static void dropAnyWaitingKeys(const char *why);
    // Turns of the event loop counted down after a key or a click.
    struct Turns
    {
        int left = 0;
        quint64 run = 0;
    };
    void startTurns(Turns &turns);
    void countTurn(Turns &turns, quint64 run);
    // Within the turns of the key or the click the clerk last typed.
    bool inClerksAct() const { return m_keyTurns.left > 0 || m_clickTurns.left > 0; }
    void settle();
    void settleTurn(quint64 run);
    void handOver();
    // The second press of a double click whose first was just handed over.
    bool secondClickDue() const;
    void deliver(const Key &key);
    // A waiting key the screen's shortcut takes, as the window system hands it there first.
    static bool runShortcut(const Key &key);

    static TypeAhead *s_instance;
    std::deque<Key> m_waiting;
    int m_holds = 0;
    int m_settleTurnsLeft = 0;
    quint64 m_settleRun = 0;
    // After a click, the screen it changes is its work; after a key, so is
    // a question it opens.
    Turns m_clickTurns;
    Turns m_keyTurns;
    bool m_delivering = false;
    // The entry last handed over was a button's press, or the release of one.
    bool m_pressHandedOver = false;
    QElapsedTimer m_clock;
    // When the screen last took a held key once its work before was done.
    qint64 m_lastTakenMs = 0;
    // When the last call held for the keys answered, and how many are still answering.
    qint64 m_lastAnsweredMs = 0;
    int m_callsAnswering = 0;
    // Keys given up: those typed next go through until the screen is at rest.
    bool m_gaveUp = false;
    std::chrono::milliseconds m_longestWait = kLongestWait;
    QTimer m_recheck;
};

} // namespace zavo
