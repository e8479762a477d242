#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"

#include "notifier/sale/sale_detail_change_notifier.h"

namespace zavo {

SaleProductView::SaleProductView(SaleDetailChangeNotifier &provider,
                                 SaleDocumentCallbacks callbacks,
                                 QWidget *parent)
    : QWidget(parent)
    , m_provider(&provider)
    , m_callbacks(std::move(callbacks))
{}

void SaleProductView::focusEntry()
{
    setFocus();
}

void SaleProductView::reloadLines() {}

} // namespace zavo
