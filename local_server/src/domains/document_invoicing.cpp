#include "domains/document_invoicing.h"

#include "body_fields.h"
#include "domains/document_json.h"
#include "json_values.h"
#include "server_state.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace zavo::server {

namespace {

// The day of `date` ("YYYY-MM-DD…") moved to the end of its period: a
// fortnight ("Q") ends on the 15th or the month's last day, a decade ("D") on
// the 10th, the 20th or the last day, a month ("M") on its last day. Another
// code, or a text that is no date, is left as it is.
std::string endOfPeriod(const std::string &date, const std::string &type)
{
    using namespace std::chrono;
    if (date.size() < 10 || (type != "M" && type != "Q" && type != "D"))
        return date;
    const int y = std::atoi(date.substr(0, 4).c_str());
    const int m = std::atoi(date.substr(5, 2).c_str());
    const int d = std::atoi(date.substr(8, 2).c_str());
    const year_month_day_last last(year(y), month_day_last(month(static_cast<unsigned>(m))));
    if (!last.ok() || d < 1)
        return date;
    const int lastDay = static_cast<int>(static_cast<unsigned>(last.day()));
    int end = lastDay;
    if (type == "Q" && d <= 15)
        end = 15;
    else if (type == "D" && d <= 20)
        end = d <= 10 ? 10 : 20;
    char day[8];
    std::snprintf(day, sizeof day, "%02d", end);
    return date.substr(0, 8) + day + date.substr(10);
}

std::string dueDayOf(const json &condition, const std::string &invoiceDate)
{
    const auto days = [&](const char *key) {
        return static_cast<int>(integerOr(memberOf(condition, key)));
    };
    const std::string due = endOfPeriod(addDays(invoiceDate, days("daysToAddBefore")),
                                        textOr(memberOf(condition, "type")));
    return addDays(due, days("daysToAddAfter"));
}

} // namespace

std::string dueDateOf(const json &condition, const std::string &invoiceDate)
{
    if (!condition.is_object())
        return invoiceDate;
    return onLocalCalendar(invoiceDate, [&condition](const std::string &local) {
        return dueDayOf(condition, local);
    });
}

long long repostPeriod(ServerState &state,
                       const std::string &collection,
                       const json &body,
                       const std::function<void(json &invoice)> &repost)
{
    const json &period = body::object(body);
    requireDate(period.value("startDate", json()), "startDate");
    requireDate(period.value("endDate", json()), "endDate");
    long long count = 0;
    state.database.transaction([&] {
        for (json invoice : state.store.all(collection)) {
            if (!dayWithin(invoice["invoiceDate"],
                           memberOf(period, "startDate"),
                           memberOf(period, "endDate")))
                continue;
            ++count;
            if (memberOf(invoice, "manuallyModified") == true)
                continue;
            repost(invoice);
        }
    });
    return count;
}

} // namespace zavo::server
