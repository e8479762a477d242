#include "models/json/codec.h"
#include "models/tariff/tariff_base.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(TariffBase, (), (id, createDate, createUser, productId, tariff, tariffForecast))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::TariffBase, all(Truncate))
