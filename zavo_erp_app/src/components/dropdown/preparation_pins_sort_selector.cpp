/*
 * Edits a PreparationPinsSort whose levels each store one criterion, though the user picks it in
 * two steps: a group, then for products the code or the designation. Both handlers build a new
 * sort with withLevel and send it through report, leaving m_sort alone. setSort is what stores a
 * sort and shows it in the rows.
 */
#include "components/dropdown/preparation_pins_sort_selector.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "l10n/tx.h"

namespace zavo {

QString PreparationPinsSortSelector::groupLabel(PreparationPinsSortGroup group)
{
    using G = PreparationPinsSortGroup;
    switch (group) {
    case G::deliveryDate:
        return tx("Delivery date", "Date livraison");
    case G::customer:
        return tx("Customer", "Client");
    case G::deliveryRound:
        return tx("Delivery round", "Tournée");
    case G::workshop:
        return tx("Workshop", "Atelier");
    case G::product:
        return tx("Product", "Article");
    }
    return {};
}

PreparationPinsSortSelector::PreparationPinsSortSelector(
    PreparationPinsSort sort,
    std::function<void(const PreparationPinsSort &)> onChanged,
    std::optional<double> labelWidth,
    QWidget *parent)
    : SortLevelRows(PreparationPinsSort::kLevels,
                    QStringLiteral("pinsSortGroup"),
                    QStringLiteral("pinsSortProduct"),
                    labelWidth,
                    parent)
    , m_sort(sort)
    , m_onChanged(std::move(onChanged))
{
    // Waits until m_sort is set, since the refresh reads it through this class's refreshLevel.
    refresh();
}

void PreparationPinsSortSelector::mainChosen(int level, const QVariant &value)
{
    // No value and "None" both end as -1, which leaves the criterion empty and clears the level.
    const int code = value.isValid() ? value.toInt() : -1;
    std::optional<PreparationPinsSortCriterion> criterion;
    if (code >= 0)
        criterion = preparationPinsSortCriterionFor(PreparationPinsSortGroup(code));
    report(m_sort.withLevel(level, criterion));
}

void PreparationPinsSortSelector::detailChosen(int level, const QVariant &value)
{
    // The product choice replaces the level's whole criterion; unlike in mainChosen, a missing
    // value reports nothing, so the level keeps what it had.
    if (value.isValid())
        report(m_sort.withLevel(level, PreparationPinsSortCriterion(value.toInt())));
}

void PreparationPinsSortSelector::report(const PreparationPinsSort &sort)
{
    if (m_onChanged)
        m_onChanged(sort);
}

void PreparationPinsSortSelector::setSort(const PreparationPinsSort &sort)
{
    // Levels compare by text, so a moved gap still needs the new levels shown.
    m_sort = sort;
    refresh();
}

void PreparationPinsSortSelector::refreshLevel(int i)
{
    using C = PreparationPinsSortCriterion;
    // Exclusion works on groups, not criteria: the code and the designation share the product
    // group, so they are barred together.
    const auto used = m_sort.groupsUsedBefore(i);
    QList<DropdownEntry> groups{{-1, tx("None", "Aucun")}};
    for (const auto group : allPreparationPinsSortGroups())
        groups.append({int(group), groupLabel(group), !used.contains(group)});
    groupDropdown(i)->setEntries(groups);
    const auto &level = m_sort.level(i);
    // The level is mapped back to its group: productLabel shows "Product" here and "Designation"
    // in the second drop-down.
    groupDropdown(i)->setValue(level ? int(preparationPinsSortGroupOf(*level)) : -1);
    const bool product = level
                         && preparationPinsSortGroupOf(*level) == PreparationPinsSortGroup::product;
    productDropdown(i)->setEntries({{int(C::productCode), tx("Code", "Code")},
                                    {int(C::productLabel), tx("Designation", "Désignation")}});
    // Only the two product criteria have an entry in this drop-down, so for another group or an
    // empty level it is given no value and is hidden.
    if (product)
        productDropdown(i)->setValue(int(*level));
    productDropdown(i)->setVisible(product);
}

} // namespace zavo

#include "moc_preparation_pins_sort_selector.cpp"
