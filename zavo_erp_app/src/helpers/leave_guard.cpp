#include "helpers/leave_guard.h"

#include <QApplication>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>

namespace zavo {

QFuture<bool> askBeforeLeaving(const LeaveQuestion &question)
{
    // A page that asks nothing is left as it stands, the focus where it is.
    if (!question)
        return QtFuture::makeReadyFuture(true);
    // Fields commit what was typed when they lose the focus.
    QPointer<QWidget> field = QApplication::focusWidget();
    if (field)
        field->clearFocus();
    QFuture<bool> answer = question();
    if (!field)
        return answer;
    return answer.then([field](bool leave) {
        // After the question has closed (it may hand the focus on as it goes).
        if (!leave && field)
            QTimer::singleShot(0, field.data(), [field] {
                if (field && field->isVisible())
                    field->setFocus(Qt::OtherFocusReason);
            });
        return leave;
    });
}

QFuture<bool> askInTurn(QList<LeaveQuestion> questions)
{
    if (questions.isEmpty())
        return QtFuture::makeReadyFuture(true);
    const LeaveQuestion first = questions.takeFirst();
    QFuture<bool> answer = first ? first() : QtFuture::makeReadyFuture(true);
    if (questions.isEmpty())
        return answer;
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> all = promise->future();
    promise->start();
    answer.then([promise, rest = std::move(questions)](bool leave) {
        if (!leave) {
            promise->addResult(false);
            promise->finish();
            return;
        }
        askInTurn(rest).then([promise](bool allLeave) {
            promise->addResult(allLeave);
            promise->finish();
        });
    });
    // A question gone unanswered (its dialog went with its page) keeps the user where he is.
    return all.onCanceled([] { return false; });
}

LeaveQuestion inTurn(QList<LeaveQuestion> questions)
{
    if (questions.isEmpty())
        return {};
    if (questions.size() == 1)
        return questions.front();
    return [questions = std::move(questions)] { return askInTurn(questions); };
}

void leaveWhenAllowed(QFuture<bool> allowed, QObject *context, std::function<void()> leave)
{
    if (allowed.isFinished()) {
        if (!allowed.isCanceled() && allowed.result())
            leave();
        return;
    }
    allowed.then(context, [leave = std::move(leave)](bool mayLeave) {
        if (mayLeave)
            leave();
    });
}

QFuture<bool> SharedLeaveAnswer::join()
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    m_waiting.append(promise);
    return promise->future();
}

void SharedLeaveAnswer::settle(bool leave)
{
    for (const auto &promise : std::exchange(m_waiting, {})) {
        promise->addResult(leave);
        promise->finish();
    }
}

} // namespace zavo
