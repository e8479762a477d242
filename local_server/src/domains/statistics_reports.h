#pragma once

// The statistics reports over partners and histories (statistics_histories.cpp).
#include "domain.h"

namespace zavo::server::statistics {

json yearOnYear(RequestContext &context);
json fidelityByWeek(RequestContext &context);
json saleHistory(RequestContext &context);
json arrivalHistory(RequestContext &context);

} // namespace zavo::server::statistics
