#pragma once

// The order in which preparation labels are printed: up to three levels, each
// one criterion of a distinct group, all ascending. Its text form is the
// folder setting "sale.preparation_pins.default_sort".
#include "models/common/search_paging.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace zavo {

// What the user chooses at one level, in the order of the selector.
enum class PreparationPinsSortGroup { deliveryDate, customer, deliveryRound, workshop, product };

// What one level holds; the product group has two variants.
enum class PreparationPinsSortCriterion {
    deliveryDate,
    customer,
    deliveryRound,
    workshop,
    productCode,
    productLabel,
};

inline size_t qHash(PreparationPinsSortGroup group, size_t seed = 0)
{
    return ::qHash(int(group), seed);
}

QList<PreparationPinsSortGroup> allPreparationPinsSortGroups();
QList<PreparationPinsSortCriterion> allPreparationPinsSortCriteria();
// Its word in the stored text and its key in the line search's "_SortBy".
QString preparationPinsSortCode(PreparationPinsSortCriterion criterion);
PreparationPinsSortGroup preparationPinsSortGroupOf(PreparationPinsSortCriterion criterion);
// The first criterion of the group: the product code for products.
PreparationPinsSortCriterion preparationPinsSortCriterionFor(PreparationPinsSortGroup group);

class PreparationPinsSort
{
public:
    static constexpr int kLevels = 3;
    using Levels = std::array<std::optional<PreparationPinsSortCriterion>, kLevels>;

    PreparationPinsSort() = default;
    explicit PreparationPinsSort(Levels levels)
        : m_levels(levels)
    {}

    static const PreparationPinsSort &empty();
    // Unknown words, repeated groups and words after the third are skipped.
    static PreparationPinsSort parse(const std::optional<QString> &text);

    QString serialize() const;
    // Level codes in level order, each "ASC".
    SortBy toSortBy() const;
    // The level takes the criterion (none empties it); other levels of the
    // same group are emptied.
    PreparationPinsSort withLevel(int level,
                                  std::optional<PreparationPinsSortCriterion> criterion) const;
    QSet<PreparationPinsSortGroup> groupsUsedBefore(int level) const;

    const std::optional<PreparationPinsSortCriterion> &level(int index) const
    {
        return m_levels.at(size_t(index));
    }
    const Levels &levels() const { return m_levels; }

    // Sorts that write the same text are the same sort.
    bool operator==(const PreparationPinsSort &other) const
    {
        return serialize() == other.serialize();
    }

private:
    Levels m_levels{};
};

inline size_t qHash(const PreparationPinsSort &sort, size_t seed = 0)
{
    return ::qHash(sort.serialize(), seed);
}

} // namespace zavo
