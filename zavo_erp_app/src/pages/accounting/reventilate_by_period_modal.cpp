/*
 * Asks for a period and passes it to the callback given at construction, then closes the dialog
 * when the callback's future finishes. Both dates start at the beginning of the client clock's
 * today and change only when a field commits an actual date, so the callback receives a value for
 * each.
 */
#include "pages/accounting/reventilate_by_period_modal.h"

#include "components/zavo_date_form_field.h"
#include "core/client_clock.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// A wrong entry keeps the date shown before.
ZavoDateFormField *periodDateField(const QString &label, const QDateTime &initial, QWidget *parent)
{
    auto *field = new ZavoDateFormField(parent);
    field->setLabel(label);
    field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    field->setClearOnInvalid(false);
    field->setInitialDate(initial);
    return field;
}

} // namespace

// m_end copies m_start, which relies on the header declaring m_start first: members are
// initialised in declaration order.
ReventilateByPeriodModal::ReventilateByPeriodModal(Confirm onConfirm, QWidget *parent)
    : QWidget(parent)
    , m_onConfirm(std::move(onConfirm))
    , m_start(ClientClock::today().startOfDay())
    , m_end(m_start)
{
    setObjectName(QStringLiteral("ReventilateByPeriodModal"));
    auto *column = new QVBoxLayout(this);
    auto *dates = new QHBoxLayout;
    m_startField = periodDateField(tx("Start date", "Date de début"), m_start, this);
    m_startField->setObjectName(QStringLiteral("reventilateStart"));
    m_endField = periodDateField(tx("End date", "Date de fin"), m_end, this);
    m_endField->setObjectName(QStringLiteral("reventilateEnd"));
    // A commit without a date is ignored, so the last good date stays the one sent.
    connect(m_startField, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &d) {
        if (d)
            m_start = *d;
    });
    connect(m_endField, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &d) {
        if (d)
            m_end = *d;
    });
    dates->addWidget(m_startField, 1);
    dates->addWidget(m_endField, 1);
    column->addLayout(dates);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    cancel->setObjectName(QStringLiteral("reventilateCancel"));
    connect(cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    m_confirm = new ZavoElevatedButton(QStringLiteral("Confirmation"), this);
    m_confirm->setObjectName(QStringLiteral("reventilateConfirm"));
    connect(m_confirm, &QAbstractButton::clicked, this, &ReventilateByPeriodModal::onConfirm);
    buttons->addWidget(cancel);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
}

void ReventilateByPeriodModal::onConfirm()
{
    // With an empty callback the button does nothing and the dialog stays open.
    if (!m_onConfirm)
        return;
    QPointer<ReventilateByPeriodModal> self(this);
    // The continuation takes no result, so telling the user of a failure is left to the callback.
    // The dialog may be closed while the work runs; the guarded pointer is then null and there is
    // nothing left to close.
    m_onConfirm(m_start, m_end).then(qApp, [self] {
        if (self)
            DialogHelper::close(self.data());
    });
}

} // namespace zavo

#include "moc_reventilate_by_period_modal.cpp"
