// The steps of the excise declaration page that talk to the server: save,
// recalculation, validation, the printed declaration, its history; and the
// question before leaving typed edits behind.
#include "components/record_sheet/leave_question.h"
#include "pages/drm/drm_detail_page.h"

#include "components/audit/audit_view.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "router/router.h"
#include "services/audit/audit_scopes.h"
#include "services/drm/drm_service.h"
#include "services/print/print_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QPointer>

namespace zavo {

namespace {

// Recalculating and validating cannot be taken back: no button answers Enter
// until the user has moved to one.
ConfirmOptions drmYesNo()
{
    ConfirmOptions options;
    options.cancelText = tx("Cancel", "Annuler");
    options.confirmText = tx("Yes", "Oui");
    return options;
}

} // namespace

// Dereferences m_declaration without a test, so the caller must have checked it, as save does. The
// period comes from the loaded declaration, not from m_year and m_month.
DRMUpdate DRMDetailPage::updateBody() const
{
    DRMUpdate body;
    body.month = m_declaration->periodMonth;
    body.year = m_declaration->periodYear;
    body.notes = m_notes->text();
    // Only the pending regularizations are sent, not every line of the declaration; with none
    // pending, the body carries just the period and the notes.
    for (const PendingRegularization &entry : m_pending)
        body.lines.append(entry.update);
    return body;
}

// Sends the typed notes and regularizations, then shows the declaration the server returns through
// loadDeclaration. If the change was not made, nothing is loaded and the typed edits stay on the
// page.
void DRMDetailPage::save()
{
    if (!m_declaration)
        return;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DRMDetailPage> self(this);
    DRMService::updateDRM(updateBody())
        .then(this, [self, ticket](const ZavoResponseDTO<DRMEntity> &envelope) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            if (self->changeMadeOnThisPeriod(envelope))
                self->loadDeclaration(*envelope.response);
        });
}

// Gives changeMadeOnRecord the test that tells this page's declaration from another. Year and
// month are both needed: on a page for month 5 of 2024, month 5 of 2023 fails the test just as
// month 6 of 2024 does.
bool DRMDetailPage::changeMadeOnThisPeriod(const ZavoResponseDTO<DRMEntity> &envelope)
{
    return changeMadeOnRecord(envelope, this, [this](const DRMEntity &declaration) {
        return declaration.periodYear == m_year && declaration.periodMonth == m_month;
    });
}

// Unlike save and validate, this needs no loaded declaration: the request names the period by
// m_year and m_month. It asks first, and the loading dialog appears only after a yes.
void DRMDetailPage::recalculate()
{
    const QString period = periodText();
    const QString question
        = uiIsFrench()
              ? QStringLiteral("Êtes vous sur de vouloir recalculer la DRM de la période %1 ?").arg(period)
              : QStringLiteral("Are you sure you want to recalculate the DRM for period \"%1\"?")
                    .arg(period);
    QPointer<DRMDetailPage> self(this);
    DialogHelper::confirm(this, question, tx("Warning", "Attention"), drmYesNo())
        .then(this, [self](std::optional<bool> answer) {
            // The answer is optional: comparing with true stops on "no" and also on a question
            // closed without an answer.
            if (!self || answer != true)
                return;
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self);
            DRMService::recalculateDRM(self->m_year, self->m_month)
                .then(self.data(), [self, ticket](const ZavoResponseDTO<DRMEntity> &envelope) {
                    DialogHelper::hideLoadingDialog(ticket);
                    if (!self)
                        return;
                    // The recalculated declaration is loaded the same way as a saved one, through
                    // the same period test.
                    if (self->changeMadeOnThisPeriod(envelope))
                        self->loadDeclaration(*envelope.response);
                });
        });
}

