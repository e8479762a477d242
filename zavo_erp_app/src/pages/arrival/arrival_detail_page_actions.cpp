// The arrival editor's document actions: the "Actions" menu and what each
// entry does (status changes, removing the invoice, duplication, history and
// mail). Each request runs under the loading overlay, released on every road.
#include "pages/arrival/arrival_detail_page.h"

#include "components/mail/mail_view.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/arrival/arrival_requests.h"
#include "models/mail/mail_view_parameters.h"
#include "pages/arrival/arrival_detail_view/arrival_general_view.h"
#include "pages/document_editor/document_actions.h"
#include "services/arrival/arrival_service.h"
#include "services/audit/audit_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <memory>

namespace zavo {

namespace arrival_actions_detail {

bool editorRuns(ArrivalDocumentAction action)
{
    using A = ArrivalDocumentAction;
    switch (action) {
    // Its dialog belongs to the credit note page.
    case A::creditNote: return false;
    default: return true;
    }
}

} // namespace arrival_actions_detail

QList<ArrivalDocumentAction> ArrivalDetailPage::availableActions() const
{
    if (!m_notifier.object())
        return {};
    QList<ArrivalDocumentAction> offered;
    for (const ArrivalDocumentAction action :
         ArrivalDocumentActions::available(*m_notifier.object(),
                                           UserRights::mayDelete(UserRights::kArrival)))
        if (arrival_actions_detail::editorRuns(action))
            offered << action;
    return offered;
}

void ArrivalDetailPage::showActions()
{
    QList<ActionItem> items;
    for (const ArrivalDocumentAction action : availableActions()) {
        ActionItem item;
        item.title = ArrivalDocumentActions::title(action);
        item.description = ArrivalDocumentActions::description(action);
        item.danger = ArrivalDocumentActions::isDanger(action);
        item.action = [this, action] { runAction(action); };
        items.append(item);
    }
    DocumentActions::showMenu(m_actions, items, QStringLiteral("arrivalDetailActionMenu"));
}

void ArrivalDetailPage::runAction(ArrivalDocumentAction action)
{
    using A = ArrivalDocumentAction;
    if (const std::optional<QString> status = ArrivalDocumentActions::printedStatus(action)) {
        printPdf(*status);
        return;
    }
    switch (action) {
    case A::deInvoice: deInvoiceArrival(); break;
    case A::devalidate: devalidateArrival(); break;
    case A::confirm: confirmArrival(); break;
    case A::quoteToOrder: transformQuoteToArrivalOrder(); break;
    case A::validate: validateArrival(); break;
    case A::mail: sendMail(); break;
    case A::duplicate: duplicateArrival(); break;
    case A::history: showArrivalAudit(); break;
    case A::deposits: manageHeaderDeposits(); break;
    case A::costs: manageHeaderCosts(); break;
    default: break;
    }
}

// ---- status changes --------------------------------------------------------

namespace {

QFuture<void> arrivalMoveDone(QFuture<std::optional<ZavoResponseDTO<bool>>> move)
{
    return move.then([](const std::optional<ZavoResponseDTO<bool>> &) {});
}

} // namespace

QFuture<void> ArrivalDetailPage::confirmArrival()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    const qint64 id = m_headerId;
    QPointer<ArrivalDetailPage> self(this);
    DocumentActions::StatusMove move;
    move.request = [id] { return ArrivalService::confirmArrival(id); };
    move.reload = [self] { return self ? self->reloadArrival() : QtFuture::makeReadyFuture(); };
    move.reloadAfterFailure = true;
    move.silent = true;
    move.success = DocumentActions::Message{tx("The order has been successfully confirmed.",
                                               "La commande à été confirmée avec succès."),
                                            QStringLiteral("Confirmation")};
    move.afterDone = [self] {
        QTimer::singleShot(0, self.data(), [self] {
            if (self)
                self->setFocus(Qt::OtherFocusReason);
        });
    };
    return DocumentActions::run(this, move).then(this, [this](const std::optional<ZavoResponseDTO<bool>> &reply) {
        // A refusal is told once the document shows what the server kept.
        if (reply && reply->error) {
            const QString cause = reply->error->error ? reply->error->error->errorDescription
                                                      : QString();
            DialogHelper::warning(this,
                                  cause.isEmpty() ? tx("Error", "Erreur") : cause,
                                  QStringLiteral("Confirmation"));
        }
    });
}

QFuture<void> ArrivalDetailPage::validateArrival()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    const qint64 id = m_headerId;
    QPointer<ArrivalDetailPage> self(this);
    DocumentActions::StatusMove move;
    move.request = [id] { return ArrivalService::validateArrival(id); };
    move.reload = [self] { return self ? self->reloadArrival() : QtFuture::makeReadyFuture(); };
    move.reloadAfterFailure = true;
    return arrivalMoveDone(DocumentActions::run(this, move));
}

