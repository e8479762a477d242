/*
 * Builds a fixed-width form and sends what it holds as one creation request. Only the notes are
 * read from their widget at submit time: the drop-downs and check boxes write their choice into
 * members through callbacks, and createIntrastat copies those members into the request. The
 * members therefore have to start with the values the widgets show. The reply either closes the
 * dialog with the new declaration or leaves the form as it stands.
 */
#include "pages/intrastat/intrastat_add_view.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/intrastat/intrastat_texts.h"
#include "services/intrastat/intrastat_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The value behind each label is the plain int that the month callback reads back with toInt,
// while the label is padded to two digits: 3 is shown as "03".
QList<DropdownEntry> monthEntries()
{
    QList<DropdownEntry> entries;
    for (int month = 1; month <= 12; ++month)
        entries.append({month, QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'))});
    return entries;
}

// Three entries centred on the given year: 2025 gives 2024, 2025 and 2026.
QList<DropdownEntry> yearEntries(int year)
{
    return {{year - 1, QString::number(year - 1)}, {year, QString::number(year)}, {year + 1, QString::number(year + 1)}};
}

} // namespace

QDate IntrastatAddView::previousMonth(const QDate &today)
{
    // Going through day 1 keeps the day out of the month arithmetic, and addMonths carries the
    // year: 15 January 2025 becomes 1 January 2025, then 1 December 2024.
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

IntrastatAddView::IntrastatAddView(const QDate &today, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IntrastatAddView"));
    setFixedWidth(500);
    // Year and month come from the same date, and are set before the fields are made because the
    // fields take them as their first values.
    const QDate start = previousMonth(today);
    m_year = start.year();
    m_month = start.month();
    auto *column = new QVBoxLayout(this);

    auto *period = new QHBoxLayout;
    m_monthField = new ZavoDropdownButtonFormField(tx("Month", "Mois"), monthEntries(), m_month,
                                                   [this](const QVariant &value) {
                                                       // An invalid value leaves the last month in place.
                                                       if (value.isValid())
                                                           m_month = value.toInt();
                                                   },
                                                   this);
    m_yearField = new ZavoDropdownButtonFormField(tx("Year", "Année"), yearEntries(m_year), m_year,
                                                  [this](const QVariant &value) {
                                                      if (!value.isValid())
                                                          return;
                                                      m_year = value.toInt();
                                                      // The entries are replaced from the event loop, once
                                                      // this callback has returned, rather than while the
                                                      // drop-down is still reporting its choice. With the
                                                      // view as context, the call is dropped if the view
                                                      // goes first.
                                                      QTimer::singleShot(0, this, &IntrastatAddView::refreshYears);
                                                  },
                                                  this);
    m_flowField = new ZavoDropdownButtonFormField(
        tx("Flow", "Flux"),
        {{QString::fromLatin1(kIntrastatDispatch), intrastatFlowLabel(QString::fromLatin1(kIntrastatDispatch))},
         {QString::fromLatin1(kIntrastatIntroduction), intrastatFlowLabel(QString::fromLatin1(kIntrastatIntroduction))}},
        m_flow,
        [this](const QVariant &value) {
            if (!value.toString().isEmpty())
                m_flow = value.toString();
        },
        this);
    m_monthField->setObjectName(QStringLiteral("intrastatAddMonth"));
    m_yearField->setObjectName(QStringLiteral("intrastatAddYear"));
    m_flowField->setObjectName(QStringLiteral("intrastatAddFlow"));
    period->addWidget(m_monthField, 1);
    period->addWidget(m_yearField, 1);
    period->addWidget(m_flowField, 2);
    column->addLayout(period);

    // One row each: side by side, the form's width would cut their titles.
    auto *boxes = new QVBoxLayout;
    auto *confirmed = new ZavoCheckbox(tx("Include confirmed orders", "Inclure les commandes confirmées"), true, this);
    auto *invoiced = new ZavoCheckbox(tx("Include invoiced orders", "Inclure les commandes facturées"), true, this);
    // toggled reports changes only, so the boxes' initial true has to match the true that
    // m_includeConfirmed and m_includeInvoiced start with.
    connect(confirmed, &ZavoCheckbox::toggled, this, [this](bool on) { m_includeConfirmed = on; });
    connect(invoiced, &ZavoCheckbox::toggled, this, [this](bool on) { m_includeInvoiced = on; });
    boxes->addWidget(confirmed);
    boxes->addWidget(invoiced);
    column->addLayout(boxes);

    m_notes = new ZavoTextForm(tx("Notes", "Remarque(s)"), this);
    m_notes->setObjectName(QStringLiteral("intrastatAddNotes"));
    column->addWidget(m_notes);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    cancel->setObjectName(QStringLiteral("intrastatAddCancel"));
    cancel->setBackgroundColor(QColor(Qt::white));
    cancel->setForegroundColor(QColor(0xFF1F2937));
    connect(cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    m_add = new ZavoElevatedButton(tx("Add", "Ajouter"), this);
    m_add->setObjectName(QStringLiteral("intrastatAddSubmit"));
    connect(m_add, &QAbstractButton::clicked, this, &IntrastatAddView::createIntrastat);
    // The last field: Enter presses the form's default, "Ajouter".
    connect(m_notes, &ZavoTextForm::enterPressed, m_add, &QAbstractButton::click);
    buttons->addWidget(cancel);
    buttons->addWidget(m_add);
    column->addLayout(buttons);
}

// The year entries follow the chosen year, one on each side.
void IntrastatAddView::refreshYears()
{
    // Entries go in before the value so that the value is among them: after choosing 2026 from
    // 2024 to 2026, the list becomes 2025 to 2027 with 2026 selected.
    m_yearField->button()->setEntries(yearEntries(m_year));
    m_yearField->button()->setValue(m_year);
}

void IntrastatAddView::createIntrastat()
{
    const LoadingTicket loading = DialogHelper::showLoadingDialog(this);
    IntrastatCreate create;
    create.year = m_year;
    create.month = m_month;
    create.flow = m_flow;
    create.includeConfirmed = m_includeConfirmed;
    create.includeInvoiced = m_includeInvoiced;
    create.notes = m_notes->text();
    QPointer<IntrastatAddView> self(this);
    IntrastatService::createIntrastat(create).then(this, [self, loading](const ZavoResponseDTO<IntrastatEntity> &reply) {
        DialogHelper::hideLoadingDialog(loading);
        if (!self)
            return;
        // The response is dereferenced only after changeMade has accepted the reply; otherwise
        // nothing is closed and the members keep the choices for another try.
        if (changeMade(reply, self.data()))
            DialogHelper::closeWith(self.data(), *reply.response);
    });
}

} // namespace zavo
