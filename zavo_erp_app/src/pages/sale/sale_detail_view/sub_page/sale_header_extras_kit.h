#pragma once
// The common frame of the header dialogs (costs, deposits, packagings): a
// scrolling column of cards at most 360 height units, a centred empty text,
// the save button in the theme's primary colours and small icon buttons.
#include "theme/icons/kit_icons.h"

#include <QString>

class QFrame;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace zavo {

struct CustomDialogOptions;
class ZavoElevatedButton;

namespace SaleHeaderExtrasKit {

// The scroll area and the layout its cards go in.
QScrollArea *cardColumn(QWidget *context, QVBoxLayout **cards);
QFrame *card(QWidget *parent);
QLabel *emptyText(const QString &text, QWidget *parent);
ZavoElevatedButton *saveButton(QWidget *parent);
QToolButton *iconButton(KitIcon icon, const QString &tooltip, const QColor &colour, QWidget *parent);
// Grows the column with its cards, up to its maximum height.
void fitCardColumn(QVBoxLayout *cards);
// Dialog options on the theme's dialog background.
CustomDialogOptions dialogOptions();
// Removes and deletes every widget of a layout.
void clear(QVBoxLayout *layout);

} // namespace SaleHeaderExtrasKit
} // namespace zavo
