#pragma once

// Every way out of a page (the back button, Escape, a main-menu entry, the
// sign-out, closing the window) asks through here. The field being edited is
// left first, so that its text reaches the page's edit state before the
// page's question looks at it; when the answer keeps the user on the page,
// the field gets the focus back.
#include <QFuture>
#include <QList>

#include <functional>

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

} // namespace zavo
