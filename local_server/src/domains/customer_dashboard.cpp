// The figures of the customers dashboard, counted from the folder's
// customers and sales orders at the time of the request.
#include "domains/domains.h"
#include "domains/partner_dashboard.h"
#include "domains/sales_records.h"
#include "server_state.h"

namespace zavo::server {

namespace {

// Active: every customer not blocked. Ordering: the customers with a sales
// order, in all and over the last 7 and 30 days (by the order's date).
json customerFigures(RequestContext &context)
{
    ServerState &state = context.state;
    std::vector<json> customers = state.store.all("Customer");
    std::erase_if(customers, [](const json &customer) {
        return customer.value("accountingStatus", json("A")) == json("B");
    });
    std::vector<json> orders = state.store.all(sales::kHeaders);
    std::erase_if(orders, [](const json &header) {
        return header.value("type", json("ORDER")) != json("ORDER");
    });
    return partnerDashboardFigures("customer",
                                   state.clock.now(),
                                   customers,
                                   orders,
                                   "customerId",
                                   "createDate");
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
