#include "formatter/iban_formatter.h"

#include <algorithm>

namespace zavo {

namespace {

bool isAsciiAlnum(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

ZavoTextEditValue IbanFormatter::formatEditUpdate(const ZavoTextEditValue &,
                                                  const ZavoTextEditValue &newValue) const
{
    QString clean;
    for (QChar c : newValue.text) {
        if (isAsciiAlnum(c))
            clean += c.toUpper();
    }
    QString formatted;
    for (qsizetype i = 0; i < clean.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            formatted += QLatin1Char(' ');
        formatted += clean.at(i);
    }

    const int end = std::max(newValue.selectionBase, newValue.selectionExtent);
    int kept = 0;
    for (int i = 0; i < std::min<int>(end, int(newValue.text.size())); ++i) {
        if (isAsciiAlnum(newValue.text.at(i)))
            ++kept;
    }
    int caret = 0;
    for (int seen = 0; caret < formatted.size() && seen < kept; ++caret) {
        if (formatted.at(caret) != QLatin1Char(' '))
            ++seen;
    }
    return ZavoTextEditValue::collapsed(formatted, caret);
}

QString IbanFormatter::formatRawString(const QString &text)
{
    return IbanFormatter()
        .formatEditUpdate(ZavoTextEditValue::withoutSelection(QString()),
                          ZavoTextEditValue::withoutSelection(text))
        .text;
}

} // namespace zavo
