/*
 * Builds the requests for stock, warehouse, inventory and delivery printouts, each of which comes
 * back as a PrintService::File. Printouts of one record go through get with the identifier as a
 * query item; reports driven by a parameter set go through post with the set as JSON body. The
 * reports also pass an explicit time-out, which the single-record printouts do not. The first
 * argument repeats the method name as a label, so keep it in step when renaming.
 */
#include "services/print/print_request.h"
#include "services/print/print_service.h"

namespace zavo {

using namespace print_request;

PrintService::File PrintService::printPreparationLabel(qint64 saleDetailId)
{
    return get("printPreparationLabel",
               "/Print/Stock/PreparationLabel",
               {{"detail_id", queryValue(saleDetailId)}});
}

PrintService::File PrintService::getLotTraceability(const LotTraceabilityParameters &parameters)
{
    return post("getLotTraceability",
                "/Print/Stock/LotTraceability/PDF",
                jsonBody(parameters),
                kLotTraceabilityTimeoutSeconds);
}

PrintService::File PrintService::getStockStatus(std::optional<ZavoDateTime> date)
{
    // The optional date is handed to appendDate as it is, so the case without a date is settled
    // there and not here.
    QueryItems query;
    appendDate(query, "date", date);
    return get("getStockStatus", "/Print/Stock/Status", query, kStockStatusTimeoutSeconds);
}

namespace {
// Both forms of the material balance: the same body, one path segment apart.
PrintService::File postMaterialBalance(const char *operation,
                                       const char *relativePath,
                                       const MaterialBalanceParameters &parameters)
{
    // The slash is added here, so relativePath must come without one:
    // "Print/Stock/MaterialBalance/PDF" becomes "/Print/Stock/MaterialBalance/PDF".
    return post(operation,
                QStringLiteral("/") + QLatin1String(relativePath),
                toJsonText(parameters),
                PrintService::kMaterialBalanceTimeoutSeconds);
}
} // namespace

PrintService::File PrintService::getMaterialBalance(const MaterialBalanceParameters &parameters)
{
    return postMaterialBalance("getMaterialBalance", "Print/Stock/MaterialBalance/PDF", parameters);
}

PrintService::File PrintService::getMaterialBalanceXlsx(const MaterialBalanceParameters &parameters)
{
    return postMaterialBalance("getMaterialBalanceXlsx",
                               "Print/Stock/MaterialBalance/XLSX",
                               parameters);
}

PrintService::File PrintService::printWarehouseRoute(qint64 warehouseId)
{
    // Key spelling differs between endpoints: camel case here, snake case such as inventory_id
    // below. The keys are part of the request, so do not align them.
    return get("printWarehouseRoute",
               "/Print/Warehouse/Route",
               {{"warehouseId", queryValue(warehouseId)}});
}

PrintService::File PrintService::printInventoryDetail(qint64 inventoryId)
{
    return get("printInventoryDetail",
               "/Print/Inventory/Detail",
               {{"inventory_id", queryValue(inventoryId)}});
}

PrintService::File PrintService::printInventorySummary(const InventorySummaryFilter &filter)
{
    return post("printInventorySummary",
                "/Print/Inventory/Summary",
                jsonBody(filter),
                kReportTimeoutSeconds);
}

PrintService::File PrintService::printDeliveryProof(qint64 deliveryLogId)
{
    // The delivery log identifier travels under the key order_log_id, not under the parameter's
    // name.
    return get("printDeliveryProof",
               "/Print/Delivery/Proof",
               {{"order_log_id", queryValue(deliveryLogId)}});
}

PrintService::File PrintService::printDeliveryRouteSheet(qint64 roundInstanceId)
{
    return get("printDeliveryRouteSheet",
               "/Print/Delivery/RouteSheet",
               {{"instance_id", queryValue(roundInstanceId)}});
}

} // namespace zavo
