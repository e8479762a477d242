#pragma once

#include "models/common/search_paging.h"

#include <optional>

namespace zavo {

// POST "/Accounting/TaxExtendedAccountingBreakdown/Search": the breakdowns
// of one tax-rate entry.
struct TaxExtendedAccountingBreakdownFilter
{
    int page = 0;                 // "_Page"
    int take = -1;                // "_Take"
    std::optional<SortBy> sortBy; // "_SortBy": null when absent, {} when empty
    qint64 taxEntryId = 0;        // required

    bool operator==(const TaxExtendedAccountingBreakdownFilter &) const = default;
};

QString toString(const TaxExtendedAccountingBreakdownFilter &value);

} // namespace zavo
