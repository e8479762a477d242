#include "extensions/zavo_diacritics.h"

namespace zavo {

namespace {

// Letters the compatibility decomposition leaves whole.
QString ligatureOf(QChar c)
{
    switch (c.unicode()) {
    case 0x00C6:
        return QStringLiteral("AE");
    case 0x00E6:
        return QStringLiteral("ae");
    case 0x0152: // both cases give the lower-case pair, so a tag code
    case 0x0153: // reads "Bœuf" and "BŒUF" alike: "B_UF"
        return QStringLiteral("oe");
    case 0x00DF:
        return QStringLiteral("ss");
    case 0x1E9E:
        return QStringLiteral("SS");
    case 0x00D8:
        return QStringLiteral("O");
    case 0x00F8:
        return QStringLiteral("o");
    case 0x0110:
        return QStringLiteral("D");
    case 0x0111:
        return QStringLiteral("d");
    case 0x0141:
        return QStringLiteral("L");
    case 0x0142:
        return QStringLiteral("l");
    case 0x00DE:
        return QStringLiteral("TH");
    case 0x00FE:
        return QStringLiteral("th");
    case 0x0131:
        return QStringLiteral("i");
    default:
        return {};
    }
}

bool isCombiningMark(QChar c)
{
    return c.unicode() >= 0x0300 && c.unicode() <= 0x036F;
}

} // namespace

QString removeDiacritics(const QString &text)
{
    // NFKD splits accented letters into base + mark and maps circled and
    // full-width letters (and ligatures such as "ﬁ") to plain ones.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (isCombiningMark(c))
            continue;
        const QString pair = ligatureOf(c);
        if (!pair.isEmpty())
            result += pair;
        else
            result += c;
    }
    return result;
}

QString foldForSearch(const QString &text)
{
    return removeDiacritics(text).toLower();
}

} // namespace zavo
