// The figures of the suppliers dashboard, counted from the folder's
// suppliers and purchase documents at the time of the request.
#include "domains/arrivals_records.h"
#include "domains/domains.h"
#include "domains/partner_dashboard.h"
#include "server_state.h"

namespace zavo::server {

namespace {

// A purchase: an order document past the quote stage (credit notes and
// quotes buy nothing).
bool isSupplierPurchase(const json &header)
{
    return header.value("type", json("ORDER")) == json("ORDER")
           && header.value("status", json()) != json("Q");
}

// Active: every supplier (a supplier has no blocked state). Ordering: the
// suppliers with a purchase, by the document's delivery date.
json supplierFigures(RequestContext &context)
{
    ServerState &state = context.state;
    std::vector<json> purchases = state.store.all(arrivals::kHeaders);
    std::erase_if(purchases, [](const json &header) { return !isSupplierPurchase(header); });
    return partnerDashboardFigures("supplier",
                                   state.clock.now(),
                                   state.store.all("Supplier"),
                                   purchases,
                                   "supplierId",
                                   "deliveryDate");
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
