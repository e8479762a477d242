/*
 * Turns each stock operation into one ServiceRequest and hands it to serviceCall, which returns a
 * future of the typed response envelope. Lookups by code or id use GET with query items, searches
 * POST their filter as the body, and creations, changes and removals use POST, PUT and DEL. The
 * type given to serviceCall is the payload type, so it has to agree with the one in the method's
 * return type. Nothing is kept between calls, so no method here depends on another having run
 * first. The two recalculations also set their own timeout before the request is sent.
 */
#include "services/stock/stock_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
// Goes with an operation name into serviceCall throughout this file, so calls from these methods
// are identified in the same way.
constexpr const char *kStockService = "StockService";
// In seconds: 3600 / 60 = 60 minutes, the hour that the header promises for both recalculations.
constexpr int kRecalculationTimeout = 3600;
} // namespace

QFuture<ZavoResponseDTO<Lot>> StockService::getLotByCode(const QString &lotCode,
                                                         bool withHistory,
                                                         std::optional<qint64> warehouseId)
{
    // The code is already text and goes in unchanged, while the flag has to pass through
    // queryValue first. with_history is sent even when it is false.
    QueryItems query{{"lot_code", lotCode}, {"with_history", queryValue(withHistory)}};
    // The test is for presence, not for value: std::nullopt leaves warehouse_id out of the query,
    // while a warehouse id of 0 would still be sent. Without a warehouse the query has two items;
    // with warehouse 7 it has a third.
    if (warehouseId)
        query.append({"warehouse_id", queryValue(*warehouseId)});
    return serviceCall<Lot>(kStockService,
                            "getLotByCode",
                            ServiceRequest::get("/Stock/Lot/GetByCode", query));
}

QFuture<ZavoResponseDTO<Lot>> StockService::getLotById(qint64 lotId, bool withHistory)
{
    // The lot endpoints expect the key lot_id, whereas the warehouse and movement lookups below
    // use plain id, so the query items can't be copied from one to the other.
    return serviceCall<Lot>(kStockService,
                            "getLotById",
                            ServiceRequest::get("/Stock/Lot/GetById",
                                                {{"lot_id", queryValue(lotId)},
                                                 {"with_history", queryValue(withHistory)}}));
}

