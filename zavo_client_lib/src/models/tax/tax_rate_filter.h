#pragma once

#include "models/common/search_paging.h"

#include <optional>

namespace zavo {

// POST "/Tax/Rate/Search": the rates of one tax, narrowed to a regime of
// either kind when one is given.
struct TaxRateFilter
{
    int page = 0;                 // "_Page"
    int take = -1;                // "_Take": -1 for every rate in one page
    std::optional<SortBy> sortBy; // "_SortBy": null when none is asked
    qint64 taxId = 0;
    std::optional<qint64> thirdPartyApplianceId;
    std::optional<qint64> productApplianceId;
};

QString toString(const TaxRateFilter &value);

} // namespace zavo
