/*
 * Lets the user edit a sale's deposits, packagings and costs, each in its own view whose reply
 * decides whether anything is stored. Each method stops at once when there is no document or the
 * sale is invoiced, and leaves everything unchanged when the view returns no value. Deposits are
 * written into the edited document and travel with the ordinary header save. Packagings and costs
 * go to service calls of their own, and the header the server returns is merged back into the
 * provider by one shared callback.
 */
#include "helpers/dialog_helper.h"
#include "pages/document_editor/document_action_replies.h"
#include "pages/document_editor/document_actions.h"
#include "pages/document_editor/header_extras/document_header_deposits_view.h"
#include "pages/document_editor/header_extras/document_header_stored_costs.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_costs_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_packagings_view.h"
#include "services/sale/sale_service.h"

#include <QPointer>

namespace zavo {

namespace {

// The packagings ride along with the costs the server stored; `saved` is told.
std::function<QFuture<void>(const SaleHeader &)> saleTakeStoredExtras(QPointer<SaleDetailPage> page,
                                                                      SaleDetailChangeNotifier *provider,
                                                                      QString saved)
{
    // `provider` is a plain pointer to a member of the page, so it may be used only after `page`
    // has been found alive.
    return [page, provider, saved](const SaleHeader &stored) {
        if (page) {
            // The inner lambda holds `stored` by reference and is valid only during this call.
            // Both kinds of save pass through here, so saving costs also replaces the packagings
            // with those the server returned, and the reverse.
            DocumentHeaderStoredCosts::apply(*provider, [&stored](SaleHeader header) {
                header.packagings = stored.packagings;
                return DocumentHeaderStoredCosts::withStoredCosts(std::move(header), stored);
            });
            DialogHelper::showNotification(page, saved, ToastKind::success);
        }
        return QtFuture::makeReadyFuture();
    };
}

} // namespace

QFuture<void> SaleDetailPage::manageHeaderDeposits()
{
    const auto &document = m_provider.object();
    if (!document || document->invoiceId)
        return QtFuture::makeReadyFuture();
    QPointer<SaleDetailPage> self(this);
    // A document without a deposit list opens the view with an empty one.
    return DocumentHeaderDepositsView::show(this,
                                            DocumentHeaderDepositOptions::sales(),
                                            document->id,
                                            document->deposits.value_or(QList<SaleDeposit>()))
        .then(this,
              [self](std::optional<QList<SaleDeposit>> deposits) -> QFuture<void> {
                  // The edited document is looked up again here because the reply comes later,
                  // when the page or the document may be gone.
                  if (!self || !deposits || !self->m_provider.editObject())
                      return QtFuture::makeReadyFuture();
                  // The list is replaced as a whole, so an empty reply removes the deposits while
                  // a missing one changes nothing. This has to come before saveSale(), which
                  // builds its request body as soon as it is called.
                  self->m_provider.editObject()->deposits = *deposits;
                  self->m_provider.checkState();
                  return DocumentActions::reloadIfRefused(
                      self.data(),
                      self->saveSale(),
                      DocumentActions::reloading(self.data(), &SaleDetailPage::reloadSale));
              })
        .unwrap();
}

QFuture<void> SaleDetailPage::manageHeaderPackagings()
{
    const auto &document = m_provider.object();
    if (!document || document->invoiceId)
        return QtFuture::makeReadyFuture();
    // Copied now because `document` refers into the provider, whose content may change while the
    // view is open.
    const qint64 id = document->id;
    QPointer<SaleDetailPage> self(this);
    return SaleHeaderPackagingsView::show(this, document->packagings.value_or(QList<SaleHeaderPackaging>()))
        .then(this,
              [self, id](std::optional<QList<SaleHeaderPackaging>> packagings) -> QFuture<void> {
                  if (!self || !packagings)
                      return QtFuture::makeReadyFuture();
                  // The request callback owns a copy of the list, so it does not depend on the
                  // reply, which ends with this lambda.
                  const QList<SaleHeaderPackaging> sent = *packagings;
                  return DocumentActions::storeUnderOverlay<SaleHeader>(
                      self.data(),
                      [id, sent] { return SaleService::updateSalePackagings(id, sent); },
                      saleTakeStoredExtras(self, &self->m_provider, QStringLiteral("Emballages enregistrés")));
              })
        .unwrap();
}

// Takes the same route as the packagings, except that the view edits two lists and returns them in
// one result.
QFuture<void> SaleDetailPage::manageHeaderCosts()
{
    const auto &document = m_provider.object();
    if (!document || document->invoiceId)
        return QtFuture::makeReadyFuture();
    const qint64 id = document->id;
    QPointer<SaleDetailPage> self(this);
    return SaleHeaderCostsView::show(this,
                                     saleHeaderCostsOptions(),
                                     document->totalCosts.value_or(QList<SaleTotalCost>()),
                                     document->unitCosts.value_or(QList<SaleUnitCost>()))
        .then(this,
              [self, id](std::optional<SaleHeaderCostsResult> costs) -> QFuture<void> {
                  if (!self || !costs)
                      return QtFuture::makeReadyFuture();
                  // Total and unit costs are sent in a single request, even if only one of the two
                  // lists was changed.
                  const SaleHeaderCostsResult sent = *costs;
                  return DocumentActions::storeUnderOverlay<SaleHeader>(
                      self.data(),
                      [id, sent] { return SaleService::updateSaleCosts(id, sent.totalCosts, sent.unitCosts); },
                      saleTakeStoredExtras(self, &self->m_provider, QStringLiteral("Frais enregistrés")));
              })
        .unwrap();
}

} // namespace zavo
