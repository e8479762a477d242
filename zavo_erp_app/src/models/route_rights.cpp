/*
 * Maps page locations to the rights they need, through a fixed table of path prefixes searched
 * from top to bottom. The first matching row decides, so a more specific prefix must stand above
 * the general one that also covers it.
 */
#include "models/route_rights.h"

#include <array>

namespace zavo {

namespace {

// Each row's rights are those the server guards the pages' requests with.
constexpr std::array kRouteRights{
    RouteRights{"/customer/stat/", "statistics", "statistics"},
    RouteRights{"/customer/", "customer", "customer"},
    RouteRights{"/supplier/", "supplier", "supplier"},
    RouteRights{"/product/", "product", "product"},
    RouteRights{"/deposit/product", "product", "product"},
    RouteRights{"/deposit/", "stock", "stock"},
    RouteRights{"/lot/", "stock", "stock"},
    RouteRights{"/stock/", "stock", "stock"},
    RouteRights{"/warehouse/", "stock", "stock"},
    RouteRights{"/inventory/", "stock", "stock"},
    RouteRights{"/waste/", "stock", "stock"},
    RouteRights{"/manufacturing/", "manufacturing", "manufacturing"},
    RouteRights{"/arrival/", "arrival", "arrival"},
    // A product's sales history is the sales' as much as the statistics'.
    RouteRights{"/sale/stat/product/sale_history", "sale", "sale", "statistics"},
    RouteRights{"/sale/stat/", "statistics", "statistics"},
    RouteRights{"/sale/", "sale", "sale"},
    RouteRights{"/delivery/", "delivery", "delivery", "sale"},
    RouteRights{"/tariff/", "tariff", "tariff"},
    RouteRights{"/stat/", "statistics", "statistics"},
    RouteRights{"/tax/", "settings", "settings"},
    RouteRights{"/drm/", "settings", "settings"},
    RouteRights{"/cost/", "settings", "settings"},
    RouteRights{"/accounting/", "settings", "settings"},
    RouteRights{"/intrastat/", "settings", "settings"},
    RouteRights{"/import/", "settings", "settings"},
};

} // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const RouteRights> routeRightsTable()
{
    return kRouteRights;
}

// Returns a pointer into the static table, which the caller must not delete, or null when no
// prefix fits; callers have to handle that case. Matching is case-sensitive.
const RouteRights *routeRightsOf(const QString &location)
{
    // "/sale/stat/product/sale_history" matches three rows and gets the sale one because it comes
    // first; placed below "/sale/stat/", it would get the statistics row.
    for (const RouteRights &row : kRouteRights)
        if (location.startsWith(QLatin1String(row.prefix)))
            return &row;
    return nullptr;
}

} // namespace zavo
