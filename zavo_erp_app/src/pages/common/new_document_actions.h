#pragma once

// The F1-F3 buttons of the sales and purchase document lists: a new quote, a
// new order and a new confirmed document of the list's domain.
#include "models/sale/sale_enums.h"
#include "pages/common/document_list_view.h"

namespace zavo {

// `start` makes the document of that status; the third button's texts name the
// domain's confirmed document ("New sale", "New arrival").
QList<DocumentListAction> newDocumentActions(
    const std::function<QFuture<void>(QWidget *context, OrderStatusEnum status)> &start,
    const QString &confirmedEnglish,
    const QString &confirmedFrench);

} // namespace zavo
