// The figures of the suppliers dashboard, counted from the folder's
// suppliers and purchase documents at the time of the request.
#include "domains/arrivals_records.h"
#include "domains/domains.h"
#include "domains/partner_dashboard.h"
#include "server_state.h"

namespace zavo::server {

namespace {

// Active: every supplier (a supplier has no blocked state). Being bought
// from: the suppliers with a purchase order, by the rule the customers'
// dashboard counts its orders with.
json supplierFigures(RequestContext &context)
{
    ServerState &state = context.state;
    return partnerDashboardFigures("supplier",
                                   state.clock.now(),
                                   state.store.all("Supplier"),
                                   state.store.all(arrivals::kHeaders),
                                   "supplierId");
}

} // namespace

Domain supplierDashboardDomain()
{
    return Domain{"supplier_dashboard",
                  {},
                  {readableWith(customRoute(Verb::Get, "/Dashboard/Supplier", supplierFigures),
                                "supplier")}};
}

} // namespace zavo::server
