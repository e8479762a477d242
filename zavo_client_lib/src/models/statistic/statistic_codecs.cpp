#include "models/json/codec.h"
#include "models/statistic/stat_history.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(StatHistory, (), (dateFrom, dateTo, groupingMode))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::StatHistory)
