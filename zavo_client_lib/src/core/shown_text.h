#pragma once

// Texts a server sends that the client shows whole (a refusal in a dialog or a
// notice, a value in a record's history): laying out megabytes of text holds
// the window for seconds a megabyte, so such a text is cut first.
#include <QString>

namespace zavo {

// Some 150 lines of a dialog, laid out in a few hundredths of a second.
inline constexpr qsizetype kLongestShownText = 10000;

// `text`, or its first kLongestShownText characters ended by "…" when it is
// longer; a character of two UTF-16 units is never split.
QString cutToShown(QString text);

} // namespace zavo
