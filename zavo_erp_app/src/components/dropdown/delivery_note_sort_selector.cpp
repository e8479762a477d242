/*
 * Translates between the drop-down rows of SortLevelRows and a DeliveryNoteSort. A choice leaves
 * m_sort as it is: the handlers build a changed sort and pass it to m_onChanged. The rows catch up
 * when the owner calls setSort, which stores the sort and refreshes them.
 */
#include "components/dropdown/delivery_note_sort_selector.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "l10n/tx.h"

namespace zavo {

QString DeliveryNoteSortSelector::criterionLabel(DeliveryNoteSortCriterion criterion)
{
    using C = DeliveryNoteSortCriterion;
    switch (criterion) {
    case C::deliveryRound:
        return tx("Delivery round", "Tournée");
    case C::customerCode:
        return tx("Customer code", "Code client");
    case C::customerFamily:
        return tx("Customer family", "Famille client");
    case C::customerSubFamily:
        return tx("Customer subfamily", "Sous-famille client");
    case C::tariff:
        return tx("Tariff", "Tarif");
    case C::tariffSegment:
        return tx("Customer tariff segment", "Segment tarifaire client");
    case C::saleSegment:
        return tx("Sale segment", "Segment de vente");
    case C::billingSegment:
        return tx("Billing segment", "Segment de facturation");
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about a new criterion without a label.
    return {};
}

DeliveryNoteSortSelector::DeliveryNoteSortSelector(
    DeliveryNoteSort sort,
    std::function<void(const DeliveryNoteSort &)> onChanged,
    std::optional<double> labelWidth,
    QWidget *parent)
    : SortLevelRows(DeliveryNoteSort::kLevels,
                    QStringLiteral("criterion"),
                    QStringLiteral("direction"),
                    labelWidth,
                    parent)
    , m_sort(sort)
    , m_onChanged(std::move(onChanged))
{
    // Called here and not in the base constructor, where the virtual refreshLevel would not yet
    // reach this class and m_sort would not exist.
    refresh();
}

void DeliveryNoteSortSelector::mainChosen(int level, const QVariant &value)
{
    // A negative code is the "None" entry and empties the level; other codes are cast straight
    // back to the enumeration, so they must be the int(criterion) values refreshLevel put in the
    // entries.
    const std::optional<DeliveryNoteSortCriterion> chosen
        = value.toInt() < 0 ? std::nullopt
                            : std::optional(DeliveryNoteSortCriterion(value.toInt()));
    if (m_onChanged)
        m_onChanged(m_sort.withCriterion(level, chosen));
}

void DeliveryNoteSortSelector::detailChosen(int level, const QVariant &value)
{
    // The entries carry bools, true for A → Z; a choice without a value counts as ascending.
    if (m_onChanged)
        m_onChanged(m_sort.withDirection(level, value.isValid() ? value.toBool() : true));
}

void DeliveryNoteSortSelector::setSort(const DeliveryNoteSort &sort)
{
    m_sort = sort;
    refresh();
}

void DeliveryNoteSortSelector::refreshLevel(int i)
{
    // With tariff at level 0, for example, levels 1 and 2 still list it, but disabled.
    const auto used = m_sort.criteriaUsedBefore(i);
    QList<DropdownEntry> criteria{{-1, tx("None", "Aucun")}};
    for (const auto criterion : allDeliveryNoteSortCriteria())
        criteria.append({int(criterion), criterionLabel(criterion), !used.contains(criterion)});
    criterionDropdown(i)->setEntries(criteria);
    const auto &level = m_sort.level(i);
    criterionDropdown(i)->setValue(level ? int(level->criterion) : -1);
    directionDropdown(i)->setEntries(
        {{true, QStringLiteral("A → Z")}, {false, QStringLiteral("Z → A")}});
    // A level without a criterion has nothing to order, so it shows A → Z and its direction is
    // locked.
    directionDropdown(i)->setValue(level ? level->ascending : true);
    directionDropdown(i)->setEnabled(level.has_value());
}

} // namespace zavo

#include "moc_delivery_note_sort_selector.cpp"
