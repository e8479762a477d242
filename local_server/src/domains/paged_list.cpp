#include "domains/paged_list.h"

#include "json_values.h"
#include "paging.h"

#include <algorithm>

namespace zavo::server {

std::string snakeToCamel(const std::string &snake)
{
    std::string out;
    bool upper = false;
    for (char c : snake) {
        if (c == '_') {
            upper = !out.empty();
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

std::vector<SortKey> sortKeys(const json &body,
                              const std::vector<std::string> &fields,
                              const std::map<std::string, std::string> &aliases,
                              std::optional<SortKey> fallback)
{
    std::vector<SortKey> order;
    const json sort = body.is_object() ? body.value("_SortBy", json()) : json();
    if (!sort.is_null() && !sort.is_object())
        throw invalidRequest("_SortBy needs an object of field to ASC or DESC");
    if (sort.is_object())
        for (const auto &[key, direction] : sort.items()) {
            std::string field = key;
            if (std::find(fields.begin(), fields.end(), field) == fields.end()) {
                const auto alias = aliases.find(key);
                field = alias != aliases.end() ? alias->second : snakeToCamel(key);
            }
            if (std::find(fields.begin(), fields.end(), field) == fields.end())
                throw ApiError(400,
                               "INVALID_FIELD",
                               "The request names a field that does not exist.",
                               "La requête désigne un champ qui n'existe pas.",
                               "_SortBy: " + key);
            if (direction != "ASC" && direction != "DESC")
                throw invalidRequest("_SortBy " + key + " needs ASC or DESC");
            order.push_back({field, direction == "DESC"});
        }
    if (order.empty() && fallback)
        order.push_back(std::move(*fallback));
    return order;
}

namespace {

// The window of the rows the body's paging asks for, once sorted in place.
std::pair<std::size_t, std::size_t> sortedWindow(std::vector<json> &rows,
                                                 const json &body,
                                                 const std::vector<SortKey> &order)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const json &a, const json &b) {
        for (const auto &key : order) {
            const json &left = a.is_object() && a.contains(key.field) ? memberOf(a, key.field)
                                                                      : json();
            const json &right = b.is_object() && b.contains(key.field) ? memberOf(b, key.field)
                                                                       : json();
            if (left == right)
                continue;
            // Nulls first in ascending order.
            const bool less = left.is_null() ? true : (right.is_null() ? false : left < right);
            return key.descending ? !less : less;
        }
        return false;
    });
    return pagingOf(body).window(rows.size());
}

} // namespace

json pagedList(std::vector<json> rows,
               const json &body,
               const std::vector<SortKey> &order,
               const std::function<json(const json &)> &reply)
{
    const auto [first, end] = sortedWindow(rows, body, order);
    json list = json::array();
    for (std::size_t i = first; i < end; ++i)
        list.push_back(reply ? reply(rows[i]) : std::move(rows[i]));
    json page = json::object();
    page["totalListCount"] = static_cast<long long>(rows.size());
    // Moved in: a page of long lines is megabytes of values to copy.
    page["dataList"] = std::move(list);
    return page;
}

std::string pagedListText(std::vector<json> rows,
                          const json &body,
                          const std::vector<SortKey> &order,
                          const std::function<std::string(const json &)> &rowText)
{
    const auto [first, end] = sortedWindow(rows, body, order);
    std::string text = "{\"totalListCount\":" + std::to_string(rows.size()) + ",\"dataList\":[";
    for (std::size_t i = first; i < end; ++i) {
        if (i != first)
            text += ',';
        text += rowText(rows[i]);
    }
    return text + "]}";
}

} // namespace zavo::server
