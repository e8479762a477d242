#pragma once

// Edits the three levels of a delivery-note run sort: per level, a criterion
// (criteria of earlier levels disabled) and a direction.
#include "models/sale_batch/delivery_note_sort.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace zavo {

class ZavoDropdownButton;

class DeliveryNoteSortSelector : public QWidget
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
    ZavoDropdownButton *criterionDropdown(int level) const { return m_criteria.at(level); }
    ZavoDropdownButton *directionDropdown(int level) const { return m_directions.at(level); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildLevel(int index);
    void refresh();

    DeliveryNoteSort m_sort;
    std::function<void(const DeliveryNoteSort &)> m_onChanged;
    std::optional<double> m_labelWidth;
    QList<QLabel *> m_labels;
    QList<ZavoDropdownButton *> m_criteria;
    QList<ZavoDropdownButton *> m_directions;
};

} // namespace zavo
