#pragma once

// A drop-down showing a stored value: the entry that holds it, or, for a
// value none of its entries offers, an entry of its own at the end naming it
// as stored ("HOLIDAY (not offered)"), so the box never shows another value
// than the record holds. Choosing an offered entry leaves it behind. While
// the entries could not be read, the value's entry names it alone: it may
// well be offered once they are.
#include <QVariant>

class QComboBox;

namespace zavo {

void showStoredChoice(QComboBox *box,
                      const QVariant &value,
                      const QString &stored,
                      bool entriesRead = true);

} // namespace zavo
