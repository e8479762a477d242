#pragma once

// The routes of the printed documents, one file per family; print.cpp
// gathers them into one domain.
#include "domain.h"
#include "printing/print_values.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server::print {

std::vector<Route> saleRoutes();
std::vector<Route> documentRoutes(); // purchase documents and labels
std::vector<Route> reportRoutes();
// GET "/Print/Stat/Dashboard": the stored dashboard with its widgets' figures.
json statDashboardPrint(RequestContext &context);

// The reader's language of a request.
printing::Wording wordingOf(const RequestContext &context);
// An optional query value: absent or empty is none.
std::optional<std::string> optionalQuery(const RequestContext &context, const std::string &name);
// A query date ("2025-01-31 00:00:00.000" or ISO) as ISO 8601 text; a value
// that is no date is a 400.
std::optional<std::string> optionalQueryDate(const RequestContext &context, const std::string &name);
// The same for a value named `name` read elsewhere (a mail's parameters).
std::optional<std::string> optionalDate(const std::string &name, std::optional<std::string> value);

} // namespace zavo::server::print
