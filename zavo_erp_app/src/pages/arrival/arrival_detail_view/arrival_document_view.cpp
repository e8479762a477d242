/*
 * Binds the shared attachments view to one purchase document, using the "ARRIVAL_HEADER" entity
 * and the header id read from the notifier at construction.
 */
#include "pages/arrival/arrival_detail_view/arrival_document_view.h"

#include "notifier/arrival/arrival_detail_change_notifier.h"

namespace zavo {

ArrivalDocumentView::ArrivalDocumentView(ArrivalDetailChangeNotifier &notifier, QWidget *parent)
    : DocumentAttachmentsView(QStringLiteral("ARRIVAL_HEADER"), notifier.headerId(), parent)
{
    setObjectName(QStringLiteral("ArrivalDocumentView"));
}

} // namespace zavo

#include "moc_arrival_document_view.cpp"
