// The arrival editor's document actions: the "Actions" menu and what each
// entry does (status changes, removing the invoice, duplication, history and
// mail). Each request runs under the loading overlay, released on every road.
#include "pages/arrival/arrival_detail_page.h"

#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/arrival/arrival_requests.h"
#include "models/mail/mail_view_parameters.h"
#include "models/zavo_dto/refusal_text.h"
#include "pages/arrival/arrival_detail_view/arrival_general_view.h"
#include "pages/document_editor/document_action_replies.h"
#include "pages/document_editor/document_actions.h"
#include "services/arrival/arrival_service.h"
#include "pages/arrival/arrival_new_credit_note_view.h"
#include "services/audit/audit_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPointer>

namespace zavo {

// Empty until a document is loaded, so the menu then has no entries. The right to delete is looked
// up on each call and not kept in the page.
QList<ArrivalDocumentAction> ArrivalDetailPage::availableActions() const
{
    if (!m_notifier.object())
        return {};
    return ArrivalDocumentActions::available(*m_notifier.object(),
                                             UserRights::mayDelete(UserRights::kArrival));
}

// The entries are rebuilt at each opening, so they follow the document's present status.
void ArrivalDetailPage::showActions()
{
    QList<ActionItem> items;
    for (const ArrivalDocumentAction action : availableActions()) {
        ActionItem item;
        item.title = ArrivalDocumentActions::title(action);
        item.description = ArrivalDocumentActions::description(action);
        item.danger = ArrivalDocumentActions::isDanger(action);
        // The action is captured by value because the loop variable is gone by the time the entry
        // is chosen. runMenuEntry() is also told whether the action re-reads the document, before
        // it gets the work to run.
        item.action = [this, action] {
            runMenuEntry(ArrivalDocumentActions::rereadsDocument(action), [this, action] { runAction(action); });
        };
        items.append(item);
    }
    DocumentActions::showMenu(m_actions, items, QStringLiteral("arrivalDetailActionMenu"));
}

// Starts the action and returns without waiting: the futures are dropped here, so each method has
// to report its own outcome to the user.
void ArrivalDetailPage::runAction(ArrivalDocumentAction action)
{
    using A = ArrivalDocumentAction;
    // Entries that print are settled first, by the status they carry, and do not reach the switch.
    // One print call thus serves them all.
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
    // Needs a loaded document, as the id is read from it without a test; availableActions() offers
    // no entry without one.
    case A::creditNote: ArrivalNewCreditNoteView::showFromDocument(this, m_notifier.object()->id); break;
    default: break;
    }
}

// ---- status changes --------------------------------------------------------

namespace {

// Turns a move's reply into a plain completion for the methods that add nothing to it. The future
// still finishes only after the move has.
QFuture<void> arrivalMoveDone(QFuture<std::optional<ZavoResponseDTO<bool>>> move)
{
    return move.then([](const std::optional<ZavoResponseDTO<bool>> &) {});
}

} // namespace

// Sends the request with no question first, re-reads the document whether or not the server
// accepts, and tells a refusal itself in the continuation instead of passing through
// arrivalMoveDone().
QFuture<void> ArrivalDetailPage::confirmArrival()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    // The id is copied so that the request does not have to reach back into the page.
    const qint64 id = m_headerId;
    DocumentActions::StatusMove move;
    move.request = [id] { return ArrivalService::confirmArrival(id); };
    move.reload = DocumentActions::reloading(this, &ArrivalDetailPage::reloadArrival);
    // The re-read after a refusal is what lets the warning below appear over the server's current
    // state and not over the old one.
    move.reloadAfterFailure = true;
    move.silent = true;
    move.success = DocumentActions::Message{tx("The order has been successfully confirmed.",
                                               "La commande à été confirmée avec succès."),
                                            QStringLiteral("Confirmation")};
    // Passing the page as context ties the continuation to it: it runs in the page's thread and is
    // not run once the page is destroyed, which makes the use of this as dialog parent valid.
    return DocumentActions::run(this, move).then(this, [this](const std::optional<ZavoResponseDTO<bool>> &reply) {
        // A refusal is told once the document shows what the server kept.
        if (reply && reply->error) {
            // A refusal without text falls back to a general "Error", so the dialog is not empty.
            // When there is no reply at all, nothing is shown from here.
            const QString cause = refusalText(reply->error);
            DialogHelper::warning(this,
                                  cause.isEmpty() ? tx("Error", "Erreur") : cause,
                                  QStringLiteral("Confirmation"));
        }
    });
}

// Sets neither a question nor a success message; the re-read document is what shows the new
// status, and it is re-read after a failure too.
QFuture<void> ArrivalDetailPage::validateArrival()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    const qint64 id = m_headerId;
    DocumentActions::StatusMove move;
    move.request = [id] { return ArrivalService::validateArrival(id); };
    move.reload = DocumentActions::reloading(this, &ArrivalDetailPage::reloadArrival);
    move.reloadAfterFailure = true;
    return arrivalMoveDone(DocumentActions::run(this, move));
}

