#include "models/deposit/deposit_product_link.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(
    DepositProductLink,
    (),
    (id, createDate, createUser, depositProductId, quantity, unitPriceOverride, depositProduct))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::DepositProductLink, all(Truncate))
