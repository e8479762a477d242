#pragma once

// Every way out of a page (the back button, Escape, a main-menu entry, the
// sign-out, closing the window) asks through here. The field being edited is
// left first, so that its text reaches the page's edit state before the
// page's question looks at it; when the answer keeps the user on the page,
// the field gets the focus back.
#include <QFuture>
#include <QList>
#include <QPromise>

#include <functional>
#include <memory>

class QObject;

namespace zavo {

using LeaveQuestion = std::function<QFuture<bool>()>;

// The answer of `question`, asked once the focused field has committed; true
// at once, the focus left alone, when the page asks nothing.
QFuture<bool> askBeforeLeaving(const LeaveQuestion &question);

// Asks each of `questions` in turn while the ones before answer true; true
// once all have (at once when there are none).
QFuture<bool> askInTurn(QList<LeaveQuestion> questions);
// One question that asks `questions` in turn; none when there are none.
LeaveQuestion inTurn(QList<LeaveQuestion> questions);

// Runs `leave` when `allowed` answers true: at once when it already has, else
// later while `context` lives.
void leaveWhenAllowed(QFuture<bool> allowed, QObject *context, std::function<void()> leave);

// The one answer of a page's leave question that every way out taken while
// it is judged waits for (Escape, then closing the window): each gets a
// future of its own, a future running one continuation only.
class SharedLeaveAnswer
{
public:
    // Whether a way out already waits for the answer.
    bool pending() const { return !m_waiting.isEmpty(); }
    // A future for one more way out.
    QFuture<bool> join();
    // Answers every way out waiting; the next one is judged anew.
    void settle(bool leave);

private:
    QList<std::shared_ptr<QPromise<bool>>> m_waiting;
};

} // namespace zavo
