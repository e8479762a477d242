#include "components/record_sheet/leave_question.h"

#include "helpers/dialog_helper.h"
#include "helpers/leave_guard.h"
#include "helpers/type_ahead.h"
#include "l10n/tx.h"
#include "router/router.h"

#include <QPointer>
#include <QWidget>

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

} // namespace zavo
