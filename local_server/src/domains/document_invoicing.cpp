#include "domains/document_invoicing.h"

#include "body_fields.h"
#include "domains/document_json.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server {

std::string dueDateOf(const json &condition, const std::string &invoiceDate)
{
    if (!condition.is_object())
        return invoiceDate;
    std::string due = addDays(invoiceDate,
                              static_cast<int>(integerOr(memberOf(condition, "daysToAddBefore"))));
    if (memberOf(condition, "type") == "M") {
        std::string next = due;
        while (next.substr(5, 2) == due.substr(5, 2))
            next = addDays(next, 1);
        due = addDays(next, -1);
        due = addDays(due, static_cast<int>(integerOr(memberOf(condition, "daysToAddAfter"))));
    }
    return due;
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
    const json end = addDays(memberAs<std::string>(period, "endDate").substr(0, 10), 1)
                     + "T00:00:00.000";
    state.database.transaction([&] {
        for (json invoice : state.store.all(collection)) {
            if (compareDates(invoice["invoiceDate"], memberOf(period, "startDate")).value_or(-1) < 0
                || compareDates(invoice["invoiceDate"], end).value_or(1) >= 0)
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
