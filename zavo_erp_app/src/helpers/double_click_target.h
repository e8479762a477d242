#pragma once

// A double click acts on what its first press pressed. When that first click
// takes it away (a dialog's button that closes the dialog, a button or a row
// that puts a page in its place), the second press would land on what was
// uncovered, which the user never pressed: a button beneath would be
// pressed, a row beneath opened. Such a double click, and the release that
// ends it, reach no widget. One on the widget the first press went to (or on
// a part that widget put up under the pointer: a cell's editor) goes through
// as before. Active while `owner` lives.

class QObject;

namespace zavo {

void keepDoubleClicksOnTheirTarget(QObject *owner);

} // namespace zavo
