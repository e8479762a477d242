#pragma once

// The rights the pages of each part of the route table need, by the start of
// their location: the right their loads read (a tile or an entry opens one of
// them only for a profile that reads it) and the right the server asks for
// their writes. The side bar, the dashboards' tiles and the walks of the
// offered actions all read this one table.
#include <QString>

#include <span>

namespace zavo {

struct RouteRights
{
    const char *prefix;
    const char *readRight;
    const char *writeRight;
    // Another right whose reading opens the pages too (the deliveries are
    // read with the sales).
    const char *alsoReadRight = nullptr;
};

// The table, the more specific starts before the parts they belong to.
std::span<const RouteRights> routeRightsTable();
// The first row whose start `location` has; null for the pages of no right
// (the home page, the administrator's settings and marketplace).
const RouteRights *routeRightsOf(const QString &location);

} // namespace zavo
