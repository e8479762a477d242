#pragma once

// A title broken into the lines a row of a given width shows, at its words.
#include <QStringList>

class QFontMetricsF;

namespace zavo {

// `text` wrapped at its spaces into lines of at most `width`; a word wider
// than that stands alone on its line.
QStringList wrappedAtWords(const QFontMetricsF &fm, const QString &text, double width);

// The width of the widest word of `text`: the least a row wrapping it at its
// words may be.
double widestWord(const QFontMetricsF &fm, const QString &text);

} // namespace zavo
