#include "models/common/search_filter.h"
#include "models/common/search_paging.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(SearchFilter, (), (fieldName, displayName, query, multiField))
BOOST_DESCRIBE_STRUCT(SearchPaging, (), (page, take, sortBy))

QString toString(const SortLevel &value) { return value.column + QLatin1String(": ") + value.direction; }
} // namespace zavo

ZAVO_JSON_CODEC(zavo::SearchFilter)
ZAVO_JSON_FILTER_CODEC(zavo::SearchPaging,
    on(Default | key("_Page"), &SearchPaging::page),
    on(Default | key("_Take"), &SearchPaging::take),
    on(Default | key("_SortBy"), &SearchPaging::sortBy))