// Asks first, because the step takes the order back to an editable state; the request is handed
// over as a callback and not started here.
QFuture<void> ArrivalDetailPage::devalidateArrival()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    const qint64 id = m_headerId;
    DocumentActions::StatusMove move;
    move.question = DocumentActions::Message{
        tx("The order will go back to the confirmed status and become editable again. Do you want "
           "to continue?",
           "La commande repassera au statut confirmé et redeviendra modifiable. Voulez-vous "
           "continuer ?"),
        tx("Devalidate the order?", "Dévalider la commande ?")};
    move.request = [id] { return ArrivalService::devalidateArrival(id); };
    move.reload = DocumentActions::reloading(this, &ArrivalDetailPage::reloadArrival);
    move.success = DocumentActions::Message{tx("The order has been successfully devalidated.",
                                               "La commande a été dévalidée avec succès."),
                                            tx("Devalidate the order", "Dévalider la commande")};
    return arrivalMoveDone(DocumentActions::run(this, move));
}

// Works on the invoice and not on the order: the request takes the invoice's id, and a document
// without an invoice ends at once with a finished future.
QFuture<void> ArrivalDetailPage::deInvoiceArrival()
{
    if (!m_notifier.object() || !m_notifier.object()->invoiceId)
        return QtFuture::makeReadyFuture();
    // Taken by value now, since the document may be re-read and its invoiceId emptied before the
    // request is run.
    const qint64 invoiceId = *m_notifier.object()->invoiceId;
    QPointer<ArrivalDetailPage> self(this);
    DocumentActions::StatusMove move;
    move.question = DocumentActions::Message{
        tx("This will permanently delete the invoice linked to this order. Do you want to continue?",
           "Cette action supprimera définitivement la facture liée à cette commande. Voulez-vous "
           "continuer ?"),
        tx("Uninvoice the order?", "Défacturer la commande ?")};
    move.request = [invoiceId] { return ArrivalService::deInvoiceArrival(invoiceId); };
    move.reload = DocumentActions::reloading(this, &ArrivalDetailPage::reloadArrival);
    // The header fields open again for editing.
    move.afterDone = [self] {
        // The page may have closed while the request was out, hence the guarded pointer; m_general
        // is also null in fast mode, where there is no header tab to unlock.
        if (self && self->m_general)
            self->m_general->refreshLock();
    };
    move.success = DocumentActions::Message{tx("The order has been successfully uninvoiced.",
                                               "La commande a été défacturée avec succès."),
                                            tx("Billing", "Facturation")};
    return arrivalMoveDone(DocumentActions::run(this, move));
}

// Hands over the request and the re-read as two separate steps. The request goes through
// accepted() with a guarded pointer, so the callback holds no bare pointer to a page that may
// close meanwhile.
QFuture<void> ArrivalDetailPage::transformQuoteToArrivalOrder()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    const qint64 id = m_headerId;
    QPointer<QWidget> self(this);
    return DocumentActions::convertQuote(
        this,
        [id, self] { return DocumentActions::accepted(ArrivalService::transformQuoteToArrivalOrder(id), self); },
        DocumentActions::reloading(this, &ArrivalDetailPage::reloadArrival));
}

// ---- duplicate, history and mail -------------------------------------------

QFuture<void> ArrivalDetailPage::duplicateArrival()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    // A copy of the header, because the callback runs only once a delivery date is given, and the
    // notifier's object may have changed by then.
    const ArrivalHeader header = *m_notifier.object();
    QPointer<QWidget> self(this);
    // Only the document id, the supplier id and the chosen date are sent; the lines are not
    // gathered here, so unsaved edits in the page take no part in the request.
    return DocumentActions::duplicate(this, [self, header](const ZavoDateTime &deliveryDate) {
        ArrivalDuplicateParameters parameters;
        parameters.headerId = header.id;
        parameters.supplierId = header.supplierId;
        parameters.deliveryDate = deliveryDate;
        return DocumentActions::copyNumber(ArrivalService::duplicateArrival(parameters), self);
    });
}

// Needs only the id the page was opened with, so unlike its neighbours it does not test for a
// loaded document.
QFuture<void> ArrivalDetailPage::showArrivalAudit()
{
    return DocumentActions::showHistory(this,
                                        m_headerId,
                                        AuditScopes::arrival(),
                                        QStringLiteral("arrivalAuditView"));
}

QFuture<void> ArrivalDetailPage::sendMail()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    // The mail's details are drawn from the document as the editor holds it at this moment, which
    // is why nothing happens before one is loaded.
    return DocumentActions::sendMail(this, ArrivalDocumentActions::mailDocument(*m_notifier.object()));
}

} // namespace zavo
