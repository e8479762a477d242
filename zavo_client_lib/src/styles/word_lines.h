#pragma once

// A title broken into the lines a row of a given width shows, at its words.
#include <QStringList>

class QFont;
class QFontMetricsF;

namespace zavo {

// `text` wrapped at its spaces into lines of at most `width`; a word wider
// than that stands alone on its line.
QStringList wrappedAtWords(const QFontMetricsF &fm, const QString &text, double width);

// The width of the widest word of `text`: the least a row wrapping it at its
// words may be.
double widestWord(const QFontMetricsF &fm, const QString &text);

// `text` as a row `width` wide and `height` tall shows it: whole on one line
// when it fits, else wrapped at its words into the lines the height holds,
// the words past them kept on the last line, each line cut with an ellipsis
// where it is wider than the row.
QStringList shownWordLines(const QFont &font, const QString &text, double width, double height);

} // namespace zavo
