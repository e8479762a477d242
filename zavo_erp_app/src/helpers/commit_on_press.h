#pragma once

// A save button that follows what the fields have committed (it is enabled
// once the field being typed in is left) would lose the very click that
// leaves the field. While `owner` lives, a left press on any disabled button
// of the application lets the focused field commit first, and clicks the
// button when that enabled it; otherwise the field keeps the focus. Enabled
// buttons that take the focus on a click commit the field by taking it.
class QObject;
class QWidget;

namespace zavo {

void commitFieldsOnPress(QObject *owner);

// Lets the focused control under `scope` commit what it holds, as leaving it
// does, and gives it the focus straight back: a save that checks its fields
// first keeps the keys where they were when it refuses, asks or fails.
void commitFocusedField(QWidget *scope);

} // namespace zavo
