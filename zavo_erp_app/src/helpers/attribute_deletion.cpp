#include "helpers/attribute_deletion.h"

#include "helpers/deletion_in_flight.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"

#include <QPointer>

namespace zavo::attributeDeletion {

namespace {

QFuture<bool> ask(QWidget *context, const QString &message)
{
    return DialogHelper::confirm(context, message, tx("Deletion", "Suppression"))
        .then([](std::optional<bool> answer) { return answer.value_or(false); });
}

} // namespace

QFuture<bool> askModel(QWidget *context, const QString &code)
{
    return ask(context,
               tx("Delete the attribute model %1?", "Supprimer le modèle d'attribut %1 ?").arg(code));
}

QFuture<bool> askAttribute(QWidget *context, const QString &name)
{
    return ask(context, tx("Delete the attribute %1?", "Supprimer l'attribut %1 ?").arg(name));
}

void deleteModel(QWidget *list,
                 DeletionInFlight &deletion,
                 const QString &code,
                 std::function<QFuture<void>()> send)
{
    if (deletion.travels())
        return;
    QPointer<QWidget> alive(list);
    askModel(list, code).then(list, [alive, &deletion, send = std::move(send)](bool confirmed) {
        if (alive && confirmed)
            deletion.send(alive, send);
    });
}

} // namespace zavo::attributeDeletion
