#pragma once

#include <QHash>
#include <QList>
#include <QSet>

#include <array>
#include <optional>

namespace zavo {

// What delivery-note print runs can be sorted by, in the order they are offered.
enum class DeliveryNoteSortCriterion {
    deliveryRound,
    customerCode,
    customerFamily,
    customerSubFamily,
    tariff,
    tariffSegment,
    saleSegment,
    billingSegment,
};

QList<DeliveryNoteSortCriterion> allDeliveryNoteSortCriteria();
inline size_t qHash(DeliveryNoteSortCriterion criterion, size_t seed = 0)
{
    return ::qHash(int(criterion), seed);
}

struct DeliveryNoteSortLevel
{
    DeliveryNoteSortCriterion criterion = DeliveryNoteSortCriterion::deliveryRound;
    bool ascending = true;
    bool operator==(const DeliveryNoteSortLevel &) const = default;
};

// The sort of a delivery-note run: exactly three levels, each a criterion with
// a direction or empty. A criterion appears at most once.
struct DeliveryNoteSort
{
    static constexpr int kLevels = 3;
    std::array<std::optional<DeliveryNoteSortLevel>, kLevels> levels;

    const std::optional<DeliveryNoteSortLevel> &level(int index) const
    {
        return levels.at(size_t(index));
    }
    // The criteria of the non-empty levels before `index`.
    QSet<DeliveryNoteSortCriterion> criteriaUsedBefore(int index) const;
    // None empties the level; a criterion sets it (keeping its direction,
    // ascending for an empty level) and empties every other level holding it.
    DeliveryNoteSort withCriterion(int index,
                                   std::optional<DeliveryNoteSortCriterion> criterion) const;
    // The level keeps its criterion and takes the direction; an empty level stays empty.
    DeliveryNoteSort withDirection(int index, bool ascending) const;

    bool operator==(const DeliveryNoteSort &) const = default;
};

} // namespace zavo
