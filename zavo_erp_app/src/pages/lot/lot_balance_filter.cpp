#include "pages/lot/lot_balance_filter.h"

#include "components/zavo_date_form_field.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

LotBalanceFilterView::LotBalanceFilterView(LotBalanceFilter &filter, QWidget *parent)
    : QWidget(parent)
    , m_filter(filter)
{
    setObjectName(QStringLiteral("lotBalanceFilter"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tx("Period", "Période")));
    auto *row = new QHBoxLayout;
    m_start = new ZavoDateFormField;
    m_start->setObjectName(QStringLiteral("lotBalanceFrom"));
    m_start->setLabel(tx("From", "De"));
    m_start->setClearOnInvalid(true);
    m_end = new ZavoDateFormField;
    m_end->setObjectName(QStringLiteral("lotBalanceTo"));
    m_end->setLabel(tx("To", "À"));
    m_end->setClearOnInvalid(true);
    row->addWidget(m_start);
    row->addWidget(m_end);
    layout->addLayout(row);
    connect(m_start,
            &ZavoDateFormField::dateCommitted,
            this,
            &LotBalanceFilterView::onStartDateSelected);
    connect(m_end,
            &ZavoDateFormField::dateCommitted,
            this,
            &LotBalanceFilterView::onEndDateSelected);
    auto *ok = new ZavoElevatedButton(QStringLiteral("Ok"));
    ok->setObjectName(QStringLiteral("lotBalanceFilterOk"));
    ok->setBackgroundColor(QColor::fromRgba(0xFF22C55E));
    connect(ok, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    layout->addWidget(ok, 0, Qt::AlignRight);
    showDates();
}

void LotBalanceFilterView::onStartDateSelected(const std::optional<QDateTime> &date)
{
    m_filter.start = date;
    if (m_filter.start && m_filter.end && *m_filter.start > *m_filter.end)
        m_filter.end = m_filter.start;
    showDates();
}

void LotBalanceFilterView::onEndDateSelected(const std::optional<QDateTime> &date)
{
    m_filter.end = date;
    if (m_filter.start && m_filter.end && *m_filter.end < *m_filter.start)
        m_filter.start = m_filter.end;
    showDates();
}

void LotBalanceFilterView::showDates()
{
    if (m_start->date() != m_filter.start)
        m_start->setValue(m_filter.start);
    if (m_end->date() != m_filter.end)
        m_end->setValue(m_filter.end);
}

} // namespace zavo

#include "moc_lot_balance_filter.cpp"
