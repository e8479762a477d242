#pragma once

#include "envelope.h"

#include <cstddef>
#include <utility>

namespace zavo::server {

// The largest page a search answers at once.
inline constexpr long long kMaxPageSize = 100000;

// The page a search body asks for: "_Page" counted from 1 (0 or absent: the
// first) and "_Take" rows a page (-1, 0 or absent: every row).
struct Paging
{
    long long page = 1;
    long long take = -1;

    bool everyRow() const { return take <= 0; }
    // Rows before the page; never overflows (checked when read).
    long long offset() const { return everyRow() ? 0 : (page - 1) * take; }
    // The [first, end) positions of the page among `count` rows.
    std::pair<std::size_t, std::size_t> window(std::size_t count) const;
};

// The paging of a search body (an object or null). A "_Page" or "_Take" that
// is not a whole number, a negative page, a take below -1 or above
// kMaxPageSize, or a page whose first row lies beyond what a count can hold,
// is a 400 ApiError.
Paging pagingOf(const json &body);

} // namespace zavo::server
