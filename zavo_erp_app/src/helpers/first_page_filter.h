#pragma once

// The search body of a list's first page: `take` rows sorted on one column,
// "ASC" or "DESC"; the list adds its own criteria.
#include "models/common/search_paging.h"

namespace zavo {

template<class Filter>
Filter firstPageFilter(int take, const QString &column, const QString &direction)
{
    Filter filter;
    filter.page = 1;
    filter.take = take;
    filter.sortBy = {{column, direction}};
    return filter;
}

} // namespace zavo