QFuture<void> ArrivalDetailPage::devalidateArrival()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    const qint64 id = m_headerId;
    QPointer<ArrivalDetailPage> self(this);
    DocumentActions::StatusMove move;
    move.question = DocumentActions::Message{
        tx("The order will go back to the confirmed status and become editable again. Do you want "
           "to continue?",
           "La commande repassera au statut confirmé et redeviendra modifiable. Voulez-vous "
           "continuer ?"),
        tx("Devalidate the order?", "Dévalider la commande ?")};
    move.request = [id] { return ArrivalService::devalidateArrival(id); };
    move.reload = [self] { return self ? self->reloadArrival() : QtFuture::makeReadyFuture(); };
    move.success = DocumentActions::Message{tx("The order has been successfully devalidated.",
                                               "La commande a été dévalidée avec succès."),
                                            tx("Devalidate the order", "Dévalider la commande")};
    return arrivalMoveDone(DocumentActions::run(this, move));
}

QFuture<void> ArrivalDetailPage::deInvoiceArrival()
{
    if (!m_notifier.object() || !m_notifier.object()->invoiceId)
        return QtFuture::makeReadyFuture();
    const qint64 invoiceId = *m_notifier.object()->invoiceId;
    QPointer<ArrivalDetailPage> self(this);
    DocumentActions::StatusMove move;
    move.question = DocumentActions::Message{
        tx("This will permanently delete the invoice linked to this order. Do you want to continue?",
           "Cette action supprimera définitivement la facture liée à cette commande. Voulez-vous "
           "continuer ?"),
        tx("Uninvoice the order?", "Défacturer la commande ?")};
    move.request = [invoiceId] { return ArrivalService::deInvoiceArrival(invoiceId); };
    move.reload = [self] { return self ? self->reloadArrival() : QtFuture::makeReadyFuture(); };
    // The header fields open again for editing.
    move.afterDone = [self] {
        if (self && self->m_general)
            self->m_general->refreshLock();
    };
    move.success = DocumentActions::Message{tx("The order has been successfully uninvoiced.",
                                               "La commande a été défacturée avec succès."),
                                            tx("Billing", "Facturation")};
    return arrivalMoveDone(DocumentActions::run(this, move));
}

QFuture<void> ArrivalDetailPage::transformQuoteToArrivalOrder()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ArrivalDetailPage> self(this);
    ArrivalService::transformQuoteToArrivalOrder(m_headerId)
        .then([self, ticket, promise](const ZavoResponseDTO<ArrivalHeader> &envelope) {
            if (!self || !ApiHelpers::readResponse(envelope, self.data(), false, true).result()) {
                DialogHelper::hideLoadingDialog(ticket);
                promise->finish();
                return;
            }
            // The document keeps its id: it is read again as the route named it.
            self->reloadArrival().then([self, ticket, promise] {
                DialogHelper::hideLoadingDialog(ticket);
                if (self)
                    DialogHelper::success(self.data(),
                                          tx("The quote has been successfully converted into an order.",
                                             "Le devis a été transformé en commande avec succès."),
                                          tx("Order", "Commande"));
                promise->finish();
            });
        });
    return promise->future();
}

// ---- duplicate, history and mail -------------------------------------------

QFuture<void> ArrivalDetailPage::duplicateArrival()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    const ArrivalHeader header = *m_notifier.object();
    QPointer<ArrivalDetailPage> self(this);
    return DocumentActions::chooseDate(this, tx("Duplicate", "Dupliquer"), tx("Delivery date", "Date livraison"))
        .then(this,
              [self, header](std::optional<QDateTime> date) -> QFuture<void> {
                  if (!self || !date)
                      return QtFuture::makeReadyFuture();
                  ArrivalDuplicateParameters parameters;
                  parameters.headerId = header.id;
                  parameters.supplierId = header.supplierId;
                  parameters.deliveryDate = ZavoDateTime::fromQDateTime(*date);
                  const LoadingTicket ticket = DialogHelper::showLoadingDialog(self.data());
                  return ArrivalService::duplicateArrival(parameters)
                      .then([self, ticket](const ZavoResponseDTO<ArrivalHeader> &envelope) {
                          const auto copy = self ? ApiHelpers::readResponse(envelope, self.data(), false, true)
                                                       .result()
                                                 : std::nullopt;
                          DialogHelper::hideLoadingDialog(ticket);
                          // The editor stays on the current document.
                          if (self && copy)
                              DialogHelper::success(self.data(),
                                                    QStringLiteral("Commande ") + copy->header
                                                        + QStringLiteral(" dupliquée avec succès."),
                                                    tx("Duplicate", "Dupliquer"));
                      });
              })
        .unwrap();
}

QFuture<void> ArrivalDetailPage::showArrivalAudit()
{
    return DocumentActions::showHistory(this,
                                        m_headerId,
                                        QStringLiteral("arrival"),
                                        ArrivalDocumentActions::auditTableOrder(),
                                        &AuditService::searchArrivalAudits,
                                        QStringLiteral("arrivalAuditView"));
}

QFuture<void> ArrivalDetailPage::sendMail()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    const std::optional<MailViewParameters> parameters
        = ArrivalDocumentActions::mailDocument(*m_notifier.object());
    if (!parameters)
        return QtFuture::makeReadyFuture();
    return MailView::display(this, std::nullopt, parameters);
}

} // namespace zavo
