#include "models/sale/preparation_pins_sort.h"

namespace zavo {

QList<PreparationPinsSortGroup> allPreparationPinsSortGroups()
{
    using G = PreparationPinsSortGroup;
    return {G::deliveryDate, G::customer, G::deliveryRound, G::workshop, G::product};
}

QList<PreparationPinsSortCriterion> allPreparationPinsSortCriteria()
{
    using C = PreparationPinsSortCriterion;
    return {C::deliveryDate, C::customer, C::deliveryRound, C::workshop, C::productCode, C::productLabel};
}

QString preparationPinsSortCode(PreparationPinsSortCriterion criterion)
{
    using C = PreparationPinsSortCriterion;
    switch (criterion) {
    case C::deliveryDate:
        return QStringLiteral("delivery_date");
    case C::customer:
        return QStringLiteral("customer_id");
    case C::deliveryRound:
        return QStringLiteral("delivery_round_code");
    case C::workshop:
        return QStringLiteral("workshop_code");
    case C::productCode:
        return QStringLiteral("product_code");
    case C::productLabel:
        return QStringLiteral("product_label");
    }
    return {};
}

PreparationPinsSortGroup preparationPinsSortGroupOf(PreparationPinsSortCriterion criterion)
{
    using C = PreparationPinsSortCriterion;
    using G = PreparationPinsSortGroup;
    switch (criterion) {
    case C::deliveryDate:
        return G::deliveryDate;
    case C::customer:
        return G::customer;
    case C::deliveryRound:
        return G::deliveryRound;
    case C::workshop:
        return G::workshop;
    case C::productCode:
    case C::productLabel:
        return G::product;
    }
    return G::product;
}

PreparationPinsSortCriterion preparationPinsSortCriterionFor(PreparationPinsSortGroup group)
{
    for (const auto criterion : allPreparationPinsSortCriteria())
        if (preparationPinsSortGroupOf(criterion) == group)
            return criterion;
    return PreparationPinsSortCriterion::productCode;
}

const PreparationPinsSort &PreparationPinsSort::empty()
{
    static const PreparationPinsSort none;
    return none;
}

PreparationPinsSort PreparationPinsSort::parse(const std::optional<QString> &text)
{
    Levels levels{};
    int taken = 0;
    QSet<PreparationPinsSortGroup> groups;
    const QStringList pieces = text.value_or(QString()).split(QLatin1Char(','));
    for (const QString &piece : pieces) {
        if (taken == kLevels)
            break;
        const QString code = piece.trimmed();
        for (const auto criterion : allPreparationPinsSortCriteria()) {
            if (preparationPinsSortCode(criterion) != code)
                continue;
            const auto group = preparationPinsSortGroupOf(criterion);
            if (!groups.contains(group)) {
                groups.insert(group);
                levels[size_t(taken++)] = criterion;
            }
            break;
        }
    }
    return PreparationPinsSort(levels);
}

QString PreparationPinsSort::serialize() const
{
    QStringList codes;
    for (const auto &level : m_levels)
        if (level)
            codes.append(preparationPinsSortCode(*level));
    return codes.join(QLatin1Char(','));
}

SortBy PreparationPinsSort::toSortBy() const
{
    SortBy sortBy;
    for (const auto &level : m_levels)
        if (level)
            sortBy.append({preparationPinsSortCode(*level), QStringLiteral("ASC")});
    return sortBy;
}

PreparationPinsSort PreparationPinsSort::withLevel(
    int level, std::optional<PreparationPinsSortCriterion> criterion) const
{
    Levels levels = m_levels;
    for (int i = 0; i < kLevels; ++i) {
        if (i == level)
            levels[size_t(i)] = criterion;
        else if (criterion && levels[size_t(i)]
                 && preparationPinsSortGroupOf(*levels[size_t(i)])
                        == preparationPinsSortGroupOf(*criterion))
            levels[size_t(i)].reset();
    }
    return PreparationPinsSort(levels);
}

QSet<PreparationPinsSortGroup> PreparationPinsSort::groupsUsedBefore(int level) const
{
    QSet<PreparationPinsSortGroup> used;
    for (int i = 0; i < level && i < kLevels; ++i)
        if (m_levels[size_t(i)])
            used.insert(preparationPinsSortGroupOf(*m_levels[size_t(i)]));
    return used;
}

} // namespace zavo
