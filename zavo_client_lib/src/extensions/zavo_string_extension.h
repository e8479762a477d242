#pragma once

#include <QString>

#include <optional>

namespace zavo::ZavoStringExtension {

// White space: every character of the Unicode White_Space property, plus U+FEFF.
bool isWhiteSpace(QChar c);
// The text without leading and trailing white space in the sense above.
QString trimmed(const QString &text);

// True when the text is absent, or empty once leading and trailing white space is removed.
bool isNullOrWhiteSpace(const std::optional<QString> &text);
bool isNotNullOrWhiteSpace(const std::optional<QString> &text);
// True when the text is present and not empty; white space counts as content.
bool isNotNullOrEmpty(const std::optional<QString> &text);

// The form in which passwords travel: the lower-case hexadecimal SHA-256 digest of
// the untrimmed UTF-8 text, or "" when the text is null or blank.
QString hashString(const std::optional<QString> &text);

} // namespace zavo::ZavoStringExtension
