#pragma once

#include "models/common/search_paging.h"

#include <QString>

#include <optional>

namespace zavo {

// POST "/Deposit/Product/Search", decoded from the deposit item list's filter
// map; its sort goes as the map holds it (null when the map has none).
struct DepositProductFilter : SearchPagingWithSortMap
{
    std::optional<QString> search;

    bool operator==(const DepositProductFilter &) const = default;
};

QString toString(const DepositProductFilter &value);

} // namespace zavo