QFuture<ZavoResponseDTO<ZavoList<Lot>>> StockService::getLots(const LotFilter &filter)
{
    // Although this only reads, it is a POST, because the filter travels as a JSON body instead of
    // as query items.
    return serviceCall<ZavoList<Lot>>(kStockService,
                                      "getLots",
                                      ServiceRequest::post("/Stock/Lot/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<Lot>> StockService::updateLot(const LotUpdate &update)
{
    // No id is added to the path or the query, so whatever identifies the lot has to be inside the
    // update itself.
    return serviceCall<Lot>(kStockService,
                            "updateLot",
                            ServiceRequest::put("/Stock/Lot/Update", jsonBody(update)));
}

QFuture<ZavoResponseDTO<QList<LotAttribute>>> StockService::updateLotAttributes(
    qint64 lotId, const QList<LotAttribute> &attributes)
{
    // The body holds only the attributes, so the query has to say which lot they belong to. The
    // payload is the attribute list and not a Lot, unlike the result of updateLot.
    return serviceCall<QList<LotAttribute>>(kStockService,
                                            "updateLotAttributes",
                                            ServiceRequest::put("/Stock/Lot/Attributes/Update",
                                                                jsonBody(attributes),
                                                                {{"lot_id", queryValue(lotId)}}));
}

QFuture<ZavoResponseDTO<bool>> StockService::settleLots(const LotSettleRequest &request)
{
    // The bool is the payload inside the envelope, so a finished future alone does not say that
    // the lots were settled.
    return serviceCall<bool>(kStockService,
                             "settleLots",
                             ServiceRequest::put("/Stock/Lot/Settle", jsonBody(request)));
}

QFuture<ZavoResponseDTO<ZavoList<Warehouse>>> StockService::getWarehouses(
    const WarehouseFilter &filter)
{
    return serviceCall<ZavoList<Warehouse>>(kStockService,
                                            "getWarehouses",
                                            ServiceRequest::post("/Stock/Warehouse/Search",
                                                                 jsonBody(filter)));
}

QFuture<ZavoResponseDTO<Warehouse>> StockService::getWarehouseById(qint64 warehouseId)
{
    return serviceCall<Warehouse>(kStockService,
                                  "getWarehouseById",
                                  ServiceRequest::get("/Stock/Warehouse/GetById",
                                                      {{"id", queryValue(warehouseId)}}));
}

QFuture<ZavoResponseDTO<MovementHeader>> StockService::getMovementById(qint64 movementId)
{
    return serviceCall<MovementHeader>(kStockService,
                                       "getMovementById",
                                       ServiceRequest::get("/Stock/Movement/GetById",
                                                           {{"id", queryValue(movementId)}}));
}

QFuture<ZavoResponseDTO<Warehouse>> StockService::createWarehouse(const WarehouseCreate &body)
{
    return serviceCall<Warehouse>(kStockService,
                                  "createWarehouse",
                                  ServiceRequest::post("/Stock/Warehouse/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<Warehouse>> StockService::updateWarehouse(const WarehouseUpdate &body)
{
    return serviceCall<Warehouse>(kStockService,
                                  "updateWarehouse",
                                  ServiceRequest::put("/Stock/Warehouse/Update", jsonBody(body)));
}

// QByteArray::number writes bare decimal digits: for id 42 the body is the two bytes 42, which is
// also a valid JSON number.
QFuture<ZavoResponseDTO<bool>> StockService::deleteWarehouse(qint64 warehouseId)
{
    // The identifier travels twice: in the query and as the whole body.
    return serviceCall<bool>(kStockService,
                             "deleteWarehouse",
                             ServiceRequest::del("/Stock/Warehouse/Delete",
                                                 QByteArray::number(warehouseId),
                                                 {{"id", queryValue(warehouseId)}}));
}

QFuture<ZavoResponseDTO<ZavoList<MovementHeader>>> StockService::getMovements(
    const MovementFilter &filter)
{
    return serviceCall<ZavoList<MovementHeader>>(kStockService,
                                                 "getMovements",
                                                 ServiceRequest::post("/Stock/Movement/Search",
                                                                      jsonBody(filter)));
}

QFuture<ZavoResponseDTO<MovementHeader>> StockService::createMovement(
    const MovementHeaderCreate &body)
{
    return serviceCall<MovementHeader>(kStockService,
                                       "createMovement",
                                       ServiceRequest::post("/Stock/Movement/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<MovementHeader>> StockService::updateMovement(
    const MovementHeaderUpdate &body)
{
    return serviceCall<MovementHeader>(kStockService,
                                       "updateMovement",
                                       ServiceRequest::put("/Stock/Movement/Update",
                                                           jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> StockService::deleteMovement(qint64 movementId)
{
    // Follows the same pattern as deleteWarehouse, with the id as decimal digits in the body and
    // again under the key id in the query.
    return serviceCall<bool>(kStockService,
                             "deleteMovement",
                             ServiceRequest::del("/Stock/Movement/Delete",
                                                 QByteArray::number(movementId),
                                                 {{"id", queryValue(movementId)}}));
}

QFuture<ZavoResponseDTO<bool>> StockService::recalculProductStockAndPrices(qint64 productId)
{
    // Kept in a local variable because the timeout has to be set before the request is handed
    // over. The product id is sent both as the JSON body and as product_id in the query.
    ServiceRequest request = ServiceRequest::post("/Stock/RecalculProductStockAndPrices",
                                                  jsonBody(productId),
                                                  {{"product_id", queryValue(productId)}});
    request.timeout = kRecalculationTimeout;
    return serviceCall<bool>(kStockService, "recalculProductStockAndPrices", request);
}

QFuture<ZavoResponseDTO<bool>> StockService::recalculAllStockAndPrices()
{
    // std::nullopt stands for "no body", which differs from sending an empty one. There is no
    // query either, since the operation isn't limited to a product.
    ServiceRequest request = ServiceRequest::post("/Stock/RecalculAllStockAndPrices", std::nullopt);
    // Has to come before serviceCall, which receives the request with whatever timeout it holds at
    // that moment. When tracing this call by operation name, look for recalculAllStock and not for
    // the full method name.
    request.timeout = kRecalculationTimeout;
    // Logged under the maintenance action's name.
    return serviceCall<bool>(kStockService, "recalculAllStock", request);
}

} // namespace zavo
