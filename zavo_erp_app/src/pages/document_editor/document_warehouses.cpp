/*
 * Asks the stock service for the warehouses and passes the list on in a continuation bound to
 * `context`; if that widget is destroyed first, neither callback runs.
 */
#include "pages/document_editor/document_warehouses.h"

#include "helpers/api_helpers.h"
#include "services/stock/stock_service.h"

#include <QWidget>

namespace zavo::document_warehouses {

void readAll(QWidget *context,
             bool showError,
             std::function<void(QList<Warehouse>)> onRead,
             std::function<void()> onFailed)
{
    WarehouseFilter filter;
    filter.page = 1;
    filter.take = -1;
    StockService::getWarehouses(filter).then(
        context,
        [context, showError, onRead = std::move(onRead), onFailed = std::move(onFailed)](
            const ZavoResponseDTO<ZavoList<Warehouse>> &reply) {
            const auto page = ApiHelpers::readResponse(reply, context, false, showError).result();
            // An empty list still counts as read and goes to onRead, which is called untested and
            // must be set.
            if (page)
                onRead(page->dataList);
            else if (onFailed)
                onFailed();
        });
}

} // namespace zavo::document_warehouses
