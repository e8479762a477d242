#pragma once

// Edits the three levels of a preparation-label sort: per level a group (the
// groups of earlier levels disabled) and, for products, code or designation.
// It keeps no sort of its own choosing: the owner stores what it reports and
// hands it back.
#include "models/sale/preparation_pins_sort.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace zavo {

class ZavoDropdownButton;

class PreparationPinsSortSelector : public QWidget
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
    ZavoDropdownButton *groupDropdown(int level) const { return m_groups.at(level); }
    ZavoDropdownButton *productDropdown(int level) const { return m_products.at(level); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildLevel(int index);
    void refresh();
    void report(const PreparationPinsSort &sort);

    PreparationPinsSort m_sort;
    std::function<void(const PreparationPinsSort &)> m_onChanged;
    std::optional<double> m_labelWidth;
    QList<QLabel *> m_labels;
    QList<ZavoDropdownButton *> m_groups;
    QList<ZavoDropdownButton *> m_products;
};

} // namespace zavo
