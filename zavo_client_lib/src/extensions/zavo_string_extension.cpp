/*
 * Tests, trims and hashes text under one definition of white space, held in isWhiteSpace. The
 * blank test counts an absent text as blank, and the hash relies on that test before it reads the
 * text.
 */
#include "extensions/zavo_string_extension.h"

#include <QCryptographicHash>

namespace zavo::ZavoStringExtension {

bool isWhiteSpace(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0009 && u <= 0x000D) || u == 0x0020 || u == 0x0085 || u == 0x00A0 || u == 0x1680
           || (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F
           || u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && isWhiteSpace(text[end - 1]))
        --end;
    // When all is white space, begin has reached end and the result is empty.
    return text.mid(begin, end - begin);
}

bool isNullOrWhiteSpace(const std::optional<QString> &text)
{
    if (!text)
        return true;
    for (QChar c : *text)
        if (!isWhiteSpace(c))
            return false;
    return true;
}

bool isNotNullOrWhiteSpace(const std::optional<QString> &text)
{
    return !isNullOrWhiteSpace(text);
}

bool isNotNullOrEmpty(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

QString hashString(const std::optional<QString> &text)
{
    // Blank text gives an empty result, not a digest of its spaces. Other text is hashed with its
    // outer spaces, so " a" and "a" give different digests.
    if (isNullOrWhiteSpace(text))
        return QStringLiteral("");
    const QByteArray digest = QCryptographicHash::hash(text->toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}

} // namespace zavo::ZavoStringExtension
