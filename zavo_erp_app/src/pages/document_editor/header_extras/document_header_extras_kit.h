#pragma once
// The common frame of the header dialogs of sales and purchase documents
// (costs, deposits, packagings): a scrolling column of cards at most 360
// height units, a centred empty text, the save button in the theme's primary
// colours, small icon buttons, and the number texts these dialogs show.
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"

#include <QString>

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
