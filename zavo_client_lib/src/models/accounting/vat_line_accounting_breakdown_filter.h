#pragma once

#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <optional>

namespace zavo {

// POST "/Accounting/VatLineAccountingBreakdown/Search".
struct VatLineAccountingBreakdownFilter
{
    int page = 0;                 // "_Page"
    int take = -1;                // "_Take": -1 for every record in one page
    std::optional<SortBy> sortBy; // "_SortBy": null when absent, {} when empty
    std::optional<ZavoDateTime> createDateFrom; // "_create_date_from"
    std::optional<ZavoDateTime> createDateTo;   // "_create_date_to"

    bool operator==(const VatLineAccountingBreakdownFilter &) const = default;
};

QString toString(const VatLineAccountingBreakdownFilter &value);

} // namespace zavo
