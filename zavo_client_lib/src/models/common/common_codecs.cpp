#include "models/common/search_filter.h"
#include "models/common/search_paging.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(SearchFilter, (), (fieldName, displayName, query, multiField))

QString toString(const SortLevel &value) { return value.column + QLatin1String(": ") + value.direction; }
} // namespace zavo

ZAVO_JSON_CODEC(zavo::SearchFilter)
ZAVO_JSON_FUNCTIONS(zavo::SearchPaging)
ZAVO_JSON_ORDERED_DECODE(zavo::SearchPaging)
