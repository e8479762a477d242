/*
 * Sorts, cuts and wraps rows already in memory for list searches. sortKeys turns the body's sort
 * request into checked fields; the two page builders take such an order, share one routine that
 * sorts the rows and finds the page's bounds, and differ in producing a JSON value or ready text.
 * The full list is sorted before the cut, so that pages follow one another in a single order.
 */
#include "domains/paged_list.h"

#include "iso_time.h"
#include "json_values.h"
#include "paging.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string_view>

namespace zavo::server {

// An underscore is dropped and raises the next character; leading ones raise nothing, so
// "_invoice__date" gives "invoiceDate".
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
    // Absent and null both mean that no order is asked; an empty object passes too and ends at the
    // fallback below.
    if (!sort.is_null() && !sort.is_object())
        throw invalidRequest("_SortBy needs an object of field to ASC or DESC");
    if (sort.is_object())
        for (const auto &[key, direction] : sort.items()) {
            std::string field = key;
            if (std::find(fields.begin(), fields.end(), field) == fields.end()) {
                const auto alias = aliases.find(key);
                field = alias != aliases.end() ? alias->second : snakeToCamel(key);
            }
            // The resolved name is tested again, so an alias or a camel-cased key must also lead
            // to a listed field; the error quotes the key as sent.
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

using Instant = std::chrono::system_clock::time_point;

// A text shaped "YYYY-MM-DDTHH:MM…", which the sort may read as a moment.
bool isDateTime(const std::string &text)
{
    return text.size() >= 16 && text[4] == '-' && text[7] == '-' && text[10] == 'T'
           && text[13] == ':';
}

// The zone a date-time text names ("Z", "+02:00"), empty for a local time.
std::string_view zoneOf(const std::string &text)
{
    const auto at = text.find_first_of("Z+-", 16);
    return at == std::string::npos ? std::string_view() : std::string_view(text).substr(at);
}

// One sort key's values, row by row, and, when its date-times are written in
// more than one form (a UTC stamp beside a local time, which their texts do
// not order), the moments they name.
struct KeyValues
{
    // Pointers into the caller's rows: the rows must neither move nor change until sorting is
    // over.
    std::vector<const json *> values;
    // Either empty, or one entry per row, with none where the value is no text or cannot be read
    // as a time.
    std::vector<std::optional<Instant>> instants;
};

KeyValues keyValues(const std::vector<json> &rows, const std::string &field)
{
    // Stands for a missing field, which thus sorts like a null; static, as its address is kept in
    // the result after the return.
    static const json none;
    KeyValues key;
    key.values.reserve(rows.size());
    std::optional<std::string_view> firstZone;
    bool mixed = false;
    for (const json &row : rows) {
        const json &value = row.is_object() && row.contains(field) ? memberOf(row, field) : none;
        key.values.push_back(&value);
        if (mixed || !value.is_string() || !isDateTime(value.get_ref<const std::string &>()))
            continue;
        const std::string_view zone = zoneOf(value.get_ref<const std::string &>());
        if (!firstZone)
            firstZone = zone;
        // Two unlike zones are enough, such as "Z" beside the empty zone of a local time. While
        // all agree, no text is parsed and the values are compared as written.
        mixed = zone != *firstZone;
    }
    if (!mixed)
        return key;
    key.instants.reserve(rows.size());
    for (const json *value : key.values)
        key.instants.push_back(value->is_string() ? parseIsoTime(value->get<std::string>())
                                                  : std::nullopt);
    return key;
}

// Whether row `a` goes before row `b` by this key, or nothing when they tie on it.
std::optional<bool> before(const KeyValues &key, std::size_t a, std::size_t b)
{
    // By moment, 11:00+02:00 goes before 10:00Z of the same day, since it is 09:00 in UTC; as text
    // it would come after.
    if (!key.instants.empty() && key.instants[a] && key.instants[b]) {
        if (*key.instants[a] == *key.instants[b])
            return std::nullopt;
        return *key.instants[a] < *key.instants[b];
    }
    const json &left = *key.values[a];
    const json &right = *key.values[b];
    if (left == right)
        return std::nullopt;
    // Nulls first in ascending order.
    return left.is_null() ? true : (right.is_null() ? false : left < right);
}

// The window of the rows the body's paging asks for, once sorted in place.
std::pair<std::size_t, std::size_t> sortedWindow(std::vector<json> &rows,
                                                 const json &body,
                                                 const std::vector<SortKey> &order)
{
    if (!order.empty()) {
        std::vector<KeyValues> keys;
        for (const auto &key : order)
            keys.push_back(keyValues(rows, key.field));
        // Positions are sorted instead of rows, since the key values are indexed by original
        // position and point into rows that must stay put.
        std::vector<std::size_t> positions(rows.size());
        std::iota(positions.begin(), positions.end(), std::size_t{0});
        std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
            // The first key that separates the two rows decides. before() reports a tie as
            // nothing, so negating its answer for a descending key never puts equal rows ahead of
            // each other; full ties keep the incoming order.
            for (std::size_t k = 0; k < order.size(); ++k)
                if (const auto less = before(keys[k], a, b))
                    return order[k].descending ? !*less : *less;
            return false;
        });
        std::vector<json> sorted;
        sorted.reserve(rows.size());
        for (const std::size_t position : positions)
            sorted.push_back(std::move(rows[position]));
        rows = std::move(sorted);
    }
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
    // Counts the rows of all pages, not of this one; rows moved out above still count, as the
    // vector keeps its size.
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
        // rowText must be set, unlike reply, and give valid JSON, for its text goes in as it is:
        // three rows with a window of 0 to 2 give {"totalListCount":3,"dataList":[A,B]}.
        text += rowText(rows[i]);
    }
    return text + "]}";
}

} // namespace zavo::server
