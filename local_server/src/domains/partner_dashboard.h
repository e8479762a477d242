#pragma once

// The counters shared by the customers' and the suppliers' dashboards,
// counted from the folder at the time of the request.
#include "domain.h"

#include <chrono>
#include <vector>

namespace zavo::server {

// Whether the record's "createDate" falls in the calendar month of `now` (UTC).
bool createdInMonthOf(const json &record, std::chrono::system_clock::time_point now);

// `partners`: the partners counted as active, "this month" by their
// "createDate". `documents`: the sales or purchase documents; a partner is
// one placing an order (or being bought from) for its orders, by their
// `partnerKey`: documents of type ORDER past the quote stage (quotes and
// credit notes order nothing), over the rolling 7 and 30 days by the day
// they were placed, their "createDate", counted back on the local calendar
// to the same time of day. The keys are `prefix` followed by
// "ActifNumber", "ActifNumberThisMonth", "OrderingNumber",
// "OrderingNumberInWeek" and "OrderingNumberInMonth".
json partnerDashboardFigures(const std::string &prefix,
                             std::chrono::system_clock::time_point now,
                             const std::vector<json> &partners,
                             const std::vector<json> &documents,
                             const char *partnerKey);

} // namespace zavo::server
