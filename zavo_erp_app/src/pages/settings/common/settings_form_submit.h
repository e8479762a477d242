#pragma once

// How a settings form in a dialog sends what it holds: busy until the
// server answers, a refusal (or an answer without what was sent back) shown in
// a notification with the entries kept for another try, and what follows an
// accepted request left to the form.
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/typed_data_guard.h"

#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>

namespace zavo {

// `busy` hears true now and false when the reply comes; `accepted` gets what
// an accepted reply holds. Neither runs once `form` is gone.
template<class T>
void submitSettingsForm(QWidget *form,
                        QFuture<ZavoResponseDTO<T>> request,
                        std::function<void(bool)> busy,
                        std::type_identity_t<std::function<void(const T &)>> accepted)
{
    busy(true);
    QPointer<QWidget> self(form);
    QFuture<void> applied = request.then(form, [self, busy, accepted](const ZavoResponseDTO<T> &reply) {
        if (!self)
            return;
        busy(false);
        if (changeMade(reply, self.data()))
            accepted(*reply.response);
    });
    // Leaving the dialog meanwhile waits for the answer, so that a refusal is
    // told in it and a stored change is not asked about.
    TypedDataGuard::holdUntilAnswered(form, std::move(applied));
}

// The end of an accepted save: the success notification with `message`, and
// the form's dialog closed with true so that its opener reads the list again.
void closeSavedSettingsForm(QWidget *form, const QString &message);

} // namespace zavo