// Runs in three steps: the question, the request, then finishValidation with the server's verdict.
// The server answers with a bool rather than a declaration, so there is nothing to load into the
// page afterwards.
void DRMDetailPage::validate()
{
    if (!m_declaration)
        return;
    const QString period = periodText();
    const QString question
        = uiIsFrench()
              ? QStringLiteral("Validation DRM %1.\nUne DRM validée ne peut plus être modifiée.\n"
                               "Toute correction doit se faire via les champs \"regularisation / "
                               "regularisation taxable\" de la DRM du mois suivant.\n"
                               "Voulez-vous continuer ?")
                    .arg(period)
              : QStringLiteral("DRM Validation %1.\nA validated DRM cannot be modified.\nAny "
                               "correction must be made via the \"regularization / taxable "
                               "regularization\" fields of the DRM for the following month. Do you "
                               "want to continue?")
                    .arg(period);
    QPointer<DRMDetailPage> self(this);
    // The id is taken before the question opens, so the declaration validated is the one the user
    // was asked about, even if m_declaration changes while the question is open.
    const qint64 id = m_declaration->id;
    DialogHelper::confirm(this, question, tx("Warning", "Attention"), drmYesNo())
        .then(this, [self, id](std::optional<bool> answer) {
            if (!self || answer != true)
                return;
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self);
            DRMService::validateDRM(id).then(self.data(), [self, ticket](
                                                              const ZavoResponseDTO<bool> &envelope) {
                DialogHelper::hideLoadingDialog(ticket);
                if (!self)
                    return;
                // This tests whether there is an answer, not whether it is true: a false from the
                // server also enters the branch, and finishValidation reports it.
                if (const auto validated = changeAnswer(envelope, self.data()))
                    self->finishValidation(*validated);
            });
        });
}

// Only true is a validation: false keeps the page, with an error.
void DRMDetailPage::finishValidation(bool validated)
{
    // The period text is worked out first because both outcomes name it in their notification.
    const QString period = periodText();
    if (!validated) {
        DialogHelper::showNotification(
            this,
            tx("The DRM for the period %1 was not validated.",
               "La DRM de la période \"%1\" n'a pas été validée.")
                .arg(period),
            ToastKind::error);
        return;
    }
    DialogHelper::showNotification(
        this,
        tx("Success", "Succès"),
        ToastKind::success,
        uiIsFrench() ? QStringLiteral("La DRM de la periode \"%1\" à bien été validée.").arg(period)
                     : QStringLiteral("The DRM for the period %1 has been successfully validated.")
                           .arg(period));
    // Set before the pop, so that confirmLeave agrees at once. Otherwise edits still typed in the
    // page could raise the question about leaving, although a validated declaration can no longer
    // take them.
    m_leaving = true;
    if (Router *router = Router::of(this))
        router->pop();
}

// Sends only the declaration's id, so edits typed but not yet saved are not part of the request.
// The PDF is displayed only when the answer holds a file.
void DRMDetailPage::print()
{
    if (!m_declaration)
        return;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DRMDetailPage> self(this);
    PrintService::getDRMDeclaration(m_declaration->id)
        .then(this, [self, ticket](const ZavoResponseDTO<FileResponse> &envelope) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            if (const auto file = ApiHelpers::readResponse(envelope, self.data(), false, true).result())
                Utils::displayPdfView(self.data(), tx("DRM Managment", "Gestion DRM"), file->content,
                                      file->filename);
        });
}

void DRMDetailPage::showHistory()
{
    const AuditScope scope = AuditScopes::drm();
    // The history also opens before a declaration is loaded; the view then gets no record id, only
    // the tables and region of the DRM scope.
    auto *view = new AuditView(m_declaration ? std::optional<qint64>(m_declaration->id) : std::nullopt,
                               scope.tables, scope.region, scope.tableOrder, scope.search);
    view->setObjectName(QStringLiteral("drmAudit"));
    const Scale scale = Scale::of(this);
    view->setMinimumSize(QSize(int(scale.sw(700)), int(scale.sh(560))));
    auto *header = new ZavoDialogModalHeader(tx("DRM history", "Historique de la drm"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DialogHelper::customDialog(this, header, view);
}

// Answers true without asking when the page is already leaving or nothing was edited; otherwise
// the user's reply decides.
QFuture<bool> DRMDetailPage::confirmLeave()
{
    if (m_leaving || !hasUnsavedEdits())
        return QtFuture::makeReadyFuture(true);
    return askQuitWithoutSaving(this);
}

void DRMDetailPage::requestLeave()
{
    // Passes the address of m_leaving, the same flag that confirmLeave reads and finishValidation
    // sets, so the ways out of the page share one state.
    popWhenAllowed(this, [this] { return confirmLeave(); }, &m_leaving);
}

} // namespace zavo
