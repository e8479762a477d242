/*
 * Fills the lots tab once, when it is built: without lot management it holds a centred notice and
 * no list, otherwise a lot list whose parameters name the product.
 */
#include "pages/product/product_detail_view/product_lot_view.h"

#include "l10n/tx.h"
#include "pages/lot/lot_list_modal.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

ProductLotView::ProductLotView(qint64 productId, bool batchManagement, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("productLotView"));
    auto *layout = new QVBoxLayout(this);
    if (!batchManagement) {
        auto *notice = new QLabel(tx("Lot management is not enabled for this product.",
                                     "La gestion lot n'est pas activée pour ce produit."),
                                  this);
        notice->setObjectName(QStringLiteral("productLotNotice"));
        notice->setAlignment(Qt::AlignCenter);
        layout->addWidget(notice);
        return;
    }
    m_controller = new LotListModalController;
    LotListModalParams params;
    params.productId = productId;
    params.controller = m_controller;
    params.distinctWarehouse = true;
    // Escape inside the list stays there: it must not leave the sheet.
    params.onClose = [] {};
    m_lots = new LotListModal(params, this);
    layout->addWidget(m_lots);
}

ProductLotView::~ProductLotView()
{
    // The list goes before the controller because it holds the controller's pointer; left to Qt's
    // child cleanup, it would be destroyed after it. In the notice case both are null and delete
    // does nothing.
    delete m_lots;
    delete m_controller;
}

} // namespace zavo

#include "moc_product_lot_view.cpp"
