/*
 * Turns the paging members of a search body into checked numbers, then into a range of row
 * positions; window and offset rely on the checks in pagingOf.
 */
#include "paging.h"

#include "json_values.h"

#include <algorithm>
#include <limits>

namespace zavo::server {

namespace {

long long pagingNumber(const json &body, const char *key, long long fallback)
{
    if (!body.is_object() || !body.contains(key) || memberOf(body, key).is_null())
        return fallback;
    const auto value = integerValue(memberOf(body, key));
    if (!value)
        throw invalidRequest(std::string(key) + " needs a whole number");
    return *value;
}

} // namespace

std::pair<std::size_t, std::size_t> Paging::window(std::size_t count) const
{
    if (everyRow())
        return {0, count};
    const auto first = static_cast<unsigned long long>(offset());
    // A page past the last row is empty, not an error.
    if (first >= count)
        return {count, count};
    const std::size_t begin = static_cast<std::size_t>(first);
    // With 25 rows, page 3 and take 10, begin is 20 and the end is 20 + min(10, 5) = 25.
    return {begin, begin + std::min<std::size_t>(static_cast<std::size_t>(take), count - begin)};
}

Paging pagingOf(const json &body)
{
    Paging paging;
    paging.page = pagingNumber(body, "_Page", 0);
    paging.take = pagingNumber(body, "_Take", -1);
    if (paging.page < 0)
        throw invalidRequest("_Page must be 0 or more");
    if (paging.take < -1 || paging.take > kMaxPageSize)
        throw invalidRequest("_Take must be -1 (all) or a page size up to 100000");
    if (paging.page == 0)
        paging.page = 1; // filter models send 0 when no page was chosen
    // Keeps (page - 1) * take within long long by dividing instead of multiplying. everyRow is
    // tested first, so a take of 0 never divides.
    if (!paging.everyRow()
        && paging.page - 1 > std::numeric_limits<long long>::max() / paging.take)
        throw invalidRequest("_Page is too large");
    return paging;
}

} // namespace zavo::server
