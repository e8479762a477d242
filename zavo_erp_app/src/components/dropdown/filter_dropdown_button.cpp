/*
 * Offers two periods and holds the chosen one in m_current, which outlives each rebuild of the
 * entries. The constructor, a language change and setInitialValue all go through getItems, which
 * keeps a listed choice and otherwise falls back to m_initial.
 */
#include "components/dropdown/filter_dropdown_button.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "l10n/tx.h"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>

namespace zavo {

FilterDropdownButton::FilterDropdownButton(int initialValue,
                                           std::function<void(std::optional<int>)> onChanged,
                                           QWidget *parent)
    : QWidget(parent)
    , m_initial(initialValue)
    , m_onChanged(std::move(onChanged))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new ZavoDropdownButton(this);
    m_button->setObjectName(QStringLiteral("periodFilter"));
    layout->addWidget(m_button);
    connect(m_button, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        // A choice without a value empties m_current and is reported as nullopt; the next getItems
        // then restores m_initial.
        m_current = value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt;
        if (m_onChanged)
            m_onChanged(m_current);
    });
    getItems();
}

void FilterDropdownButton::getItems()
{
    const QList<DropdownEntry> entries{{0, tx("By month", "Par mois")},
                                       {1, tx("By year", "Par an")}};
    // In the constructor m_current is still empty, so m_initial is taken. Later a choice of 1 is
    // found in the entries and kept, even if m_initial is 0.
    const bool carried
        = m_current && std::any_of(entries.begin(), entries.end(), [this](const DropdownEntry &e) {
              return e.value.toInt() == *m_current;
          });
    if (!carried)
        m_current = m_initial;
    m_button->setEntries(entries);
    m_button->setValue(*m_current);
}

void FilterDropdownButton::setInitialValue(int value)
{
    m_initial = value;
    getItems();
}

QString FilterDropdownButton::shownText() const
{
    return m_button->shownText();
}

void FilterDropdownButton::changeEvent(QEvent *event)
{
    // The labels were translated when the entries were built, so they must be built again.
    if (event->type() == QEvent::LanguageChange)
        getItems();
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_filter_dropdown_button.cpp"
