#include "models/deposit/deposit_product.h"
#include "models/deposit/deposit_product_link.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(
    DepositProductLink,
    (),
    (id, createDate, createUser, depositProductId, quantity, unitPriceOverride, depositProduct))
BOOST_DESCRIBE_STRUCT(DepositVatAppliance, (), (id, code, name))
BOOST_DESCRIBE_STRUCT(DepositProduct,
                      (),
                      (id, code, name, unitPrice, unitId, unit, vatApplianceId, vatAppliance))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::DepositVatAppliance, all(Default | Truncate))
ZAVO_JSON_CODEC(zavo::DepositProductLink, all(Truncate))
ZAVO_JSON_CODEC(zavo::DepositProduct, all(Default | Truncate))
