/*
 * Runs the two header dialogs of a purchase document, deposits and costs, and carries their
 * results to the server and back to the page. Both start from the notifier's document, turn away
 * an invoiced one and return a finished future when there is nothing to do. They differ in how
 * they save: deposits become an edit of the document that goes out through saveArrival, while
 * costs have their own request, whose stored answer is merged into the notifier. The page may
 * close while a dialog is open, so results are applied through a QPointer.
 */
#include "helpers/dialog_helper.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_detail_view/arrival_synthesis_view.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_header_costs_view.h"
#include "pages/document_editor/document_action_replies.h"
#include "pages/document_editor/document_actions.h"
#include "pages/document_editor/header_extras/document_header_deposits_view.h"
#include "pages/document_editor/header_extras/document_header_stored_costs.h"
#include "services/arrival/arrival_service.h"

#include <QPointer>

namespace zavo {

QFuture<void> ArrivalDetailPage::manageHeaderDeposits()
{
    const auto &document = m_notifier.object();
    if (!document || document->invoiceId)
        return QtFuture::makeReadyFuture();
    QPointer<ArrivalDetailPage> self(this);
    return DocumentHeaderDepositsView::show(this,
                                            DocumentHeaderDepositOptions::purchases(),
                                            document->id,
                                            document->deposits.value_or(QList<ArrivalDeposit>()))
        .then(this,
              [self](std::optional<QList<ArrivalDeposit>> deposits) -> QFuture<void> {
                  // No value means the dialog gave no result. An empty list is a value: it goes on
                  // and clears the deposits.
                  if (!self || !deposits || !self->m_notifier.editObject())
                      return QtFuture::makeReadyFuture();
                  // Set before saveArrival, which builds its body from the notifier at the moment
                  // it is called.
                  self->m_notifier.editObject()->deposits = *deposits;
                  self->m_notifier.checkState();
                  // The reload serves the refused case only: it puts the server's document back in
                  // place of the edit made above.
                  return DocumentActions::reloadIfRefused(
                      self.data(),
                      self->saveArrival(),
                      DocumentActions::reloading(self.data(), &ArrivalDetailPage::reloadArrival));
              })
        .unwrap();
}

QFuture<void> ArrivalDetailPage::manageHeaderCosts()
{
    const auto &document = m_notifier.object();
    // The same condition under which ArrivalDocumentActions::available offers the costs entry.
    // Status "V" blocks costs but not deposits, so the two guards differ.
    if (!document || document->invoiceId || document->status == u"V")
        return QtFuture::makeReadyFuture();
    // Copied now because the request is sent after the dialog, when the reference to the
    // notifier's document should no longer be relied on.
    const qint64 id = document->id;
    QPointer<ArrivalDetailPage> self(this);
    return ArrivalHeaderCostsView::show(this,
                                        arrivalHeaderCostsOptions(),
                                        document->totalCosts.value_or(QList<ArrivalTotalCost>()),
                                        document->unitCosts.value_or(QList<ArrivalUnitCost>()))
        .then(this,
              [self, id](std::optional<ArrivalHeaderCostsResult> costs) -> QFuture<void> {
                  if (!self || !costs)
                      return QtFuture::makeReadyFuture();
                  const ArrivalHeaderCostsResult sent = *costs;
                  return DocumentActions::storeUnderOverlay<ArrivalHeader>(
                      self.data(),
                      [id, sent] { return ArrivalService::updateArrivalCosts(id, sent.totalCosts, sent.unitCosts); },
                      [self](const ArrivalHeader &stored) -> QFuture<void> {
                          // Both the document and its saved copy take the
                          // stored costs, so pending edits stay the only
                          // modification, and every listener hears of it.
                          DocumentHeaderStoredCosts::apply(self->m_notifier, stored);
                          // Follows the merge, so the redraw shows the stored costs.
                          self->refreshDocument();
                          DialogHelper::showNotification(self, QStringLiteral("Frais enregistrés"), ToastKind::success);
                          // The lines carry their share of the costs now.
                          QFuture<void> lines = self->m_lines ? self->m_lines->reloadLines()
                                                              : QtFuture::makeReadyFuture();
                          if (self->m_synthesis)
                              self->m_synthesis->reloadSynthesis();
                          // Only the line reload is handed back to wait on; the synthesis reload
                          // is started and left to finish by itself.
                          return lines;
                      });
              })
        .unwrap();
}

} // namespace zavo
