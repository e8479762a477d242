#pragma once

// The one rule of the customer, supplier and product pages before an
// attribute model or one of its attributes is deleted: the user is asked
// first, under the title "Suppression" / "Deletion". The futures give true
// only for "Oui"; a dismissed question deletes nothing.
#include <QFuture>

class QString;
class QWidget;

namespace zavo::attributeDeletion {

// "Supprimer le modèle d'attribut <code> ?"
QFuture<bool> askModel(QWidget *context, const QString &code);
// "Supprimer l'attribut <name> ?"
QFuture<bool> askAttribute(QWidget *context, const QString &name);

} // namespace zavo::attributeDeletion
