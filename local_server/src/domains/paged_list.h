#pragma once

// Sorting and paging of documents filtered in memory, for the searches whose
// criteria are not plain field filters. Sort keys are checked against the
// record's keys; nothing from the request reaches SQL.
#include "envelope.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zavo::server {

struct SortKey
{
    std::string field;
    bool descending = false;
};

// The order of a list the body names none for: the last entered first. By
// creation, not by id: the demo folder's past holds ids above the day's
// documents while it was entered long before them.
inline std::vector<SortKey> lastEnteredFirst(std::vector<SortKey> asked)
{
    if (asked.empty())
        asked = {SortKey{"createDate", true}, SortKey{"id", true}};
    return asked;
}

// The "_SortBy" object of a search body as fields of the record: a key is
// taken as written, else through `aliases`, else from snake case
// ("invoice_date" is "invoiceDate"); any other key, or a direction other
// than "ASC" or "DESC", is a 400. `fallback` applies when none is given;
// without one the rows keep their order.
std::vector<SortKey> sortKeys(const json &body,
                              const std::vector<std::string> &fields,
                              const std::map<std::string, std::string> &aliases,
                              std::optional<SortKey> fallback);

// {"totalListCount", "dataList"} of the page that "_Page" (from 1) and
// "_Take" (-1 or absent: every row) select, each row written by `reply`
// (none: the rows as they are).
json pagedList(std::vector<json> rows,
               const json &body,
               const std::vector<SortKey> &order,
               const std::function<json(const json &)> &reply);

// The same page as the text of its reply, each row's text made by `rowText`
// (rows that share large parts write them once).
std::string pagedListText(std::vector<json> rows,
                          const json &body,
                          const std::vector<SortKey> &order,
                          const std::function<std::string(const json &)> &rowText);

// "invoice_date" -> "invoiceDate".
std::string snakeToCamel(const std::string &snake);

} // namespace zavo::server
