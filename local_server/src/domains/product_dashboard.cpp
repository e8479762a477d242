// The figures of the product dashboard, counted from the folder's products,
// lots and stock rows at the time of the request.
#include "domains/domains.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "server_state.h"

#include <chrono>
#include <ctime>

namespace zavo::server {

namespace {

using ProductClock = std::chrono::system_clock;

bool createdThisMonth(const json &record, ProductClock::time_point now)
{
    const json value = record.value("createDate", json());
    if (!value.is_string())
        return false;
    const auto created = parseIsoTime(value.get<std::string>());
    if (!created)
        return false;
    const std::time_t a = ProductClock::to_time_t(*created), b = ProductClock::to_time_t(now);
    std::tm ma{}, mb{};
    gmtime_r(&a, &ma);
    gmtime_r(&b, &mb);
    return ma.tm_year == mb.tm_year && ma.tm_mon == mb.tm_mon;
}

// Active products: state "1" (a product without a state counts as active).
// Active lots: state "1". The last inventory: the latest count date of any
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
        productsThisMonth += createdThisMonth(product, now) ? 1 : 0;
    }
    for (const auto &lot : state.store.all(stock::kLots)) {
        if (lot.value("state", json("1")) != json("1"))
            continue;
        ++lots;
        lotsThisMonth += createdThisMonth(lot, now) ? 1 : 0;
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
                  {customRoute(Verb::Get, "/Dashboard/Product", productFigures)}};
}

} // namespace zavo::server
