#include "pages/sale/sale_detail_view/documents/sale_document_view.h"

#include "components/files/zavo_document_management.h"
#include "extensions/scale.h"
#include "notifier/sale/sale_detail_change_notifier.h"

#include <QVBoxLayout>

namespace zavo {

SaleDocumentView::SaleDocumentView(SaleDetailChangeNotifier &provider, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SaleDocumentView"));
    m_panel = new ZavoDocumentManagement(QStringLiteral("SALE_HEADER"), provider.headerId(), false, this);
    auto *layout = new QVBoxLayout(this);
    const int margin = int(Scale::of(this).sf(8));
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(m_panel);
}

} // namespace zavo
