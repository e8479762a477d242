#pragma once

// The question asked before a stock take is finished. Finishing sets every
// line to what was counted, a line without any count to zero, and cannot be
// undone: the question says so, and how many lines have no count yet, with
// the control's comparison of counted and theoretical quantities one Enter
// away (its button opens focused; "Oui" is a Tab further).
#include "models/inventory/inventory.h"

#include <QFuture>
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

// The question's text for `uncounted` lines without count.
QString inventoryFinishQuestion(int uncounted);

// Reads the inventory's lines, then asks. true when the user answered "Oui";
// none when the lines could not be read (the error is shown) or the
// question was dismissed.
QFuture<std::optional<bool>> askToFinishInventory(QWidget *context, const Inventory &inventory);

} // namespace zavo
