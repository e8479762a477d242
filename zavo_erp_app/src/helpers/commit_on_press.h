#pragma once

// A save button that follows what the fields have committed (it is enabled
// once the field being typed in is left) would lose the very click that
// leaves the field: pressed while disabled, the button lets the focused
// field commit first, and clicks itself when that enabled it.

class QAbstractButton;

namespace zavo {

void commitFieldOnPress(QAbstractButton *button);

} // namespace zavo
