// The figures of the product dashboard, counted from the folder's products,
// lots and stock rows at the time of the request.
#include "domains/domains.h"
#include "domains/partner_dashboard.h"
#include "domains/stock_records.h"
#include "server_state.h"

#include <chrono>

namespace zavo::server {

namespace {

using ProductClock = std::chrono::system_clock;

// Active products: state "1" (a product without a state counts as active).
// Active lots: those the lot list opens on, one per lot and warehouse. The last inventory: the latest count date of any
// stock row, none when the folder was never counted.
json productFigures(RequestContext &context)
{
    ServerState &state = context.state;
    const ProductClock::time_point now = state.clock.now();
    long long products = 0, productsThisMonth = 0, lots = 0, lotsThisMonth = 0;
    for (const auto &product : state.store.all("Product")) {
        if (product.value("state", json("1")) != json("1"))
            continue;
        ++products;
        productsThisMonth += createdInMonthOf(product, now) ? 1 : 0;
    }
    for (const auto &lot : stock::activeLotsPerWarehouse(state)) {
        ++lots;
        lotsThisMonth += createdInMonthOf(lot, now) ? 1 : 0;
    }
    json last;
    for (const auto &row : state.store.all(stock::kStocks)) {
        const json date = row.value("lastInventoryDate", json());
        if (date.is_string() && (last.is_null() || date.get<std::string>() > last.get<std::string>()))
            last = date;
    }
    return {{"productActifNumber", products},
            {"productActifNumberThisMonth", productsThisMonth},
            {"lotActifNumber", lots},
            {"lotActifNumberThisMonth", lotsThisMonth},
            {"lastInventoryDate", last}};
}

} // namespace

Domain productDashboardDomain()
{
    return Domain{"product_dashboard",
                  {},
                  {readableWith(customRoute(Verb::Get, "/Dashboard/Product", productFigures),
                                "product")}};
}

} // namespace zavo::server
