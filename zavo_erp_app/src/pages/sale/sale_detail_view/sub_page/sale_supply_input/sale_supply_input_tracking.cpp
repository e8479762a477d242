// The supply follow-up of the editor: its status card, its dialog and the
// side panels of its history and of the customer's earlier sales.
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/sale_supply_input_view.h"

#include "helpers/sale_function_helper.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_input_panels.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_input_status_card.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_tracking_modal.h"

#include <QPointer>

namespace zavo {

// The chain state decides which quantity field the line sells by, so the formatter changes with
// the line and its unit. Any key other than "box" or "unit" ends at the weight formatter, which
// also covers the state without a line if the chain names neither. The reference points into
// m_engine.formatters and must not be kept beyond the view.
const ZavoNumberTextInputFormatter &SaleSupplyInputView::quantityFormatter() const
{
    const auto field = supply_input_chain::quantityField(chainState());
    if (field == u"box")
        return m_engine.formatters.boxFormatter;
    if (field == u"unit")
        return m_engine.formatters.unitFormatter;
    return m_engine.formatters.weightFormatter;
}

// Builds a value copy for the tracking dialog. Document and line are read independently, so a
// missing provider, line or category just leaves its own part at the default.
SupplyLineInfo SaleSupplyInputView::supplyLineInfo() const
{
    SupplyLineInfo info;
    if (m_provider && m_provider->object()) {
        const SaleHeader &document = *m_provider->object();
        info.customerName = document.customerCompanyName;
        if (document.deliveryDate)
            info.deliveryDate = supply_panels::documentDay(*document.deliveryDate);
        info.orderNumber = document.header;
    }
    if (m_currentLine) {
        if (m_currentLine->product && m_currentLine->product->category)
            info.categoryName = m_currentLine->product->category->name;
        QStringList parts;
        if (!m_currentLine->productCode.isEmpty())
            parts << m_currentLine->productCode;
        if (m_currentLine->label1 && !m_currentLine->label1->isEmpty())
            parts << *m_currentLine->label1;
        // Joining only the parts that have text avoids a stray separator: code "A12" with label
        // "Red" gives "A12 · Red", and without a label just "A12".
        info.productLabel = parts.join(QStringLiteral(" · "));
        info.quantity = SaleFunctionHelper::getSaleDetailSellQuantity(*m_currentLine, QStringLiteral("C"));
    }
    const QString unit = sellUnitLabel();
    if (!unit.isEmpty())
        info.unitLabel = unit;
    return info;
}

// The accepted draft is shown at once, then saved for a stored line, and the history is read again
// afterwards. The two unwrap calls flatten the nested futures, so the returned future finishes
// only after the save and the history read.
QFuture<void> SaleSupplyInputView::onSupplyTracking()
{
    SupplyTrackingModalParams params{m_trackingDraft,
                                     supplyLineInfo(),
                                     m_purchasingTeams,
                                     m_trackingHistory,
                                     m_trackingHistoryLoading,
                                     m_engine.formatters,
                                     quantityFormatter(),
                                     m_isInvoiced};
    params.historyUnread = m_trackingHistoryUnread;
    QPointer<SaleSupplyInputView> self(this);
    return SupplyTrackingModal::open(this, std::move(params))
        .then(this,
              [this, self](const std::optional<SupplyTrackingDraft> &result) -> QFuture<void> {
                  // A cancelled dialog returns no draft and leaves the current one untouched. The
                  // provider is tested again because the page can go away while the dialog is
                  // open.
                  if (!result || !self || !m_provider)
                      return QtFuture::makeReadyFuture();
                  m_trackingDraft = *result;
                  refresh();
                  // A new line is not saved from here: its draft stays in the view.
                  if (m_isNew || !m_currentLine)
                      return QtFuture::makeReadyFuture();
                  return applySupplyTracking(m_currentLine->id, *result)
                      .then(this,
                            [this](const std::optional<ProvisioningLine> &stored) {
                                if (!m_provider)
                                    return QtFuture::makeReadyFuture();
                                // When the save hands back a stored follow-up, the draft is
                                // rebuilt from it; otherwise the values just entered stay on
                                // screen.
                                if (stored)
                                    m_trackingDraft = SupplyTrackingDraft(stored, m_supplyStatuses);
                                refresh();
                                return loadHistory();
                            })
                      .unwrap();
              })
        .unwrap();
}

// Pushes the current state into whichever widgets exist. The loaders also call it right after
// raising a loading flag, so the panels show the wait before the reply arrives.
void SaleSupplyInputView::refreshPanels()
{
    if (m_statusCard) {
        const QString unit = sellUnitLabel();
        m_statusCard->display(m_trackingDraft,
                              quantityFormatter(),
                              unit.isEmpty() ? std::nullopt : std::optional(unit),
                              canEditSupplyTracking(),
                              m_trackingUnsaved,
                              m_statusesUnread || m_trackingUnread);
    }
    if (m_historyPanel)
        m_historyPanel->display(m_trackingHistory,
                                m_supplyStatuses,
                                m_trackingHistoryLoading,
                                m_trackingHistoryUnread);
    if (m_salesPanel)
        m_salesPanel->display(m_customerSales,
                              m_customerSalesLoading,
                              m_engine.formatters,
                              m_customerSalesUnread);
}

} // namespace zavo
