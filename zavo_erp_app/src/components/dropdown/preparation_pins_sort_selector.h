#pragma once

// Edits the three levels of a preparation-label sort: per level a group (the
// groups of earlier levels disabled) and, for products, code or designation.
// It keeps no sort of its own choosing: the owner stores what it reports and
// hands it back.
#include "models/sale/preparation_pins_sort.h"

#include "components/dropdown/sort_level_rows.h"

#include <functional>
#include <optional>

namespace zavo {

class PreparationPinsSortSelector : public SortLevelRows
{
    Q_OBJECT
public:
    PreparationPinsSortSelector(PreparationPinsSort sort,
                                std::function<void(const PreparationPinsSort &)> onChanged,
                                std::optional<double> labelWidth = std::nullopt,
                                QWidget *parent = nullptr);

    void setSort(const PreparationPinsSort &sort);
    const PreparationPinsSort &sort() const { return m_sort; }

    static QString groupLabel(PreparationPinsSortGroup group);
    ZavoDropdownButton *groupDropdown(int level) const { return mainDropdownAt(level); }
    ZavoDropdownButton *productDropdown(int level) const { return detailDropdownAt(level); }

private:
    void mainChosen(int level, const QVariant &value) override;
    void detailChosen(int level, const QVariant &value) override;
    void refreshLevel(int level) override;
    void report(const PreparationPinsSort &sort);

    PreparationPinsSort m_sort;
    std::function<void(const PreparationPinsSort &)> m_onChanged;
};

} // namespace zavo
