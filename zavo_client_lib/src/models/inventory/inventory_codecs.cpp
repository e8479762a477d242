/*
 * Gives the stock-take models their JSON reading, JSON writing and text form. The upper half lists
 * the members of each struct for Boost.Describe; the lower half turns those lists into decode,
 * encode and toString, with the field rules of each model. The order matters: a description must
 * stand before the codec that uses it, and the codec macros stay outside namespace zavo because
 * they open zavo::json themselves. The models share no state here; each codec works from its own
 * table of fields, built on first use.
 */
#include "models/inventory/inventory.h"
#include "models/inventory/inventory_detail.h"
#include "models/inventory/inventory_filter.h"
#include "models/inventory/inventory_selection.h"
#include "models/inventory/inventory_summary_filter.h"
#include "models/json/codec.h"

namespace zavo {
// The names listed here double as JSON keys unless a rule gives another, so renaming a member
// changes what is sent: warehouseId travels as "warehouseId". The order in a list is also the
// order of the keys written and of the text form. The filters further down name SearchPaging as
// their base, which brings the inherited paging fields into the same table; without it they would
// be left out of the request.
BOOST_DESCRIBE_STRUCT(Inventory, (), (id, header, headerChrono, date, status, warehouseId, warehouse))
BOOST_DESCRIBE_STRUCT(InventoryCreate, (), (date, warehouseId))
BOOST_DESCRIBE_STRUCT(InventoryMovement,
                      (),
                      (id,
                       createDate,
                       createUser,
                       createUserName,
                       entryDate,
                       productId,
                       productCode,
                       lotId,
                       label1,
                       label2,
                       box,
                       unit,
                       weight,
                       volume,
                       unitId,
                       unitCode,
                       unitBase,
                       isManual,
                       lot))
BOOST_DESCRIBE_STRUCT(InventoryMovementCreate,
                      (),
                      (inventoryId, productId, lotId, box, unit, weight, volume, unitId))
BOOST_DESCRIBE_STRUCT(InventoryDetail,
                      (),
                      (id,
                       productId,
                       productCode,
                       lotId,
                       label1,
                       label2,
                       warehouseId,
                       categoryId,
                       categoryCode,
                       familyId,
                       familyCode,
                       subFamilyId,
                       subFamilyCode,
                       buyUnitId,
                       buyUnitCode,
                       buyUnitBase,
                       box,
                       unit,
                       weight,
                       volume,
                       theoreticalBox,
                       theoreticalUnit,
                       theoreticalWeight,
                       theoreticalVolume,
                       movements,
                       lot))
BOOST_DESCRIBE_STRUCT(InventorySelectedProduct, (), (id, headerId, productId, product))
BOOST_DESCRIBE_STRUCT(SelectionInventory,
                      (),
                      (inventoryId,
                       isSelection,
                       all,
                       categoryId,
                       familyId,
                       subFamilyId,
                       supplierId,
                       brandId,
                       productIds))
BOOST_DESCRIBE_STRUCT(InventoryFilter, (SearchPaging), (search, status, dateFrom, dateTo))
BOOST_DESCRIBE_STRUCT(InventoryDetailFilter, (SearchPaging), (inventoryId, productId, lotId))
BOOST_DESCRIBE_STRUCT(InventoryMovementFilter, (SearchPaging), (inventoryId))
BOOST_DESCRIBE_STRUCT(InventoryProductFilter, (SearchPaging), (inventoryId))
BOOST_DESCRIBE_STRUCT(InventorySummaryFilter,
                      (),
                      (inventoryId,
                       locationIds,
                       aisleIds,
                       categoryIds,
                       familyIds,
                       subFamilyIds,
                       productId,
                       supplierId,
                       edition,
                       movementDetail,
                       showTheoreticalStock,
                       showAmounts,
                       entry,
                       quantity))
} // namespace zavo

// Rules add up, so header and status are both Truncate and Default: absent or null, they stay
// empty strings, while a missing id or date makes the decode throw. An absent warehouse just
// becomes none, being optional. Truncate lets a headerChrono of 41.0 read as 41 instead of being
// refused. The rules expand inside zavo::json, nested in zavo, so Inventory needs no prefix in the
// member pointers. The filters with a FILTER codec can also be read back from an ordered search
// body.
ZAVO_JSON_CODEC(zavo::Inventory,
                all(Truncate),
                on(Default, &Inventory::header, &Inventory::status))
ZAVO_JSON_CODEC(zavo::InventoryCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::InventoryMovement,
                all(Truncate),
                on(Default,
                   &InventoryMovement::productCode,
                   &InventoryMovement::label1,
                   &InventoryMovement::label2,
                   &InventoryMovement::unitCode,
                   &InventoryMovement::unitBase,
                   &InventoryMovement::isManual))
ZAVO_JSON_CODEC(zavo::InventoryMovementCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::InventoryDetail,
                all(Truncate),
                on(Default, &InventoryDetail::productCode, &InventoryDetail::movements))
ZAVO_JSON_CODEC(zavo::InventorySelectedProduct, all(Truncate))
ZAVO_JSON_CODEC(zavo::SelectionInventory, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::InventoryFilter,
                       all(Truncate),
                       on(key("date_from"), &InventoryFilter::dateFrom),
                       on(key("date_to"), &InventoryFilter::dateTo))
ZAVO_JSON_CODEC(zavo::InventoryDetailFilter, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::InventoryMovementFilter, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::InventoryProductFilter, all(Truncate))
ZAVO_JSON_CODEC(zavo::InventorySummaryFilter)
