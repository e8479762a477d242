#pragma once

// The one rule of the customer, supplier and product pages before an
// attribute model or one of its attributes is deleted: the user is asked
// first, under the title "Suppression" / "Deletion". The futures give true
// only for "Oui"; a dismissed question deletes nothing.
#include <QFuture>

#include <functional>

class QString;
class QWidget;

namespace zavo {
class DeletionInFlight;
}

namespace zavo::attributeDeletion {

// "Supprimer le modèle d'attribut <code> ?"
QFuture<bool> askModel(QWidget *context, const QString &code);
// "Supprimer l'attribut <name> ?"
QFuture<bool> askAttribute(QWidget *context, const QString &name);

// The model `code` of the list `list` (which owns `deletion`) deleted by
// `send` once the user says "Oui": while it travels, no other deletion is
// asked or sent and the ways out of the list wait for its answer.
void deleteModel(QWidget *list,
                 DeletionInFlight &deletion,
                 const QString &code,
                 std::function<QFuture<void>()> send);

} // namespace zavo::attributeDeletion
