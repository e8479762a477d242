#pragma once

// Enter presses the focused button as Space does, whatever its kind (a tool
// button "⋮", "i" or "+", a pager's "Suivant"): a button that left Enter to
// its parents gets it first. Check boxes and radio buttons keep leaving it
// to their form. Active while `owner` lives.
class QObject;

namespace zavo {

void pressButtonsWithEnter(QObject *owner);

} // namespace zavo
