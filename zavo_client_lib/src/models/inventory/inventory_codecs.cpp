#include "models/inventory/inventory_summary_filter.h"
#include "models/json/codec.h"

namespace zavo {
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

ZAVO_JSON_CODEC(zavo::InventorySummaryFilter)
