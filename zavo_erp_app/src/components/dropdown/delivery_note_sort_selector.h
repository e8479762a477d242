#pragma once

// Edits the three levels of a delivery-note run sort: per level, a criterion
// (criteria of earlier levels disabled) and a direction.
#include "models/sale_batch/delivery_note_sort.h"

#include "components/dropdown/sort_level_rows.h"

#include <functional>
#include <optional>

namespace zavo {

class DeliveryNoteSortSelector : public SortLevelRows
{
    Q_OBJECT
public:
    DeliveryNoteSortSelector(DeliveryNoteSort sort,
                             std::function<void(const DeliveryNoteSort &)> onChanged,
                             std::optional<double> labelWidth = std::nullopt,
                             QWidget *parent = nullptr);

    // The owner keeps the sort and hands each new one back.
    void setSort(const DeliveryNoteSort &sort);
    const DeliveryNoteSort &sort() const { return m_sort; }

    static QString criterionLabel(DeliveryNoteSortCriterion criterion);
    ZavoDropdownButton *criterionDropdown(int level) const { return mainDropdownAt(level); }
    ZavoDropdownButton *directionDropdown(int level) const { return detailDropdownAt(level); }

private:
    void mainChosen(int level, const QVariant &value) override;
    void detailChosen(int level, const QVariant &value) override;
    void refreshLevel(int level) override;

    DeliveryNoteSort m_sort;
    std::function<void(const DeliveryNoteSort &)> m_onChanged;
};

} // namespace zavo
