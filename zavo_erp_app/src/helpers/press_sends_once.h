#pragma once

// A press sends its change once. A click on a button (by the mouse, Space,
// Enter or the code's click()) that sends changes to the server leaves that
// button deaf to the mouse and to Space and Enter until every change the click
// sent has answered: a double click, a second Enter or a press again while a
// slow server still works make one document, not two. The button shows the
// busy cursor meanwhile; a refused change gives it back, to be pressed again.
// Active while `owner` lives.
#include <QPointer>

#include <functional>

class QAbstractButton;
class QObject;

namespace zavo {

void sendChangesOncePerPress(QObject *owner);

// The button whose click is running now, if any. A dialog such a click
// opens (a question before a change) gives its answer through
// answerWithinPress(), so that a change sent on that answer holds the button
// as one sent by the click itself would: pressed again while that change
// runs, it neither asks again nor sends the change twice.
QPointer<QAbstractButton> buttonBeingPressed();
void answerWithinPress(const QPointer<QAbstractButton> &button, const std::function<void()> &answer);

} // namespace zavo
