/*
 * Computes partner activity counts for a dashboard from partner records and documents passed in as
 * JSON. The periods hang on the caller's `now`, with months and days taken in the server's local
 * time zone. Partners are counted by creation month; documents are reduced to sets of partner ids,
 * so that a partner with several orders counts once.
 */
#include "domains/partner_dashboard.h"

#include "clock.h"
#include "domains/document_json.h"
#include "iso_time.h"

#include <ctime>
#include <optional>
#include <set>

namespace zavo::server {

namespace {

using PartnerClock = std::chrono::system_clock;

std::optional<PartnerClock::time_point> partnerTimeOf(const json &record, const char *key)
{
    const json value = record.value(key, json());
    if (!value.is_string())
        return std::nullopt;
    return parseIsoTime(value.get<std::string>());
}

// The year is compared too, or the same month of another year would match.
bool sameCalendarMonth(PartnerClock::time_point a, PartnerClock::time_point b)
{
    const std::time_t ta = PartnerClock::to_time_t(a), tb = PartnerClock::to_time_t(b);
    std::tm ma{}, mb{};
    localtime_r(&ta, &ma);
    localtime_r(&tb, &mb);
    return ma.tm_year == mb.tm_year && ma.tm_mon == mb.tm_mon;
}

// An order placed: a document of type ORDER past the quote stage.
bool placedOrder(const json &document)
{
    // A document without a type counts as an order, and one without a status as placed.
    return document.value("type", json("ORDER")) == json("ORDER")
           && document.value("status", json()) != json("Q");
}

// The same local time of day `days` calendar days before `now`: a rolling
// week holding a clock change lasts 167 or 169 hours.
PartnerClock::time_point localDaysBefore(PartnerClock::time_point now, int days)
{
    return parseIsoTime(addDays(Clock::localIso(now), -days)).value_or(now);
}

} // namespace

bool createdInMonthOf(const json &record, PartnerClock::time_point now)
{
    const auto created = partnerTimeOf(record, "createDate");
    return created && sameCalendarMonth(*created, now);
}

json partnerDashboardFigures(const std::string &prefix,
                             PartnerClock::time_point now,
                             const std::vector<json> &partners,
                             const std::vector<json> &documents,
                             const char *partnerKey)
{
    long long activeThisMonth = 0;
    for (const auto &partner : partners)
        activeThisMonth += createdInMonthOf(partner, now) ? 1 : 0;
    std::set<long long> ordering, inWeek, inMonth;
    const PartnerClock::time_point weekStart = localDaysBefore(now, 7);
    const PartnerClock::time_point monthStart = localDaysBefore(now, 30);
    for (const auto &order : documents) {
        if (!placedOrder(order))
            continue;
        const json partnerId = order.value(partnerKey, json());
        // A document naming no partner, or naming it by anything but a whole number, enters no
        // count.
        if (!partnerId.is_number_integer())
            continue;
        const long long id = partnerId.get<long long>();
        // Added before the date is looked at: an order with no readable date, or one dated after
        // `now`, still marks its partner as ordering but enters neither period.
        ordering.insert(id);
        const auto date = partnerTimeOf(order, "createDate");
        if (!date || *date > now)
            continue;
        // Both starts are included and the week lies within the month: orders 3 and 20 days old
        // from partner 7 put it once in each set.
        if (*date >= weekStart)
            inWeek.insert(id);
        if (*date >= monthStart)
            inMonth.insert(id);
    }
    return {{prefix + "ActifNumber", static_cast<long long>(partners.size())},
            {prefix + "ActifNumberThisMonth", activeThisMonth},
            {prefix + "OrderingNumber", static_cast<long long>(ordering.size())},
            {prefix + "OrderingNumberInWeek", static_cast<long long>(inWeek.size())},
            {prefix + "OrderingNumberInMonth", static_cast<long long>(inMonth.size())}};
}

} // namespace zavo::server
