#include "helpers/attribute_deletion.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"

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

} // namespace zavo::attributeDeletion
