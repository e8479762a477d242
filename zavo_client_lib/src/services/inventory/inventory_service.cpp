/*
 * Sends the requests of stock-taking: the inventories, the products selected for them, their lines
 * and the count movements. The public methods build a request and pass it through inventoryCall,
 * which adds the service name; preparation and termination go through inventoryRun first, which
 * sets a timeout of its own. Searches are POST requests because their filter travels as a JSON
 * body. No state is kept here, so the order of the steps of a stock-take is left to the callers
 * and the server.
 */
#include "services/inventory/inventory_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {

const char *const kInventoryService = "InventoryService";
// In seconds: 600 / 60 gives the ten minutes allowed for a preparation or a termination.
constexpr int kInventoryRunTimeout = 600;

// R cannot be deduced from the arguments, so each caller names it. It must match what the endpoint
// answers, since the answer is read as that type.
template<class R>
QFuture<ZavoResponseDTO<R>> inventoryCall(const char *method, const ServiceRequest &request)
{
    return serviceCall<R>(kInventoryService, method, request);
}

// Preparation and termination: no body, the parameters in the query, a long wait.
QFuture<ZavoResponseDTO<bool>> inventoryRun(const char *method, const QString &path,
                                            QueryItems query)
{
    ServiceRequest request = ServiceRequest::post(path, std::nullopt, std::move(query));
    // Has to be set before the call below, which takes the request as const.
    request.timeout = kInventoryRunTimeout;
    return inventoryCall<bool>(method, request);
}

} // namespace

QFuture<ZavoResponseDTO<ZavoList<Inventory>>> InventoryService::searchInventory(
    const InventoryFilter &filter)
{
    return inventoryCall<ZavoList<Inventory>>(
        "searchInventory", ServiceRequest::post("/Inventory/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<Inventory>> InventoryService::getInventoryById(qint64 id)
{
    return inventoryCall<Inventory>("getInventoryById",
                                    ServiceRequest::get("/Inventory/GetById",
                                                        {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<Inventory>> InventoryService::createInventory(const InventoryCreate &body)
{
    return inventoryCall<Inventory>("createInventory",
                                    ServiceRequest::post("/Inventory/New", jsonBody(body)));
}

// The id goes twice, as the body and in the query: for 42 the body is 42 and the query id=42.
QFuture<ZavoResponseDTO<bool>> InventoryService::deleteInventory(qint64 id)
{
    return inventoryCall<bool>("deleteInventory",
                               ServiceRequest::del("/Inventory/Delete", QByteArray::number(id),
                                                   {{"id", queryValue(id)}}));
}

// The query key is inventory_id here, not the id of getInventoryById and deleteInventory; the keys
// belong to the server's interface and must not be unified on this side alone.
QFuture<ZavoResponseDTO<bool>> InventoryService::prepareInventory(qint64 id)
{
    return inventoryRun("prepareInventory", "/Inventory/Prepare",
                        {{"inventory_id", queryValue(id)}});
}

// One endpoint serves two outcomes and only the flag tells them apart, so it is sent when false
// too.
QFuture<ZavoResponseDTO<bool>> InventoryService::terminateInventory(qint64 id, bool onlyReprepare)
{
    return inventoryRun("terminateInventory", "/Inventory/Terminate",
                        {{"inventory_id", queryValue(id)},
                         {"only_reprepare", queryValue(onlyReprepare)}});
}

QFuture<ZavoResponseDTO<ZavoList<InventorySelectedProduct>>> InventoryService::getSelectedProducts(
    const InventoryProductFilter &filter)
{
    return inventoryCall<ZavoList<InventorySelectedProduct>>(
        "getSelectedProducts",
        ServiceRequest::post("/Inventory/Product/GetSelected", jsonBody(filter)));
}

// Answers only a bool; getSelectedProducts reads the resulting selection.
QFuture<ZavoResponseDTO<bool>> InventoryService::selectProducts(const SelectionInventory &body)
{
    return inventoryCall<bool>("selectProducts",
                               ServiceRequest::put("/Inventory/Product/Select", jsonBody(body)));
}

QFuture<ZavoResponseDTO<ZavoList<InventoryDetail>>> InventoryService::getInventoryDetails(
    const InventoryDetailFilter &filter)
{
    // The log names it after the server's search of lines.
    return inventoryCall<ZavoList<InventoryDetail>>(
        "searchInventoryDetails",
        ServiceRequest::post("/Inventory/Detail/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<ZavoList<InventoryMovement>>> InventoryService::searchInventoryMovements(
    const InventoryMovementFilter &filter)
{
    return inventoryCall<ZavoList<InventoryMovement>>(
        "searchInventoryMovements",
        ServiceRequest::post("/Inventory/Movement/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<InventoryMovement>> InventoryService::addMovement(
    const InventoryMovementCreate &body)
{
    return inventoryCall<InventoryMovement>("addMovement",
                                            ServiceRequest::post("/Inventory/Movement/Add",
                                                                 jsonBody(body)));
}

// Takes the id of the count entry, not of the inventory. As in deleteInventory it goes both as the
// body and in the query, here under movement_id.
QFuture<ZavoResponseDTO<bool>> InventoryService::removeMovement(qint64 movementId)
{
    return inventoryCall<bool>("removeMovement",
                               ServiceRequest::del("/Inventory/Movement/Remove",
                                                   QByteArray::number(movementId),
                                                   {{"movement_id", queryValue(movementId)}}));
}

// Works on a whole inventory with one request and no body. It does not go through inventoryRun, so
// the request keeps its default timeout instead of the 600 seconds.
QFuture<ZavoResponseDTO<bool>> InventoryService::addMovementToDetailWithoutMovement(
    qint64 inventoryId)
{
    ServiceRequest request = ServiceRequest::post("/Inventory/Movement/AddToDetailWithoutMovement",
                                                  std::nullopt,
                                                  {{"inventory_id", queryValue(inventoryId)}});
    return inventoryCall<bool>("addMovementToDetailWithoutMovement", request);
}

} // namespace zavo
