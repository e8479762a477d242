#include "pages/sale/sale_detail_view/sale_detail_page.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "pages/document_editor/header_extras/document_header_stored_costs.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_costs_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_deposits_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_packagings_view.h"
#include "services/sale/sale_service.h"

#include <QPointer>

namespace zavo {

namespace {

// The packagings ride along with the costs the server stored.
void saleTakeStoredExtras(SaleDetailChangeNotifier &provider, const SaleHeader &stored)
{
    DocumentHeaderStoredCosts::apply(provider, [&stored](SaleHeader header) {
        header.packagings = stored.packagings;
        return DocumentHeaderStoredCosts::withStoredCosts(std::move(header), stored);
    });
}

} // namespace

QFuture<void> SaleDetailPage::manageHeaderDeposits()
{
    const auto &document = m_provider.object();
    if (!document || document->invoiceId)
        return QtFuture::makeReadyFuture();
    QPointer<SaleDetailPage> self(this);
    return SaleHeaderDepositsView::show(this, document->id, document->deposits.value_or(QList<SaleDeposit>()))
        .then(this,
              [self](std::optional<QList<SaleDeposit>> deposits) -> QFuture<void> {
                  if (!self || !deposits || !self->m_provider.editObject())
                      return QtFuture::makeReadyFuture();
                  self->m_provider.editObject()->deposits = *deposits;
                  self->m_provider.checkState();
                  return self->saveSale()
                      .then(self.data(), [self](bool saved) -> QFuture<void> {
                          // A refused save still shows what the server holds.
                          if (!self || saved)
                              return QtFuture::makeReadyFuture();
                          return self->reloadSale();
                      })
                      .unwrap();
              })
        .unwrap();
}

QFuture<void> SaleDetailPage::manageHeaderPackagings()
{
    const auto &document = m_provider.object();
    if (!document || document->invoiceId)
        return QtFuture::makeReadyFuture();
    const qint64 id = document->id;
    QPointer<SaleDetailPage> self(this);
    return SaleHeaderPackagingsView::show(this, document->packagings.value_or(QList<SaleHeaderPackaging>()))
        .then(this,
              [self, id](std::optional<QList<SaleHeaderPackaging>> packagings) -> QFuture<void> {
                  if (!self || !packagings)
                      return QtFuture::makeReadyFuture();
                  const LoadingTicket ticket = DialogHelper::showLoadingDialog(self);
                  return SaleService::updateSalePackagings(id, *packagings)
                      .then(self.data(), [self, ticket](const ZavoResponseDTO<SaleHeader> &reply) {
                          DialogHelper::hideLoadingDialog(ticket);
                          if (!self)
                              return;
                          const auto stored
                              = ApiHelpers::readResponse(reply, self.data(), false, true).result();
                          if (!stored)
                              return;
                          saleTakeStoredExtras(self->m_provider, *stored);
                          DialogHelper::showNotification(self,
                                                         QStringLiteral("Emballages enregistrés"),
                                                         ToastKind::success);
                      });
              })
        .unwrap();
}

QFuture<void> SaleDetailPage::manageHeaderCosts()
{
    const auto &document = m_provider.object();
    if (!document || document->invoiceId)
        return QtFuture::makeReadyFuture();
    const qint64 id = document->id;
    QPointer<SaleDetailPage> self(this);
    return SaleHeaderCostsView::show(this,
                                     document->totalCosts.value_or(QList<SaleTotalCost>()),
                                     document->unitCosts.value_or(QList<SaleUnitCost>()))
        .then(this,
              [self, id](std::optional<SaleHeaderCostsResult> costs) -> QFuture<void> {
                  if (!self || !costs)
                      return QtFuture::makeReadyFuture();
                  const LoadingTicket ticket = DialogHelper::showLoadingDialog(self);
                  return SaleService::updateSaleCosts(id, costs->totalCosts, costs->unitCosts)
                      .then(self.data(), [self, ticket](const ZavoResponseDTO<SaleHeader> &reply) {
                          DialogHelper::hideLoadingDialog(ticket);
                          if (!self)
                              return;
                          const auto stored
                              = ApiHelpers::readResponse(reply, self.data(), false, true).result();
                          if (!stored)
                              return;
                          saleTakeStoredExtras(self->m_provider, *stored);
                          DialogHelper::showNotification(self,
                                                         QStringLiteral("Frais enregistrés"),
                                                         ToastKind::success);
                      });
              })
        .unwrap();
}

} // namespace zavo
