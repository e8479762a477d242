#pragma once
// The parts the batch screens (supply notes, delivery notes, invoices, mass
// documents, tariffs) build their left-hand column from: the cards without a
// header, the filter card's two buttons and the selection header above the
// list. Each screen gives its own names, fields and slots.
#include <QList>
#include <QString>

class QAbstractButton;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace zavo {

class ZavoElevatedButton;
class ZavoShadowContainer;

namespace batch_edition {

// A card with no header; its body lays its rows out from top to bottom.
struct Card
{
    ZavoShadowContainer *card = nullptr;
    QWidget *body = nullptr;
    QVBoxLayout *rows = nullptr;
};
Card card(QWidget *owner);

// The filter card's last row: "Réinitialiser les filtres" at the left
// (`<prefix>Reset`) and "Voir" at the right (`<prefix>See`). The reset is a
// button, an underlined button or an underlined link, as each screen shows it.
enum class ResetLook { button, underlinedButton, link };
struct FilterButtons
{
    QAbstractButton *reset = nullptr;
    ZavoElevatedButton *see = nullptr;
};
FilterButtons filterButtons(const Card &card, const QString &prefix, ResetLook look);

// The row above the list: the counter (`<prefix>Counter`), `extras`, then
// "Tout décocher" (`<prefix>UnselectAll`) and "Tout cocher" (`<prefix>SelectAll`).
struct SelectionHeader
{
    QLabel *counter = nullptr;
    ZavoElevatedButton *none = nullptr;
    ZavoElevatedButton *all = nullptr;
};
SelectionHeader selectionHeader(QWidget *body,
                                QVBoxLayout *rows,
                                const QString &prefix,
                                const QList<QWidget *> &extras = {});

} // namespace batch_edition

} // namespace zavo
