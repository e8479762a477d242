#pragma once

// The translation grid of products in one language and the batch that saves it.
#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// Search body of the grid.
struct ProductTranslationFilter
{
    int page = 1;
    int take = 12;
    qint64 langIdentifier = 0;
    std::optional<QString> search;
    std::optional<QList<qint64>> categoryIds;
    std::optional<QList<qint64>> familyIds;
    std::optional<bool> onlyUntranslated; // true or none, never false

    bool operator==(const ProductTranslationFilter &) const = default;
};

// One product of the grid: its default texts beside those of the language.
struct ProductTranslationRow
{
    qint64 productId = 0;
    QString code;
    QString label1;
    std::optional<QString> label2;
    std::optional<QString> description;
    std::optional<QString> tradLabel1; // none while not translated
    std::optional<QString> tradLabel2;
    std::optional<QString> tradDescription;

    bool operator==(const ProductTranslationRow &) const = default;
};

// The three translated texts of one product (all three, not only the edited one).
struct ProductTranslationEntry
{
    qint64 productId = 0;
    std::optional<QString> label1;
    std::optional<QString> label2;
    std::optional<QString> description;

    bool operator==(const ProductTranslationEntry &) const = default;
};

struct ProductTranslationSave
{
    qint64 langIdentifier = 0;
    QList<ProductTranslationEntry> entries;

    bool operator==(const ProductTranslationSave &) const = default;
};

QString toString(const ProductTranslationFilter &value);
QString toString(const ProductTranslationRow &value);
QString toString(const ProductTranslationEntry &value);
QString toString(const ProductTranslationSave &value);

} // namespace zavo
