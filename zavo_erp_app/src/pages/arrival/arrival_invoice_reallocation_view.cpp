/*
 * Asks for a period, has the server re-allocate the supplier invoices dated within it, and ends
 * the dialog with the number it reports. Each date change lands in m_from or m_to and passes
 * through refresh(), which keeps the confirm button in step with canConfirm(). While a request
 * runs, m_running blocks a second confirmation and the cancel button; a failed reply clears it so
 * that the user can try again.
 */
#include "pages/arrival/arrival_invoice_reallocation_view.h"

#include "components/zavo_date_picker.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/json/zavo_date_time.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

ArrivalInvoiceReallocationView::ArrivalInvoiceReallocationView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("arrivalInvoiceReallocation"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(tx("Invoices dated between", "Factures datées entre"), this));
    auto *dates = new QHBoxLayout;
    m_fromField = new ZavoDatePicker(this);
    m_fromField->setObjectName(QStringLiteral("reallocationFrom"));
    m_toField = new ZavoDatePicker(this);
    m_toField->setObjectName(QStringLiteral("reallocationTo"));
    // A commit may carry no date; storing that empty value makes canConfirm() false again, so the
    // button goes grey. The other field works the same way.
    connect(m_fromField, &ZavoDatePicker::dateCommitted, this, [this](const std::optional<QDateTime> &d) {
        m_from = d;
        refresh();
    });
    connect(m_toField, &ZavoDatePicker::dateCommitted, this, [this](const std::optional<QDateTime> &d) {
        m_to = d;
        refresh();
    });
    dates->addWidget(m_fromField, 1);
    dates->addWidget(new QLabel(tx("and", "et"), this));
    dates->addWidget(m_toField, 1);
    column->addLayout(dates);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    cancel->setObjectName(QStringLiteral("reallocationCancel"));
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        // Cancel does nothing during a request, so this button cannot close the dialog before the
        // reply is in.
        if (!m_running)
            DialogHelper::close(this);
    });
    m_confirm = new ZavoElevatedButton(tx("Re-allocate", "Réaffecter"), this);
    m_confirm->setObjectName(QStringLiteral("reallocationConfirm"));
    connect(m_confirm, &QAbstractButton::clicked, this, &ArrivalInvoiceReallocationView::confirm);
    buttons->addWidget(cancel);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    // With no dates set yet, this starts the dialog with its confirm button disabled.
    refresh();
}

QFuture<std::optional<qint64>> ArrivalInvoiceReallocationView::show(QWidget *context)
{
    return DialogHelper::custom<qint64>(context,
                                        new ZavoDialogModalHeader(tx("Re-allocate by period",
                                                                     "Réaffecter par période")),
                                        new ArrivalInvoiceReallocationView());
}

// Sets the members as well as the fields, so the period holds whether or not setValue emits
// dateCommitted.
void ArrivalInvoiceReallocationView::setPeriod(const std::optional<QDateTime> &from,
                                               const std::optional<QDateTime> &to)
{
    m_from = from;
    m_to = to;
    m_fromField->setValue(from);
    m_toField->setValue(to);
    refresh();
}

bool ArrivalInvoiceReallocationView::canConfirm() const
{
    // Both dates must be present before they are dereferenced. Only the calendar day counts: 5
    // March 15:00 to 5 March 09:00 is accepted as a one-day period, 6 March to 5 March is not.
    return m_from && m_to && m_from->date() <= m_to->date() && !m_running;
}

void ArrivalInvoiceReallocationView::refresh()
{
    m_confirm->setEnabled(canConfirm());
}

void ArrivalInvoiceReallocationView::confirm()
{
    // Also guarantees that both optionals hold a value when the request is built from them below.
    if (!canConfirm())
        return;
    m_running = true;
    refresh();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this,
                                                                 tx("Re-allocating invoices...",
                                                                    "Réaffectation des factures..."));
    const ArrivalReventilateByPeriodRequest request{ZavoDateTime::fromQDateTime(*m_from),
                                                    ZavoDateTime::fromQDateTime(*m_to)};
    QPointer<ArrivalInvoiceReallocationView> self(this);
    ArrivalService::reventilateArrivalInvoiceByPeriod(request).then(
        this, [self, ticket](const ZavoResponseDTO<qint64> &reply) {
            // Closing the loading dialog takes only the ticket, so it can come before the check
            // that the view still exists.
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            self->m_running = false;
            // No count means the change was not made or the reply had no content; the dialog then
            // stays open with its dates. A count of 0 is still a result and closes it.
            const auto count = changeMade(reply, self.data(), true) ? reply.response : std::nullopt;
            if (!count) {
                self->refresh();
                return;
            }
            DialogHelper::showNotification(self.data(),
                                           tx("Operation successful", "Opération réussie"),
                                           ToastKind::success,
                                           tx("%1 invoice(s) re-allocated.", "%1 facture(s) réaffectée(s).")
                                               .arg(*count));
            // Comes last, after the notification has used the view; the count completes the future
            // returned by show().
            DialogHelper::closeWith(self.data(), *count);
        });
}

} // namespace zavo

#include "moc_arrival_invoice_reallocation_view.cpp"
