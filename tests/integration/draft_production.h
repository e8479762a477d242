#pragma once

// A draft production order of the demo folder, as the server lists them; none
// when every order has gone further.
#include "integration_fixture.h"
#include "services/manufacturing/manufacturing_service.h"

#include <optional>

namespace zavo::testing {

inline std::optional<ManufacturingProduction> aDraftProduction()
{
    ManufacturingProductionFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.sortBy = SortBy{};
    const auto page = awaited(ManufacturingService::getProductions(filter));
    if (page.response)
        for (const ManufacturingProduction &order : page.response->dataList)
            if (order.status == ManufacturingStatus::draft)
                return order;
    return std::nullopt;
}

} // namespace zavo::testing
