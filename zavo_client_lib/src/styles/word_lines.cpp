/*
 * Fills lines greedily with words measured in the row's font, then folds the lines that the height
 * cannot hold into the last one and elides what is too wide.
 */
#include "styles/word_lines.h"

#include "styles/cached_text.h"

#include <QFontMetricsF>

#include <algorithm>

namespace zavo {

QStringList wrappedAtWords(const QFontMetricsF &fm, const QString &text, double width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // An empty line takes its word unmeasured, so a word that is too wide leaves no blank line
        // before it.
        if (line.isEmpty() || fm.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        lines.append(line);
        line = word;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

double widestWord(const QFontMetricsF &fm, const QString &text)
{
    double widest = 0;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, fm.horizontalAdvance(word));
    return widest;
}

QStringList shownWordLines(const QFont &font, const QString &text, double width, double height)
{
    const QFontMetricsF fm(font);
    if (fm.horizontalAdvance(text) <= width)
        return {text};
    QStringList lines = wrappedAtWords(fm, text, width);
    // The first line needs the font's height, each further one a line spacing: height 40, font
    // height 16 and spacing 18 give int(24 / 18) + 1 = 2. The minimum of 1 keeps fit - 1 from
    // going negative.
    const int fit = std::max(1, int((height - fm.height()) / fm.lineSpacing()) + 1);
    if (lines.size() > fit) {
        const QStringList rest = lines.mid(fit - 1);
        lines = lines.mid(0, fit - 1);
        lines.append(rest.join(QLatin1Char(' ')));
    }
    for (QString &line : lines)
        line = cachedElidedText(font, line, Qt::ElideRight, width);
    return lines;
}

} // namespace zavo
