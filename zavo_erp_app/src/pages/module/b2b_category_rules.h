#pragma once

// The bodies the section and sub-level editors send, and the sub-level a
// save's answer names, without widgets.
#include "models/b2b/b2b_catalogue.h"

#include <optional>

namespace zavo {

// What an editor holds at Save: the texts as typed, the active box and the
// language selected (identifier 0: "Par défaut", the record's own name).
struct B2bLabelEntry
{
    QString code;
    QString label;
    QString order;
    bool active = true;
    qint64 languageIdentifier = 0;
};

B2bCategorySet b2bCategorySetOf(const std::optional<B2bCategoryAdmin> &section,
                                const B2bLabelEntry &entry,
                                const QList<qint64> &productCategoryIds);

B2bFamilySet b2bFamilySetOf(qint64 sectionId,
                            const std::optional<B2bFamilyAdmin> &subLevel,
                            const B2bLabelEntry &entry,
                            const QList<qint64> &productFamilyIds);

// The saved sub-level in the section the server answered: the one with the
// same id when it existed, else the one whose code is the typed code trimmed
// and upper-cased; none when no entry matches.
std::optional<B2bFamilyAdmin> savedB2bFamily(const B2bCategoryAdmin &section,
                                             std::optional<qint64> previousId,
                                             const QString &typedCode);

} // namespace zavo
