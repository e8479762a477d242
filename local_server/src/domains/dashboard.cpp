#include "domains/domains.h"
#include "domains/arrivals_records.h"
#include "domains/manager_home_figures.h"
#include "domains/partner_dashboard.h"
#include "domains/picker_reads.h"
#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "envelope.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"
#include "user_directory.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

namespace zavo::server {

namespace {

using OperatorClock = std::chrono::system_clock;

long long countCreatedThisMonth(const std::vector<json> &records, OperatorClock::time_point now)
{
    return std::count_if(records.begin(), records.end(), [now](const json &record) {
        return createdInMonthOf(record, now);
    });
}

std::vector<json> ordersOf(ServerState &state, const char *collection)
{
    std::vector<json> orders = stock::allRecords(state, collection);
    std::erase_if(orders, [](const json &header) {
        return textOr(memberOf(header, "type"), "ORDER") != "ORDER";
    });
    return orders;
}

// Every user lands on this home, whatever his profile reads: a figure is
// counted only for a profile that reads what it counts, and is 0 otherwise.
bool reads(const RequestContext &context, const std::vector<std::string> &rights)
{
    return users::grantsAny(context.state, *context.userId(), rights, "canRead");
}

// The month's activity: the sales and supplier orders entered, the
// customers, products and lots created since the first of the month.
void countMonthActivity(const RequestContext &context, json &figures)
{
    ServerState &state = context.state;
    const OperatorClock::time_point now = state.clock.now();
    const auto count = [&](const char *figure,
                           const std::vector<std::string> &readers,
                           const std::function<std::vector<json>()> &records) {
        figures[figure] = reads(context, readers) ? countCreatedThisMonth(records(), now) : 0;
    };
    count("monthSaleOrderSeizureCount", {"sale"}, [&] { return ordersOf(state, sales::kHeaders); });
    count("monthArrivalOrderSeizureCount", {"arrival"}, [&] {
        return ordersOf(state, arrivals::kHeaders);
    });
    count("monthCustomerCreatedCount", readersOf("customer"), [&] {
        return stock::allRecords(state, "Customer");
    });
    count("monthProductCreatedCount", readersOf("product"), [&] {
        return stock::allRecords(state, "Product");
    });
    count("monthLotCreatedCount", readersOf("stock"), [&] {
        return stock::allRecords(state, stock::kLots);
    });
}

constexpr std::size_t kLastOrders = 10;

// Counted at each request from the sales documents: the orders by state
// and the latest entered.
void countOrders(ServerState &state, json &figures)
{
    std::map<long long, long long> linesPerHeader;
    for (const auto &line : state.store.all(sales::kLines))
        ++linesPerHeader[integerOr(memberOf(line, "headerId"))];
    std::vector<json> orders = ordersOf(state, sales::kHeaders);
    long long unconfirmed = 0, partial = 0, confirmed = 0;
    for (const auto &header : orders) {
        const std::string status = textOr(memberOf(header, "status"));
        unconfirmed += status == "O";
        partial += status == "P";
        confirmed += status == "C";
    }
    // The latest entered first: by creation, then by number (the demo's past
    // carries ids above the day's documents, so an id says nothing of it).
    using Entered = std::pair<OperatorClock::time_point, std::string>;
    std::vector<std::pair<Entered, const json *>> latest;
    for (const auto &order : orders)
        latest.push_back({{parseIsoTime(textOr(memberOf(order, "createDate"))).value_or(OperatorClock::time_point{}),
                           textOr(memberOf(order, "header"))},
                          &order});
    std::sort(latest.begin(), latest.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    json last = json::array();
    for (std::size_t i = 0; i < latest.size() && i < kLastOrders; ++i) {
        const json &order = *latest[i].second;
        const long long id = integerOr(memberOf(order, "id"));
        const bool invoiced = !memberOf(order, "invoiceId").is_null();
        last.push_back({{"orderId", id},
                        {"orderNumber", textOr(memberOf(order, "header"))},
                        {"customerName", textOr(memberOf(order, "customerCompanyName"))},
                        {"orderLinesCount", linesPerHeader[id]},
                        {"status", invoiced ? std::string("INVOICED") : textOr(memberOf(order, "status"))}});
    }
    figures["orderNonConfirmedCount"] = unconfirmed;
    figures["orderPartialCount"] = partial;
    figures["orderConfirmedCount"] = confirmed;
    figures["lastOrders"] = last;
}

// Counted at each request: the order counters and the latest orders follow
// the sales documents, the month activity the folder's records.
json operatorFigures(RequestContext &context)
{
    json figures{{"orderNonConfirmedCount", 0},
                 {"orderPartialCount", 0},
                 {"orderConfirmedCount", 0},
                 {"lastOrders", json::array()}};
    if (reads(context, {"sale"}))
        countOrders(context.state, figures);
    countMonthActivity(context, figures);
    return figures;
}

} // namespace

Domain dashboardDomain()
{
    return Domain{"dashboard",
                  {},
                  {readableWith(customRoute(Verb::Get, "/Dashboard/Home", managerHomeFigures),
                                "dashboard"),
                   // Every user who is not a manager lands on it.
                   forEverySession(
                       customRoute(Verb::Get, "/Dashboard/Home/Operator", operatorFigures))}};
}

} // namespace zavo::server
