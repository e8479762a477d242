#pragma once

// Description and rules of the paging keys every filter model inherits;
// included by codec.h so each filter's codecs file sees them.
#include "models/common/search_paging.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(SearchPaging, (), (page, take, sortBy))
BOOST_DESCRIBE_STRUCT(SearchPagingWithSortMap, (), (page, take, sortBy))
}

ZAVO_JSON_POLICY(zavo::SearchPaging,
                 on(Default | key("_Page"), &SearchPaging::page),
                 on(Default | key("_Take"), &SearchPaging::take),
                 on(Default | key("_SortBy"), &SearchPaging::sortBy))

ZAVO_JSON_POLICY(zavo::SearchPagingWithSortMap,
                 on(Default | key("_Page"), &SearchPagingWithSortMap::page),
                 on(Default | key("_Take"), &SearchPagingWithSortMap::take),
                 on(Nullable | key("_SortBy"), &SearchPagingWithSortMap::sortBy))
