#pragma once

#include "models/common/zavo_list.h"
#include "models/stock/lot.h"
#include "models/stock/lot_filter.h"
#include "models/stock/lot_settle_request.h"
#include "models/stock/movement.h"
#include "models/stock/warehouse.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// REST client of the server resource "/Stock": lots, warehouses, movements
// and the recalculations of stock and prices. Each operation sends one request and
// never throws: failures come back as error envelopes.
class StockService
{
public:
    StockService() = delete;

    // lots; `withHistory` asks the server to fill the lot's history
    static QFuture<ZavoResponseDTO<Lot>> getLotByCode(const QString &lotCode,
                                                      bool withHistory = false,
                                                      std::optional<qint64> warehouseId
                                                      = std::nullopt);
    static QFuture<ZavoResponseDTO<Lot>> getLotById(qint64 lotId, bool withHistory = false);
    static QFuture<ZavoResponseDTO<ZavoList<Lot>>> getLots(const LotFilter &filter);
    static QFuture<ZavoResponseDTO<Lot>> updateLot(const LotUpdate &update);
    static QFuture<ZavoResponseDTO<QList<LotAttribute>>> updateLotAttributes(
        qint64 lotId, const QList<LotAttribute> &attributes);
    static QFuture<ZavoResponseDTO<bool>> settleLots(const LotSettleRequest &request);

    // warehouses and movements
    static QFuture<ZavoResponseDTO<ZavoList<Warehouse>>> getWarehouses(const WarehouseFilter &filter);
    static QFuture<ZavoResponseDTO<Warehouse>> getWarehouseById(qint64 warehouseId);
    static QFuture<ZavoResponseDTO<Warehouse>> createWarehouse(const WarehouseCreate &body);
    static QFuture<ZavoResponseDTO<Warehouse>> updateWarehouse(const WarehouseUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteWarehouse(qint64 warehouseId);
    static QFuture<ZavoResponseDTO<MovementHeader>> getMovementById(qint64 movementId);
    static QFuture<ZavoResponseDTO<ZavoList<MovementHeader>>> getMovements(
        const MovementFilter &filter);
    static QFuture<ZavoResponseDTO<MovementHeader>> createMovement(const MovementHeaderCreate &body);
    static QFuture<ZavoResponseDTO<MovementHeader>> updateMovement(const MovementHeaderUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteMovement(qint64 movementId);

    // Recomputes the product's stock and prices; waits up to an hour.
    static QFuture<ZavoResponseDTO<bool>> recalculProductStockAndPrices(qint64 productId);
    // Recomputes the stock and prices of every product; sends no body and
    // waits up to an hour. true once the server has finished.
    static QFuture<ZavoResponseDTO<bool>> recalculAllStockAndPrices();
};

} // namespace zavo
