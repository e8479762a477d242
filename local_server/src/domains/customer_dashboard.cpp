// The figures of the customers dashboard, counted from the folder's
// customers and sales orders at the time of the request.
#include "domains/domains.h"
#include "domains/sales_records.h"
#include "iso_time.h"
#include "server_state.h"

#include <chrono>
#include <ctime>
#include <set>

namespace zavo::server {

namespace {

using SystemClock = std::chrono::system_clock;

std::optional<SystemClock::time_point> timeOf(const json &record, const char *key)
{
    const json value = record.value(key, json());
    if (!value.is_string())
        return std::nullopt;
    return parseIsoTime(value.get<std::string>());
}

bool sameMonth(SystemClock::time_point a, SystemClock::time_point b)
{
    const std::time_t ta = SystemClock::to_time_t(a), tb = SystemClock::to_time_t(b);
    std::tm ma{}, mb{};
    gmtime_r(&ta, &ma);
    gmtime_r(&tb, &mb);
    return ma.tm_year == mb.tm_year && ma.tm_mon == mb.tm_mon;
}

// Active: every customer not blocked. Ordering: the customers with a sales
// order, in all and over the last 7 and 30 days (by the order's date).
json customerFigures(RequestContext &context)
{
    ServerState &state = context.state;
    const SystemClock::time_point now = state.clock.now();
    long long active = 0, activeThisMonth = 0;
    for (const auto &customer : state.store.all("Customer")) {
        if (customer.value("accountingStatus", json("A")) == json("B"))
            continue;
        ++active;
        if (const auto created = timeOf(customer, "createDate"); created && sameMonth(*created, now))
            ++activeThisMonth;
    }
    std::set<long long> ordering, inWeek, inMonth;
    for (const auto &header : state.store.all(sales::kHeaders)) {
        if (header.value("type", json("ORDER")) != json("ORDER"))
            continue;
        const json customerId = header.value("customerId", json());
        if (!customerId.is_number_integer())
            continue;
        const long long id = customerId.get<long long>();
        ordering.insert(id);
        const auto date = timeOf(header, "createDate");
        if (!date || *date > now)
            continue;
        const auto age = now - *date;
        if (age <= std::chrono::hours(24 * 7))
            inWeek.insert(id);
        if (age <= std::chrono::hours(24 * 30))
            inMonth.insert(id);
    }
    return {{"customerActifNumber", active},
            {"customerActifNumberThisMonth", activeThisMonth},
            {"customerOrderingNumber", static_cast<long long>(ordering.size())},
            {"customerOrderingNumberInWeek", static_cast<long long>(inWeek.size())},
            {"customerOrderingNumberInMonth", static_cast<long long>(inMonth.size())}};
}

} // namespace

Domain customerDashboardDomain()
{
    return Domain{"customer_dashboard",
                  {},
                  {customRoute(Verb::Get, "/Dashboard/Customer", customerFigures)}};
}

} // namespace zavo::server
