#pragma once

// Text painted the way QPainter::drawText paints it, with the shaping kept
// from one paint to the next.
//
// Shaping a text (choosing a font for each character, turning characters
// into glyphs and advances) is most of what a label, a button or a list cell
// costs to paint, and a window paints the same texts again on every frame.
// The shaped line is kept under the text, the painter's font (with the
// resolution of the device it paints on) and the layout direction; the pen
// is read at each paint, so a palette or theme change shows at once, and a
// new text or font is shaped anew. What is kept is dropped when the fonts
// installed change.
#include <Qt>

#include <cstddef>

class QFont;
class QPainter;
class QRectF;
class QString;

namespace zavo {

// The same pixels as painter.drawText(rect, flags, visibleText(text)): a
// text's control characters are shown, not obeyed. Texts this cannot
// paint exactly as QPainter does (several lines, tabs, mnemonics, wrapping,
// right-to-left, an underlined or struck-out font, a rotated painter, another
// thread than the application's) are handed to QPainter::drawText.
void drawCachedText(QPainter &painter, const QRectF &rect, int flags, const QString &text);

// QFontMetricsF(font).elidedText(visibleText(text), mode, width), kept for a font given in
// pixels (its measures do not depend on the screen); other fonts are measured
// each time.
QString cachedElidedText(const QFont &font,
                         const QString &text,
                         Qt::TextElideMode mode,
                         double width);

// How many shaped lines and elided texts are kept, for tests.
std::size_t cachedTextCount();
void clearCachedTexts();

} // namespace zavo
