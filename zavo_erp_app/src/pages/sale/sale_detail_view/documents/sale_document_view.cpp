/*
 * Opens the shared attachments view on the "SALE_HEADER" type with the header id the notifier
 * holds when the tab is built.
 */
#include "pages/sale/sale_detail_view/documents/sale_document_view.h"

#include "notifier/sale/sale_detail_change_notifier.h"

namespace zavo {

SaleDocumentView::SaleDocumentView(SaleDetailChangeNotifier &provider, QWidget *parent)
    : DocumentAttachmentsView(QStringLiteral("SALE_HEADER"), provider.headerId(), parent)
{
    setObjectName(QStringLiteral("SaleDocumentView"));
}

} // namespace zavo

#include "moc_sale_document_view.cpp"
