#pragma once
// The parts the batch screens (supply notes, delivery notes, invoices, mass
// documents, tariffs) are built from: their frame and size, the cards without
// a header, the filter card's rows and two buttons and the selection header
// above the list. Each screen gives its own names, fields and slots.
#include <QList>
#include <QString>

#include <optional>

class QAbstractButton;
class QEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace zavo {

enum class ETypeList;
class ZavoElevatedButton;
class ZavoShadowContainer;
class ZavoTextFormSelector;

namespace batch_edition {

// Lays `screen` out: `margin` around, `left` (the filters over the list) on
// two thirds of the width beside `options` (scrolled in a window too short
// for them), then a divider and the `bottom` bar.
void layOutFrame(QWidget *screen, int margin, QLayout *left, QWidget *options, QWidget *bottom);
// Keeps `screen` at least at the batch screens' size when `event` shows or
// rescales it.
void keepScreenSize(QWidget *screen, const QEvent *event);

// A card with no header; its body lays its rows out from top to bottom.
struct Card
{
    ZavoShadowContainer *card = nullptr;
    QWidget *body = nullptr;
    QVBoxLayout *rows = nullptr;
};
Card card(QWidget *owner);

// A row of `card`: `caption` at the left, `field` taking the rest.
void addFieldRow(const Card &card, QWidget *caption, QWidget *field);
// "<caption> <from> <andText> <to>", the two fields sharing the width.
void addRangeRow(
    const Card &card, QWidget *caption, QWidget *from, const QString &andText, QWidget *to);

// A value-list filter row: the selector of the list `kind` (named `name`,
// without validators) keeps the chosen item's code in `code`; the screen
// empties it by clearing its hidden `id` field.
struct ValueFilter
{
    ZavoTextFormSelector *selector = nullptr;
    QLineEdit *id = nullptr;
};
ValueFilter addValueFilter(const Card &card,
                           QWidget *caption,
                           ETypeList kind,
                           const QString &name,
                           std::optional<QString> &code,
                           bool showClear);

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
