#pragma once

// The search body of the production order list: paging and sort only.
#include "models/common/search_paging.h"

namespace zavo {

struct ManufacturingProductionFilter : SearchPagingWithSortMap
{
    bool operator==(const ManufacturingProductionFilter &) const = default;
};

QString toString(const ManufacturingProductionFilter &value);

} // namespace zavo
