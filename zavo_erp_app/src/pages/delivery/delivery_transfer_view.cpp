/*
 * Collects a target round and a date for a delivery transfer and hands both to the caller's
 * callback when Transfer is pressed. The constructor builds the widgets and ends with refresh();
 * chooseRound() and chooseDate() store a new choice and call it again. The date text, the weekday
 * warning and the state of the Transfer button are thus derived in one place from m_round and
 * m_date. No round is chosen at the start, so Transfer stays disabled until one is.
 */
#include "pages/delivery/delivery_transfer_view.h"

#include "components/calendar_overlay.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "core/client_clock.h"
#include "extensions/zavo_datetime_extension.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/delivery/delivery_today_parts.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

DeliveryTransferView::DeliveryTransferView(QList<DeliveryRound> rounds,
                                           const QDate &date,
                                           const std::optional<QString> &customer,
                                           Submit submit,
                                           QWidget *parent)
    : QWidget(parent)
    , m_roundList(std::move(rounds))
    , m_date(date)
    , m_submit(std::move(submit))
{
    setObjectName(QStringLiteral("DeliveryTransferView"));
    setMinimumWidth(440);
    auto *column = new QVBoxLayout(this);
    if (customer && !customer->isEmpty()) {
        // The label renders rich text, so the name is escaped: a client called "A <B>" would
        // otherwise have "<B>" read as markup.
        auto *line = new QLabel(QStringLiteral("Client: <b>%1</b>").arg(customer->toHtmlEscaped()));
        line->setObjectName(QStringLiteral("transferCustomer"));
        line->setTextFormat(Qt::RichText);
        column->addWidget(line);
    }
    QList<DropdownEntry> entries;
    // Each entry's value is the round's index in m_roundList, which chooseRound() uses to find it
    // again. The list must therefore keep its order; two rounds with the same name stay distinct.
    // The loop reads the member because the parameter has been moved from.
    for (int i = 0; i < m_roundList.size(); ++i)
        entries.append(DropdownEntry{i, m_roundList[i].name});
    auto *field = new ZavoDropdownButtonFormField(tx("Delivery round", "Tournée"),
                                                  entries,
                                                  QVariant(),
                                                  [this](const QVariant &value) { chooseRound(value.toInt()); });
    m_rounds = field->button();
    m_rounds->setObjectName(QStringLiteral("transferRound"));
    column->addWidget(field);
    m_dateButton = new QPushButton;
    m_dateButton->setObjectName(QStringLiteral("transferDate"));
    followTheme(m_dateButton, [this] {
        m_dateButton->setIcon(zavoCalendarIcon(ZavoTheme::current().onPrimary));
    });
    connect(m_dateButton, &QPushButton::clicked, this, &DeliveryTransferView::openCalendar);
    column->addWidget(m_dateButton);
    m_warningRow = new QWidget;
    auto *warningLine = new QHBoxLayout(m_warningRow);
    warningLine->setContentsMargins(0, 0, 0, 0);
    warningLine->addWidget(new KitIconWidget(KitIcon::warning, QColor::fromRgba(delivery_today::kInProgress), 20));
    m_warning = new QLabel;
    m_warning->setObjectName(QStringLiteral("transferWeekdayWarning"));
    m_warning->setWordWrap(true);
    warningLine->addWidget(m_warning, 1);
    column->addWidget(m_warningRow);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(tx("Cancel", "Annuler"));
    m_cancel->setObjectName(QStringLiteral("transferCancel"));
    connect(m_cancel, &QPushButton::clicked, this, [this] { DialogHelper::close(this); });
    m_transfer = new QPushButton(tx("Transfer", "Transférer"));
    m_transfer->setObjectName(QStringLiteral("transferSubmit"));
    connect(m_transfer, &QPushButton::clicked, this, [this] {
        if (!m_round)
            return;
        // Round, date and callback are copied to locals because closing the dialog may destroy
        // this view. After the close, no member may be touched.
        const DeliveryRound round = *m_round;
        const QDate date = m_date;
        Submit submit = m_submit;
        // The dialog closes first; the transfer then runs on its own.
        DialogHelper::close(this);
        if (submit)
            submit(round, date);
    });
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_transfer);
    column->addLayout(buttons);
    // Must come last: refresh() uses the date button, the warning row and the Transfer button
    // without null checks.
    refresh();
}

void DeliveryTransferView::chooseRound(int index)
{
    if (index < 0 || index >= m_roundList.size())
        return;
    m_round = m_roundList[index];
    // Brings the field in line when the round is chosen from code. When the choice came from the
    // field the values already match, so it is not set again.
    if (m_rounds->value() != index)
        m_rounds->setValue(index);
    refresh();
}

void DeliveryTransferView::chooseDate(const QDate &date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    refresh();
}

void DeliveryTransferView::openCalendar()
{
    const QDate first(2020, 1, 1);
    // Offers dates up to 30 days after the client's today: on 10 March the last one is 9 April.
    // chooseDate() itself does not check this range.
    const QDate last = ClientClock::now().addDays(30).date();
    auto *overlay = new ZavoCalendarOverlay(m_dateButton, m_date, first, last, {});
    connect(overlay, &ZavoCalendarOverlay::chosen, this, &DeliveryTransferView::chooseDate);
}

void DeliveryTransferView::refresh()
{
    m_dateButton->setText(ZavoDatetimeExtension::toStringFormatted(m_date, QStringLiteral("dd/MM/yyyy")));
    // Without a round there is nothing to compare with the date, so no warning shows; the test
    // also guards the dereference here and in the warning text.
    const bool offDay = m_round && !delivery_today::roundDeliversOnDate(*m_round, m_date);
    m_warningRow->setVisible(offDay);
    m_warning->setText(offDay ? delivery_today::weekdayWarningText(m_round->name, m_date) : QString());
    m_transfer->setEnabled(m_round.has_value());
}

} // namespace zavo
