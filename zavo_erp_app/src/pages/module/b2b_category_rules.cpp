/*
 * Turns the texts held by an editor at Save, together with the record last stored, into request
 * bodies, and derives the display texts and id lists the editors show. Both body builders pass
 * through b2bLabelPartsOf for the name and translations and b2bOrderOf for the position, so a
 * section and a sub-level treat labels and order alike. The functions keep no state: each result
 * depends on the arguments, apart from the wording, which tx picks.
 */
#include "pages/module/b2b_category_rules.h"

#include "l10n/tx.h"

#include <QStringList>

#include <algorithm>

namespace zavo {

namespace {

// The label part of one body, where at most one translation is present because a save covers a
// single language.
struct B2bLabelParts
{
    std::optional<QString> name;
    QList<ValueItemTradUpdate> translations;
};

// The default language edits the record's own name; another one sends one
// translation, created or updated as the record already holds one or not.
B2bLabelParts b2bLabelPartsOf(const std::optional<QString> &storedName,
                              const QList<ValueItemTrad> &storedTranslations,
                              const B2bLabelEntry &entry)
{
    const QString label = entry.label.trimmed();
    // In the default language the trimmed text becomes the name: " Acier " gives "Acier", and a
    // text of blanks gives no name at all. The empty translation list means that this save carries
    // no translation change.
    if (entry.languageIdentifier == 0)
        return {label.isEmpty() ? std::nullopt : std::optional<QString>(label), {}};
    // With translations stored for languages 2 and 3, an entry for 3 is an update and an entry for
    // 5 a creation.
    const bool known = std::any_of(storedTranslations.begin(),
                                   storedTranslations.end(),
                                   [&](const ValueItemTrad &t) {
                                       return t.langIdentifier == entry.languageIdentifier;
                                   });
    ValueItemTradUpdate translation;
    translation.langIdentifier = entry.languageIdentifier;
    // An emptied label is still sent, as a translation whose name is the empty text.
    translation.name = label;
    translation.action = QString::fromLatin1(known ? ValueItemTradUpdate::kUpdate
                                                   : ValueItemTradUpdate::kCreate);
    // The stored name travels along unchanged; without it, saving a translation would send a body
    // with no name.
    return {storedName, {translation}};
}

// Empty text, text that is no number and a number too large for qint64 all give 0, while " 12 "
// gives 12.
qint64 b2bOrderOf(const QString &text)
{
    bool read = false;
    const qint64 value = text.trimmed().toLongLong(&read);
    return read ? value : 0;
}

} // namespace

B2bCategorySet b2bCategorySetOf(const std::optional<B2bCategoryAdmin> &section,
                                const B2bLabelEntry &entry,
                                const QList<qint64> &productCategoryIds)
{
    // A section not yet saved has no name and no translations to compare with, so a non-default
    // language would yield a creation.
    const B2bLabelParts parts = b2bLabelPartsOf(section ? section->name : std::nullopt,
                                                section ? section->valueItemTrads
                                                        : QList<ValueItemTrad>{},
                                                entry);
    B2bCategorySet body;
    if (section)
        body.id = section->id;
    body.code = entry.code.trimmed();
    body.name = parts.name;
    body.actif = entry.active;
    body.position = b2bOrderOf(entry.order);
    // The complete list of mapped ids is sent, not the difference from the stored record.
    body.productCategoryIds = productCategoryIds;
    body.valueItemTrads = parts.translations;
    return body;
}

B2bFamilySet b2bFamilySetOf(qint64 sectionId,
                            const std::optional<B2bFamilyAdmin> &subLevel,
                            const B2bLabelEntry &entry,
                            const QList<qint64> &productFamilyIds)
{
    const B2bLabelParts parts = b2bLabelPartsOf(subLevel ? subLevel->name : std::nullopt,
                                                subLevel ? subLevel->valueItemTrads
                                                         : QList<ValueItemTrad>{},
                                                entry);
    B2bFamilySet body;
    if (subLevel)
        body.id = subLevel->id;
    // The parent section's id goes into the body for a new sub-level and an existing one alike.
    body.b2bCategoryId = sectionId;
    body.code = entry.code.trimmed();
    body.name = parts.name;
    body.actif = entry.active;
    body.position = b2bOrderOf(entry.order);
    body.productFamilyIds = productFamilyIds;
    body.valueItemTrads = parts.translations;
    return body;
}

QString b2bNameForLanguage(const std::optional<B2bStoredLabels> &stored, qint64 languageIdentifier)
{
    if (!stored)
        return {};
    if (languageIdentifier == 0)
        return stored->name.value_or(QString());
    for (const ValueItemTrad &translation : stored->translations)
        if (translation.langIdentifier == languageIdentifier)
            return translation.name;
    return {};
}

QString b2bDefaultNameHint(const std::optional<B2bStoredLabels> &stored, qint64 languageIdentifier)
{
    // No hint for language 0, since the label field then edits that very name.
    if (!stored || languageIdentifier == 0)
        return {};
    return stored->name.value_or(QString());
}

QString b2bCountText(qsizetype count, const QString &none, const QString &one, const QString &many)
{
    if (count == 0)
        return none;
    // `one` already contains its number while `many` is the bare noun: a count of 3 with
    // "familles" gives "3 familles".
    return count == 1 ? one : QString::number(count) + QLatin1Char(' ') + many;
}

QString b2bFamilyCountText(qsizetype count)
{
    return b2bCountText(count,
                        tx("no family", "aucune famille"),
                        tx("1 family", "1 famille"),
                        tx("families", "familles"));
}

QString b2bSubLevelTitle(const B2bFamilyAdmin &subLevel)
{
    // value_or treats a missing name like an empty one, so the dereference is reached only when a
    // name exists.
    return subLevel.name.value_or(QString()).isEmpty() ? subLevel.code : *subLevel.name;
}

QString b2bSubLevelSubtitle(const B2bFamilyAdmin &subLevel)
{
    // An inactive sub-level with code "TUBE" and three families reads "TUBE · 3 familles ·
    // Inactif" in French.
    QStringList pieces{subLevel.code, b2bFamilyCountText(subLevel.productFamilies.size())};
    if (!subLevel.actif)
        pieces << tx("Inactive", "Inactif");
    return pieces.join(QStringLiteral(" \u00B7 "));
}

QList<qint64> b2bKeptSelection(const QList<qint64> &selected, const QList<qint64> &offered)
{
    // Follows `selected`, not `offered`: {7, 3, 9} against {3, 7} gives {7, 3}.
    QList<qint64> kept;
    for (const qint64 id : selected)
        if (offered.contains(id))
            kept.append(id);
    return kept;
}

std::optional<B2bFamilyAdmin> savedB2bFamily(const B2bCategoryAdmin &section,
                                             std::optional<qint64> previousId,
                                             const QString &typedCode)
{
    // A new sub-level has no id to look for, so its code identifies it: " ac1 " is searched as
    // "AC1". When previousId is given the code is ignored, and a sub-level whose code was just
    // changed is still found.
    const QString code = typedCode.trimmed().toUpper();
    for (const B2bFamilyAdmin &family : section.families) {
        if (previousId ? family.id == *previousId : family.code == code)
            return family;
    }
    return std::nullopt;
}

} // namespace zavo
