#include "models/sale_batch/delivery_note_sort.h"

namespace zavo {

QList<DeliveryNoteSortCriterion> allDeliveryNoteSortCriteria()
{
    using C = DeliveryNoteSortCriterion;
    return {C::deliveryRound,
            C::customerCode,
            C::customerFamily,
            C::customerSubFamily,
            C::tariff,
            C::tariffSegment,
            C::saleSegment,
            C::billingSegment};
}

QSet<DeliveryNoteSortCriterion> DeliveryNoteSort::criteriaUsedBefore(int index) const
{
    QSet<DeliveryNoteSortCriterion> used;
    for (int i = 0; i < index && i < kLevels; ++i)
        if (levels[size_t(i)])
            used.insert(levels[size_t(i)]->criterion);
    return used;
}

DeliveryNoteSort DeliveryNoteSort::withCriterion(
    int index, std::optional<DeliveryNoteSortCriterion> criterion) const
{
    if (index < 0 || index >= kLevels)
        return *this;
    DeliveryNoteSort next = *this;
    auto &level = next.levels[size_t(index)];
    if (!criterion) {
        level.reset();
        return next;
    }
    const bool ascending = level ? level->ascending : true;
    level = DeliveryNoteSortLevel{*criterion, ascending};
    for (int i = 0; i < kLevels; ++i)
        if (i != index && next.levels[size_t(i)] && next.levels[size_t(i)]->criterion == *criterion)
            next.levels[size_t(i)].reset();
    return next;
}

DeliveryNoteSort DeliveryNoteSort::withDirection(int index, bool ascending) const
{
    if (index < 0 || index >= kLevels || !levels[size_t(index)])
        return *this;
    DeliveryNoteSort next = *this;
    next.levels[size_t(index)]->ascending = ascending;
    return next;
}

} // namespace zavo
