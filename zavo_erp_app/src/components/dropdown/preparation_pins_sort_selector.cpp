#include "components/dropdown/preparation_pins_sort_selector.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "extensions/scale.h"
#include "l10n/tx.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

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
    : QWidget(parent)
    , m_sort(sort)
    , m_onChanged(std::move(onChanged))
    , m_labelWidth(labelWidth)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < PreparationPinsSort::kLevels; ++i)
        buildLevel(i);
    refresh();
}

void PreparationPinsSortSelector::buildLevel(int index)
{
    const Scale scale = Scale::of(this);
    auto *row = new QHBoxLayout;
    row->setSpacing(int(scale.sw(8)));
    auto *label = new QLabel(this);
    label->setFixedWidth(int(m_labelWidth.value_or(scale.sw(100))));
    auto *group = new ZavoDropdownButton(this);
    group->setObjectName(QStringLiteral("pinsSortGroup%1").arg(index));
    auto *product = new ZavoDropdownButton(this);
    product->setObjectName(QStringLiteral("pinsSortProduct%1").arg(index));
    row->addWidget(label);
    row->addWidget(group, 2);
    row->addWidget(product, 1);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    m_labels.append(label);
    m_groups.append(group);
    m_products.append(product);

    connect(group, &ZavoDropdownButton::chosen, this, [this, index](const QVariant &value) {
        const int code = value.isValid() ? value.toInt() : -1;
        std::optional<PreparationPinsSortCriterion> criterion;
        if (code >= 0)
            criterion = preparationPinsSortCriterionFor(PreparationPinsSortGroup(code));
        report(m_sort.withLevel(index, criterion));
    });
    connect(product, &ZavoDropdownButton::chosen, this, [this, index](const QVariant &value) {
        if (value.isValid())
            report(m_sort.withLevel(index, PreparationPinsSortCriterion(value.toInt())));
    });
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

void PreparationPinsSortSelector::refresh()
{
    using C = PreparationPinsSortCriterion;
    for (int i = 0; i < PreparationPinsSort::kLevels; ++i) {
        m_labels[i]->setText(tx("Level ", "Niveau ") + QString::number(i + 1));
        const auto used = m_sort.groupsUsedBefore(i);
        QList<DropdownEntry> groups{{-1, tx("None", "Aucun")}};
        for (const auto group : allPreparationPinsSortGroups())
            groups.append({int(group), groupLabel(group), !used.contains(group)});
        m_groups[i]->setEntries(groups);
        const auto &level = m_sort.level(i);
        m_groups[i]->setValue(level ? int(preparationPinsSortGroupOf(*level)) : -1);
        const bool product = level
                             && preparationPinsSortGroupOf(*level) == PreparationPinsSortGroup::product;
        m_products[i]->setEntries({{int(C::productCode), tx("Code", "Code")},
                                   {int(C::productLabel), tx("Designation", "Désignation")}});
        if (product)
            m_products[i]->setValue(int(*level));
        m_products[i]->setVisible(product);
    }
}

void PreparationPinsSortSelector::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace zavo
