#pragma once

// A press sends its change once. A click on a button (by the mouse, Space,
// Enter or the code's click()) that sends changes to the server leaves that
// button deaf to the mouse and to Space and Enter until every change the click
// sent has answered: a double click, a second Enter or a press again while a
// slow server still works make one document, not two. The button shows the
// busy cursor meanwhile; a refused change gives it back, to be pressed again.
// Active while `owner` lives.
class QObject;

namespace zavo {

void sendChangesOncePerPress(QObject *owner);

} // namespace zavo
