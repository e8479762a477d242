#pragma once

#include <QString>

namespace zavo {

// Accented, circled and full-width Latin letters become their base letters,
// combining marks (U+0300 to U+036F) are dropped and ligatures become letter
// pairs (Æ -> AE, ß -> ss; Œ and œ both -> "oe"). Other characters are kept
// as they are.
QString removeDiacritics(const QString &text);

// The form compared by local searches: diacritics removed, then lower case.
QString foldForSearch(const QString &text);

} // namespace zavo
