#pragma once

#include "models/sale/sale_enums.h"
#include "models/sale/sale_header.h"

#include <QFuture>

#include <optional>

class QWidget;

namespace zavo {

// Actions on sales documents that several pages start.
class SaleFunctionHelper
{
public:
    SaleFunctionHelper() = delete;

    // The new-sale dialog: "New quote" for a quote, "New sale" for a confirmed
    // document, "New order" otherwise. Completes with the created document, or
    // none when the dialog was closed without creating one.
    static QFuture<std::optional<SaleHeader>> newOrder(QWidget *context, OrderStatusEnum status);
    static QString newOrderTitle(OrderStatusEnum status);
};

} // namespace zavo
