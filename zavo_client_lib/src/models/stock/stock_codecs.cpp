#include "models/json/codec.h"
#include "models/stock/stock.h"
#include "models/stock/warehouse.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(Warehouse, (), (id, createDate, createUser, code, name, warehouseType, aisles))
BOOST_DESCRIBE_STRUCT(Stock, (),
                      (id, createDate, createUser, productId, productCode, lotId, lotCode, warehouseId, state,
                       lastInventoryDate, arrivalBox, arrivalUnit, arrivalWeight, arrivalVolume, salesBox, salesUnit,
                       salesWeight, salesVolume, invCorrectionBox, invCorrectionUnit, invCorrectionWeight,
                       invCorrectionVolume, totalBox, totalUnit, totalWeight, totalVolume, warehouse))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::Warehouse, all(Truncate), on(Default, &Warehouse::name, &Warehouse::aisles))
ZAVO_JSON_CODEC(zavo::Stock, all(Truncate), on(Default, &Stock::state))
