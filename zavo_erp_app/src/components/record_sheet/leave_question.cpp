#include "components/record_sheet/leave_question.h"

#include "helpers/dialog_helper.h"
#include "helpers/leave_guard.h"
#include "helpers/type_ahead.h"
#include "l10n/tx.h"
#include "router/router.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace zavo {

QFuture<bool> askQuitWithoutSaving(QWidget *context)
{
    TypeAhead::wayOutQuestioned();
    return DialogHelper::confirm(context,
                                 tx("Quit without saving ?", "Quitter sans sauvegarder ?"),
                                 tx("Editing in progress", "Modification en cours"))
        .then([](std::optional<bool> answer) { return answer.value_or(false); });
}

void popWhenAllowed(QWidget *page, std::function<QFuture<bool>()> confirmLeave, bool *leaving)
{
    if (*leaving)
        return;
    QPointer<QWidget> self(page);
    askBeforeLeaving(confirmLeave).then(page, [self, leaving](bool leave) {
        if (!self || !leave || *leaving)
            return;
        *leaving = true;
        if (Router *router = Router::of(self.data()))
            router->pop();
    });
}

QFuture<bool> askOnceSettled(QObject *page,
                             QFuture<void> settled,
                             std::function<QFuture<bool>()> question)
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    const auto settle = [promise](bool leave) {
        if (promise->future().isFinished())
            return;
        promise->addResult(leave);
        promise->finish();
    };
    QPointer<QObject> alive(page);
    const auto ask = [alive, settle, question = std::move(question)] {
        QTimer::singleShot(0, QCoreApplication::instance(), [alive, settle, question] {
            if (!alive) {
                settle(true);
                return;
            }
            question().then([settle](bool leave) { settle(leave); });
        });
    };
    settled.then(ask).onCanceled([settle] { settle(true); });
    return promise->future();
}

} // namespace zavo
