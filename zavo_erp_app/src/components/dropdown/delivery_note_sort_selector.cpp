#include "components/dropdown/delivery_note_sort_selector.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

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
    return {};
}

DeliveryNoteSortSelector::DeliveryNoteSortSelector(
    DeliveryNoteSort sort,
    std::function<void(const DeliveryNoteSort &)> onChanged,
    std::optional<double> labelWidth,
    QWidget *parent)
    : QWidget(parent)
    , m_sort(sort)
    , m_onChanged(std::move(onChanged))
    , m_labelWidth(labelWidth)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < DeliveryNoteSort::kLevels; ++i)
        buildLevel(i);
    refresh();
}

void DeliveryNoteSortSelector::buildLevel(int index)
{
    const Scale scale = Scale::of(this);
    auto *row = new QHBoxLayout;
    row->setSpacing(int(scale.sw(8)));
    auto *label = new QLabel(this);
    label->setFixedWidth(int(m_labelWidth.value_or(scale.sw(100))));
    auto *criterion = new ZavoDropdownButton(this);
    criterion->setObjectName(QStringLiteral("criterion%1").arg(index));
    auto *direction = new ZavoDropdownButton(this);
    direction->setObjectName(QStringLiteral("direction%1").arg(index));
    row->addWidget(label);
    row->addWidget(criterion, 2);
    row->addWidget(direction, 1);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    m_labels.append(label);
    m_criteria.append(criterion);
    m_directions.append(direction);

    connect(criterion, &ZavoDropdownButton::chosen, this, [this, index](const QVariant &value) {
        const std::optional<DeliveryNoteSortCriterion> chosen
            = value.toInt() < 0 ? std::nullopt
                                : std::optional(DeliveryNoteSortCriterion(value.toInt()));
        if (m_onChanged)
            m_onChanged(m_sort.withCriterion(index, chosen));
    });
    connect(direction, &ZavoDropdownButton::chosen, this, [this, index](const QVariant &value) {
        if (m_onChanged)
            m_onChanged(m_sort.withDirection(index, value.isValid() ? value.toBool() : true));
    });
}

void DeliveryNoteSortSelector::setSort(const DeliveryNoteSort &sort)
{
    m_sort = sort;
    refresh();
}

void DeliveryNoteSortSelector::refresh()
{
    for (int i = 0; i < DeliveryNoteSort::kLevels; ++i) {
        m_labels[i]->setText(tx("Level ", "Niveau ") + QString::number(i + 1));
        const auto used = m_sort.criteriaUsedBefore(i);
        QList<DropdownEntry> criteria{{-1, tx("None", "Aucun")}};
        for (const auto criterion : allDeliveryNoteSortCriteria())
            criteria.append({int(criterion), criterionLabel(criterion), !used.contains(criterion)});
        m_criteria[i]->setEntries(criteria);
        const auto &level = m_sort.level(i);
        m_criteria[i]->setValue(level ? int(level->criterion) : -1);
        m_directions[i]->setEntries(
            {{true, QStringLiteral("A → Z")}, {false, QStringLiteral("Z → A")}});
        m_directions[i]->setValue(level ? level->ascending : true);
        m_directions[i]->setEnabled(level.has_value());
    }
}

void DeliveryNoteSortSelector::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace zavo
