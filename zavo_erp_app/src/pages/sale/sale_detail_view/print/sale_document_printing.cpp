#include "pages/sale/sale_detail_view/print/sale_document_printing.h"

#include "notifier/sale/sale_detail_change_notifier.h"

#include <QFuture>

namespace zavo {

QFuture<void> SaleDocumentPrinting::printPdf(QWidget *, SaleDetailChangeNotifier &, std::optional<QString>)
{
    return QtFuture::makeReadyFuture();
}

QFuture<void> SaleDocumentPrinting::printPickingNote(QWidget *, SaleDetailChangeNotifier &)
{
    return QtFuture::makeReadyFuture();
}

} // namespace zavo
