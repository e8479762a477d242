/*
 * Replaces hidden control and format characters by their code in brackets, and doubles ampersands
 * for widgets that read them as shortcut marks. The text is walked by code point, so a surrogate
 * pair is judged as one character.
 */
#include "extensions/visible_text.h"

namespace zavo {

namespace {

bool isHidden(char32_t c)
{
    if (isPlainLatin1(c))
        return false;
    if (c == u'\t' || c == u'\n' || c == u'\r')
        return false;
    if (c == 0x200C || c == 0x200D || (c >= 0xE0020 && c <= 0xE007F))
        return false;
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

QString shownAs(char32_t c)
{
    // At least four digits, five above U+FFFF: a NUL gives ⟦U+0000⟧ and U+E0001 gives ⟦U+E0001⟧.
    return QStringLiteral("⟦U+%1⟧").arg(uint(c), c > 0xFFFF ? 5 : 4, 16, QLatin1Char('0')).toUpper();
}

// The code point starting at `i`, and how many code units it takes.
char32_t codePointAt(const QString &text, qsizetype i, qsizetype &units)
{
    const QChar first = text.at(i);
    if (first.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(first, text.at(i + 1));
    }
    // An unpaired surrogate counts as one unit, so the walk still moves on.
    units = 1;
    return first.unicode();
}

} // namespace

QString visibleText(const QString &text)
{
    qsizetype i = 0;
    qsizetype units = 1;
    // Most texts hold none: they are handed back as they are, not copied.
    for (; i < text.size(); i += units)
        if (isHidden(codePointAt(text, i, units)))
            break;
    if (i >= text.size())
        return text;
    // The walk stopped on the first hidden character, so all before it is copied unchanged.
    QString shown = text.left(i);
    for (; i < text.size(); i += units) {
        const char32_t c = codePointAt(text, i, units);
        if (isHidden(c))
            shown += shownAs(c);
        else
            shown += text.mid(i, units);
    }
    return shown;
}

QString asTypedOnMnemonicWidget(const QString &text)
{
    QString doubled = text;
    return doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace zavo
