#pragma once

// A control that takes the focus is shown in every scroll area around it,
// the innermost first: whole, with the ring drawn around it, when it fits;
// else where its cursor is (a field's caret, a list's current row). Qt's own
// scroll areas show only the caret of a field, and only on their own Tab.
class QObject;
class QWidget;

namespace zavo {

void showInScrollAreas(QWidget *focused);

// While `owner` lives, every control of the application is shown so as it
// takes the focus, by the keys, a click or the code.
void showFocusInScrollAreas(QObject *owner);

} // namespace zavo
