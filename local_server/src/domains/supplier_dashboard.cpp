// The figures of the suppliers dashboard, counted from the folder's
// suppliers and purchase documents at the time of the request.
#include "domains/arrivals_records.h"
#include "domains/domains.h"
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

// A purchase: an order document past the quote stage (credit notes and
// quotes buy nothing).
bool isPurchase(const json &header)
{
    return header.value("type", json("ORDER")) == json("ORDER")
           && header.value("status", json()) != json("Q");
}

// Active: every supplier (a supplier has no blocked state); this month: those
// created in the current calendar month. Ordering: the suppliers with a
// purchase, in all and over the rolling 7 and 30 days before now, by the
// document's date (its delivery date; a document dated ahead is not yet in
// the window).
json supplierFigures(RequestContext &context)
{
    ServerState &state = context.state;
    const SystemClock::time_point now = state.clock.now();
    long long active = 0, activeThisMonth = 0;
    for (const auto &supplier : state.store.all("Supplier")) {
        ++active;
        if (const auto created = timeOf(supplier, "createDate"); created && sameMonth(*created, now))
            ++activeThisMonth;
    }
    std::set<long long> ordering, inWeek, inMonth;
    for (const auto &header : state.store.all(arrivals::kHeaders)) {
        const json supplierId = header.value("supplierId", json());
        if (!isPurchase(header) || !supplierId.is_number_integer())
            continue;
        const long long id = supplierId.get<long long>();
        ordering.insert(id);
        const auto date = timeOf(header, "deliveryDate");
        if (!date || *date > now)
            continue;
        const auto age = now - *date;
        if (age <= std::chrono::hours(24 * 7))
            inWeek.insert(id);
        if (age <= std::chrono::hours(24 * 30))
            inMonth.insert(id);
    }
    return {{"supplierActifNumber", active},
            {"supplierActifNumberThisMonth", activeThisMonth},
            {"supplierOrderingNumber", static_cast<long long>(ordering.size())},
            {"supplierOrderingNumberInWeek", static_cast<long long>(inWeek.size())},
            {"supplierOrderingNumberInMonth", static_cast<long long>(inMonth.size())}};
}

} // namespace

Domain supplierDashboardDomain()
{
    return Domain{"supplier_dashboard",
                  {},
                  {customRoute(Verb::Get, "/Dashboard/Supplier", supplierFigures)}};
}

} // namespace zavo::server
