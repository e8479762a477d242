/*
 * Cuts by UTF-16 units, then drops a high surrogate left alone at the end.
 */
#include "core/shown_text.h"

namespace zavo {

QString cutToShown(QString text)
{
    if (text.size() <= kLongestShownText)
        return text;
    text.truncate(kLongestShownText);
    if (text.back().isHighSurrogate())
        text.chop(1);
    return text + QChar(0x2026);
}

} // namespace zavo
