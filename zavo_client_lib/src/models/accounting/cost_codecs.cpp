#include "models/accounting/cost.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(CostUnit, (), (id, code, name))
BOOST_DESCRIBE_STRUCT(
    Cost, (), (id, code, name, actif, costType, costScope, costMethod, value, waiverThreshold, unit))
BOOST_DESCRIBE_STRUCT(CostFilter, (SearchPaging), (costType))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::CostUnit, all(Default | Truncate))
ZAVO_JSON_CODEC(zavo::Cost, all(Default | Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::CostFilter, on(key("cost_type"), &CostFilter::costType))
