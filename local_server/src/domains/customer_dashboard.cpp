// The figures of the customers dashboard, counted from the folder's
// customers and sales orders at the time of the request.
#include "domains/domains.h"
#include "domains/partner_dashboard.h"
#include "domains/sales_records.h"
#include "server_state.h"

namespace zavo::server {

namespace {

// Active: every customer not blocked. Ordering: the customers with a sales
// order, in all and over the last 7 and 30 days.
json customerFigures(RequestContext &context)
{
    ServerState &state = context.state;
    std::vector<json> customers = state.store.all("Customer");
    std::erase_if(customers, [](const json &customer) {
        return customer.value("accountingStatus", json("A")) == json("B");
    });
    return partnerDashboardFigures("customer",
                                   state.clock.now(),
                                   customers,
                                   state.store.all(sales::kHeaders),
                                   "customerId");
}

} // namespace

Domain customerDashboardDomain()
{
    return Domain{"customer_dashboard",
                  {},
                  {readableWith(customRoute(Verb::Get, "/Dashboard/Customer", customerFigures),
                                "customer")}};
}

} // namespace zavo::server
