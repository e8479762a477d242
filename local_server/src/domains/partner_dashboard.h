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
// "createDate". `orders`: the documents that make a partner one "in
// purchasing" (or ordering), by their `partnerKey` and over the rolling 7 and
// 30 days by their `dateKey` (a document dated ahead is not in the window
// yet). The keys are `prefix` followed by "ActifNumber",
// "ActifNumberThisMonth", "OrderingNumber", "OrderingNumberInWeek" and
// "OrderingNumberInMonth".
json partnerDashboardFigures(const std::string &prefix,
                             std::chrono::system_clock::time_point now,
                             const std::vector<json> &partners,
                             const std::vector<json> &orders,
                             const char *partnerKey,
                             const char *dateKey);

} // namespace zavo::server
