#pragma once
// The common frame of the header dialogs of sales and purchase documents
// (costs, deposits, packagings): a scrolling column of cards at most 360
// height units, a centred empty text, the save button in the theme's primary
// colours, small icon buttons, and the number texts these dialogs show.
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"

#include <QList>
#include <QString>

#include <optional>

class QColor;
class QFrame;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace zavo {

struct CustomDialogOptions;
class ZavoElevatedButton;

namespace DocumentHeaderExtrasKit {

// The scroll area and the layout its cards go in.
QScrollArea *cardColumn(QWidget *context, QVBoxLayout **cards);
QFrame *card(QWidget *parent);
QLabel *emptyText(const QString &text, QWidget *parent);
ZavoElevatedButton *saveButton(QWidget *parent);
// The green flat button of the deposit dialogs, white text.
ZavoElevatedButton *greenButton(const QString &text, QWidget *parent);
// A card's small icon button: a stop of Tab, pressed by Space or Enter.
QToolButton *iconButton(KitIcon icon, const QString &tooltip, ThemeColour colour, QWidget *parent);
// Where the keys are among the cards' icon buttons: the card's place in the
// column and the button's place in its card.
struct CardKeys
{
    int card = 0;
    int button = 0;
};
std::optional<CardKeys> cardKeys(QVBoxLayout *cards);
// Gives the keys back to the same button of the card now at that place, or
// of the last card when the cards end before it (the one removed was last),
// or to `otherwise` once no card is left: a card removed or built again
// does not leave them on a button gone.
void giveCardKeys(QVBoxLayout *cards, CardKeys keys, QWidget *otherwise);
// Tab goes through the cards as laid out, after `before` (when given) and
// on to `after` in order, though the cards were made after the dialog's
// buttons: Tab no longer jumps over them to the save button.
void tabThroughCards(QVBoxLayout *cards, QWidget *before, const QList<QWidget *> &after);
// Grows the column with its cards, up to its maximum height.
void fitCardColumn(QVBoxLayout *cards);
// Dialog options on the theme's dialog background.
CustomDialogOptions dialogOptions();
// Removes and deletes every widget of a layout.
void clear(QVBoxLayout *layout);

// A cost value: 5 decimals without trailing zeros or a bare point ("2.5", "3").
QString costValue(double value);
// The shortest text that reads back the same, one decimal kept for whole
// numbers ("12.0", "0.125").
QString plainNumber(double value);
// The label of a per-unit cost's unit code ("B", "U", "W", "V", else a
// percentage), in the application's language.
QString unitLabel(const QString &unit);

} // namespace DocumentHeaderExtrasKit
} // namespace zavo
