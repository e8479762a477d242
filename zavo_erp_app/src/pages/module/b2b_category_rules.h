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
// The names a section or sub-level holds: its own (language 0) and its translations.
struct B2bStoredLabels
{
    std::optional<QString> name;
    QList<ValueItemTrad> translations;
};

// The label stored for a language: the own name for 0, else that language's
// translation; empty text when none (or no record yet).
QString b2bNameForLanguage(const std::optional<B2bStoredLabels> &stored, qint64 languageIdentifier);
// The label field's placeholder: the own name while another language is edited.
QString b2bDefaultNameHint(const std::optional<B2bStoredLabels> &stored, qint64 languageIdentifier);

// "aucune famille", "1 famille", "3 familles" (in the interface language).
QString b2bCountText(qsizetype count, const QString &none, const QString &one, const QString &many);
QString b2bFamilyCountText(qsizetype count);
// A sub-level row: its name or code; code, family count and "Inactif" when off.
QString b2bSubLevelTitle(const B2bFamilyAdmin &subLevel);
QString b2bSubLevelSubtitle(const B2bFamilyAdmin &subLevel);

// The selected ids still offered, in their order.
QList<qint64> b2bKeptSelection(const QList<qint64> &selected, const QList<qint64> &offered);

std::optional<B2bFamilyAdmin> savedB2bFamily(const B2bCategoryAdmin &section,
                                             std::optional<qint64> previousId,
                                             const QString &typedCode);

} // namespace zavo
