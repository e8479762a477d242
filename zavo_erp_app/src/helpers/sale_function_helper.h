#pragma once

#include "components/data_list/search/search_filter_field.h"
#include "models/sale/sale_enums.h"
#include "models/sale/sale_header.h"

#include <QFuture>
#include <QList>

#include <memory>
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

    // Appends the sales list's filter fields: status, source, customer,
    // product, amounts, segments, invoice number and dates, delivery date,
    // order reference.
    static QFuture<void> initSaleFilters(QWidget *context,
                                         std::shared_ptr<QList<SearchFilterField>> fields);
};

} // namespace zavo
