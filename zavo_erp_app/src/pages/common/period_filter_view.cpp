/*
 * Edits a caller's start and end dates in place through two date fields. The view holds references
 * to both, so a committed date goes straight into the caller's values and "Ok" only closes the
 * dialog. Each commit handler stores its date, pulls the other bound along if the order broke,
 * then has showDates bring the fields back in line.
 */
#include "pages/common/period_filter_view.h"

#include "components/zavo_date_form_field.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

// `start` and `end` must outlive the view, which keeps references to them and writes through them.
PeriodFilterView::PeriodFilterView(std::optional<QDateTime> &start,
                                   std::optional<QDateTime> &end,
                                   QString titleEnglish,
                                   QString titleFrench,
                                   const QString &objectPrefix,
                                   QWidget *parent)
    : QWidget(parent)
    , m_startDate(start)
    , m_endDate(end)
    , m_titleEnglish(std::move(titleEnglish))
    , m_titleFrench(std::move(titleFrench))
{
    setObjectName(objectPrefix);
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel;
    layout->addWidget(m_title);
    auto *row = new QHBoxLayout;
    m_start = new ZavoDateFormField;
    m_start->setObjectName(objectPrefix + QStringLiteral("From"));
    m_start->setClearOnInvalid(true);
    m_end = new ZavoDateFormField;
    m_end->setObjectName(objectPrefix + QStringLiteral("To"));
    m_end->setClearOnInvalid(true);
    row->addWidget(m_start, 1);
    row->addWidget(m_end, 1);
    layout->addLayout(row);
    connect(m_start,
            &ZavoDateFormField::dateCommitted,
            this,
            &PeriodFilterView::onStartDateSelected);
    connect(m_end, &ZavoDateFormField::dateCommitted, this, &PeriodFilterView::onEndDateSelected);
    m_ok = new ZavoElevatedButton(QStringLiteral("Ok"));
    m_ok->setObjectName(objectPrefix + QStringLiteral("Ok"));
    m_ok->setBackgroundColor(QColor::fromRgba(0xFF22C55E));
    connect(m_ok, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    layout->addStretch(1);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    // Needs the title and both date fields to exist, since it sets their texts through the
    // members.
    retranslate();
    showDates();
}

// With 10 to 20 May held, choosing 25 May as the start makes the period 25 to 25 May. A cleared
// date is stored as none and skips the comparison, so the other bound stays.
void PeriodFilterView::onStartDateSelected(const std::optional<QDateTime> &date)
{
    m_startDate = date;
    if (m_startDate && m_endDate && *m_startDate > *m_endDate)
        m_endDate = m_startDate;
    showDates();
}

void PeriodFilterView::onEndDateSelected(const std::optional<QDateTime> &date)
{
    m_endDate = date;
    if (m_startDate && m_endDate && *m_endDate < *m_startDate)
        m_startDate = m_endDate;
    showDates();
}

// Writes only a field whose date differs from the stored one; a field that already agrees is left
// untouched.
void PeriodFilterView::showDates()
{
    if (m_start->date() != m_startDate)
        m_start->setValue(m_startDate);
    if (m_end->date() != m_endDate)
        m_end->setValue(m_endDate);
}

void PeriodFilterView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PeriodFilterView::retranslate()
{
    m_title->setText(tx(m_titleEnglish, m_titleFrench));
    m_start->setLabel(tx("From", "De"));
    m_end->setLabel(tx("To", "À"));
}

} // namespace zavo

#include "moc_period_filter_view.cpp"
