/*
 * Asks the server for a period, puts it in a question, and creates the declaration when the user
 * agrees. The stacked layout holds the loader as page 0 and the question as page 1, and the
 * dialog's future carries the created declaration back to the caller of open. m_period links the
 * two requests: loadNextPeriod sets it and create sends it.
 */
#include "pages/drm/drm_add_view.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "services/drm/drm_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

DrmAddView::DrmAddView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DrmAddView"));
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(520)));
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new ZavoLoader(this));
    auto *asking = new QWidget(this);
    auto *column = new QVBoxLayout(asking);
    m_question = new QLabel(asking);
    m_question->setObjectName(QStringLiteral("drmAddQuestion"));
    m_question->setWordWrap(true);
    column->addWidget(m_question);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), asking);
    m_cancel->setObjectName(QStringLiteral("drmAddCancel"));
    connect(m_cancel, &ZavoElevatedButton::clicked, this, [this] { DialogHelper::close(this); });
    m_yes = new ZavoElevatedButton(tx("Yes", "Oui"), asking);
    m_yes->setObjectName(QStringLiteral("drmAddYes"));
    connect(m_yes, &ZavoElevatedButton::clicked, this, &DrmAddView::create);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_yes);
    column->addLayout(buttons);
    m_stack->addWidget(asking);
    // The read starts from the event loop, after the constructor has returned, because its failure
    // closes the dialog around this view.
    QTimer::singleShot(0, this, &DrmAddView::loadNextPeriod);
}

QFuture<std::optional<DRMEntity>> DrmAddView::open(QWidget *context)
{
    auto *header = new ZavoDialogModalHeader(tx("Add", "Ajouter"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return DialogHelper::custom<DRMEntity>(context, header, new DrmAddView);
}

void DrmAddView::loadNextPeriod()
{
    QPointer<DrmAddView> self(this);
    DRMService::getNextPeriod().then(this, [self](const ZavoResponseDTO<ZavoDateTime> &envelope) {
        if (!self)
            return;
        const auto date = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        // Without a date there is nothing to ask, so the dialog closes and its caller gets none.
        if (!date) {
            DialogHelper::close(self);
            return;
        }
        // As written by the server: its year and month, whatever the zone.
        self->m_period = std::pair(date->year(), date->month());
        const QString period = drmPeriodText(self->m_period->first, self->m_period->second);
        self->m_question->setText(
            uiIsFrench()
                ? QStringLiteral("Voulez-vous créer la DRM pour la période \"%1\" ?").arg(period)
                : QStringLiteral("Do you want to create the DRM for the period \"%1\" ?").arg(period));
        self->m_stack->setCurrentIndex(1);
        // Focus moves only after page 1 is current, since a button on a hidden page cannot hold it
        // yet.
        self->m_yes->setFocus(Qt::OtherFocusReason);
    });
}

void DrmAddView::create()
{
    // The method is public, so it can be called while the loader still shows; without a period it
    // sends nothing.
    if (!m_period)
        return;
    DRMCreate body;
    body.year = m_period->first;
    body.month = m_period->second;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DrmAddView> self(this);
    DRMService::createDRM(body).then(this, [self, ticket](const ZavoResponseDTO<DRMEntity> &envelope) {
        // The loading dialog goes first, on a refusal as well as on success.
        DialogHelper::hideLoadingDialog(ticket);
        if (!self)
            return;
        // The response is dereferenced only once changeMade has returned true. Otherwise the view
        // stays open with m_period unchanged, and "Oui" sends the same month again.
        if (changeMade(envelope, self.data()))
            DialogHelper::closeWith(self.data(), *envelope.response);
    });
}

} // namespace zavo

#include "moc_drm_add_view.cpp"
