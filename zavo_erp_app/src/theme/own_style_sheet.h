#pragma once

class QString;
class QWidget;

namespace zavo {

// Styles `box` alone. A style sheet without a selector also styles each of
// the box's children, so every label and button laid on a tinted band would
// paint the tint once more over it. The rule is scoped to the box's object
// name; a box without one is given one.
void setOwnStyleSheet(QWidget *box, const QString &declarations);

} // namespace zavo
