#include "domains/stat_queries.h"

#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/stat_sources.h"
#include "iso_time.h"
#include "server_state.h"
#include "user_directory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

namespace zavo::server {

namespace {

using stat::ColumnPlan;
using stat::Use;

constexpr long long kRawRowsCap = 500;

ApiError badQuery(const std::string &english, const std::string &french)
{
    return ApiError(400, "INVALID_REQUEST", english, french);
}

std::vector<std::string> textList(const json &in, const std::string &key)
{
    std::vector<std::string> out;
    if (!in.contains(key) || memberOf(in, key).is_null())
        return out;
    if (!memberOf(in, key).is_array())
        throw invalidRequest(key + " needs a list of texts");
    for (const json &item : memberOf(in, key)) {
        if (!item.is_string())
            throw invalidRequest(key + " needs a list of texts");
        out.push_back(item.get<std::string>());
    }
    return out;
}

// A period bound: a date alone stands for the whole local day, a date-time
// for its instant.
struct PeriodBound
{
    std::string day;
    std::optional<std::chrono::system_clock::time_point> instant;
    // The instant is its day's local midnight.
    bool atMidnight = false;
};

std::optional<PeriodBound> bound(const json &in, const std::string &key)
{
    const auto text = body::optionalText(in, key);
    if (!text)
        return std::nullopt;
    const auto instant = parseIsoTime(*text);
    if (!instant)
        throw invalidRequest(key + " needs an ISO 8601 date");
    if (text->size() == 10)
        return PeriodBound{*text, std::nullopt};
    const std::string day = localDay(*instant);
    return PeriodBound{day, *instant, parseIsoTime(day) == instant};
}

bool beforeStart(std::chrono::system_clock::time_point at, const PeriodBound &start)
{
    return start.instant ? at < *start.instant : localDay(at) < start.day;
}

// A period's end at a local midnight is where the next period begins (a
// dashboard's previous period ends at the instant its own one starts): the
// documents of that midnight are the next period's, counted there alone.
bool afterEnd(std::chrono::system_clock::time_point at, const PeriodBound &end)
{
    if (!end.instant)
        return localDay(at) > end.day;
    if (end.atMidnight)
        return at >= *end.instant;
    return !upperBoundAt(*end.instant).keeps(at);
}

std::string twoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// ISO 8601 week of a date: "2026-W51".
std::string isoWeek(int year, int month, int day)
{
    auto daysFromCivil = [](int y, int m, int d) {
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = y - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    };
    const int days = daysFromCivil(year, month, day);
    const int weekday = ((days % 7) + 7 + 3) % 7; // Monday 0
    const int thursday = days - weekday + 3;
    // The week belongs to the year of its Thursday.
    int weekYear = year + 1;
    while (daysFromCivil(weekYear, 1, 1) > thursday)
        --weekYear;
    const int week = (thursday - daysFromCivil(weekYear, 1, 1)) / 7 + 1;
    return std::to_string(weekYear) + "-W" + twoDigits(week);
}

// The rows' dates read as instants and as local days, each text once: many
// rows share their document's date, and every local time reading costs.
class DateReadings
{
public:
    std::optional<std::chrono::system_clock::time_point> instant(const SqlValue &value)
    {
        auto [at, added] = instants_.try_emplace(stat::valueText(value));
        if (added)
            at->second = parseIsoTime(at->first);
        return at->second;
    }

    const std::string &localDay(const std::string &text)
    {
        auto [at, added] = days_.try_emplace(text);
        if (added)
            at->second = localDayOf(text);
        return at->second;
    }

private:
    std::unordered_map<std::string, std::optional<std::chrono::system_clock::time_point>> instants_;
    std::unordered_map<std::string, std::string> days_;
};

std::string shaped(const ColumnPlan &plan, const SqlValue &value, DateReadings &dates)
{
    const std::string text = stat::valueText(value);
    switch (plan.shape) {
    case stat::Shape::Plain:
        return text;
    case stat::Shape::Present:
        return text.empty() ? "false" : "true";
    case stat::Shape::Flag:
        // SQLite reads a JSON true as 1 and false as 0.
        return text.empty() ? text : text == "0" ? "false" : "true";
    default:
        break;
    }
    // Days, weeks and months are the user's, in local time.
    const std::string &date = dates.localDay(text);
    if (date.empty())
        return {};
    const int year = std::atoi(date.substr(0, 4).c_str());
    const int month = std::atoi(date.substr(5, 2).c_str());
    const int day = std::atoi(date.substr(8, 2).c_str());
    switch (plan.shape) {
    case stat::Shape::Day:
        return date;
    case stat::Shape::Week:
        return isoWeek(year, month, day);
    case stat::Shape::Month:
        return date.substr(0, 7);
    case stat::Shape::Semester:
        return date.substr(0, 4) + (month <= 6 ? "-S1" : "-S2");
    case stat::Shape::Year:
        return date.substr(0, 4);
    default:
        return text;
    }
}

// An amount as the documents keep it, to the cent ("96.00", "68.40"); a
// text that is no number stays as it is.
std::string centsText(const std::string &text)
{
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || !end || *end != '\0' || !std::isfinite(value))
        return text;
    char cents[64];
    std::snprintf(cents, sizeof cents, "%.2f", roundTo(value, 2) + 0.0);
    return cents;
}

struct Filter
{
    std::size_t column;
    bool keep; // "in": keep the rows whose value is listed
    std::set<std::string> values;
};

// The columns every query reads: its own, then the date, then the filters'.
struct QueryColumns
{
    std::vector<ColumnPlan> plans;
    std::optional<std::size_t> date;
    std::optional<PeriodBound> from;
    std::optional<PeriodBound> to;
    std::vector<Filter> filters;
};

void addCommonColumns(QueryColumns &columns, const std::string &source, const json &in)
{
    columns.from = bound(in, "date_from");
    columns.to = bound(in, "date_to");
    if (columns.from || columns.to) {
        if (const auto date = stat::planDate(source)) {
            columns.date = columns.plans.size();
            columns.plans.push_back(*date);
        }
    }
    if (!in.contains("filters") || memberOf(in, "filters").is_null())
        return;
    if (!memberOf(in, "filters").is_array())
        throw invalidRequest("filters needs a list");
    for (const json &item : memberOf(in, "filters")) {
        const json &filter = body::object(item);
        const std::string op = body::optionalText(filter, "op").value_or("in");
        if (op != "in" && op != "not_in")
            throw badQuery("The filter operator \"" + op + "\" is not known.",
                           "L'opérateur de filtre \"" + op + "\" n'est pas connu.");
        const std::vector<std::string> values = textList(filter, "values");
        columns.filters.push_back({columns.plans.size(), op == "in", {values.begin(), values.end()}});
        columns.plans.push_back(
            stat::planField(source, body::text(filter, "field"), Use::Dimension));
    }
}

// The rows the period and the filters keep.
bool kept(const QueryColumns &columns, DateReadings &dates, const std::vector<SqlValue> &row)
{
    if (columns.from || columns.to) {
        if (!columns.date)
            return true; // a table without date: the period does not apply
        const auto at = dates.instant(row[*columns.date]);
        if (!at || (columns.from && beforeStart(*at, *columns.from))
            || (columns.to && afterEnd(*at, *columns.to)))
            return false;
    }
    for (const Filter &filter : columns.filters) {
        const bool listed = filter.values.count(shaped(columns.plans[filter.column],
                                                       row[filter.column], dates));
        if (listed != filter.keep)
            return false;
    }
    return true;
}

// How a credit note's row counts in a measure.
enum class OnCredit {
    Kept,     // as stored (margins carry their own sign)
    Deducted, // an amount, counted against the others
    Goods     // a quantity: taken back by a return, none on a price credited
};

OnCredit onCreditOf(const std::string &path)
{
    return stat::countsAgainstCredit(path) ? OnCredit::Deducted
           : stat::countsGoods(path)       ? OnCredit::Goods
                                           : OnCredit::Kept;
}

// A row's value of a measure as a credit note counts it.
double creditedValue(double value, OnCredit onCredit, bool credit, bool goodsBack)
{
    if (credit && onCredit == OnCredit::Deducted)
        return -std::abs(value);
    if (credit && onCredit == OnCredit::Goods)
        return goodsBack ? -std::abs(value) : 0.0;
    return value;
}

// The columns of a source's document type and kind of credit, appended to
// the plans; none for a table whose amounts carry their sign.
std::optional<std::size_t> addTypeColumns(std::vector<ColumnPlan> &plans, const std::string &source)
{
    const auto type = stat::planDocumentType(source);
    if (!type)
        return std::nullopt;
    plans.push_back(*type);
    plans.push_back(stat::planCreditNoteType(source).value_or(ColumnPlan{}));
    return plans.size() - 2;
}

struct Measure
{
    std::string key;
    std::string aggregator;
    std::optional<std::size_t> column; // none: the row count
    OnCredit onCredit = OnCredit::Kept;
    // A percentage of a group is its margin over the amount (or cost) it is
    // made on, both added over the group's rows.
    std::optional<std::pair<std::size_t, std::size_t>> ratio{};
    // The decimals the summed values are stored with: a sum of amounts has
    // their cents, a sum of quantities their grams, never a binary remainder.
    int decimals = 6;
};

// The decimals a measure's stored values carry.
int storedDecimals(const std::string &path)
{
    if (stat::isAmount(path))
        return 2;
    return onCreditOf(path) == OnCredit::Goods ? 3 : 6;
}

struct Accumulator
{
    double sum = 0;
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    long long count = 0;

    void add(double value)
    {
        sum += value;
        min = std::min(min, value);
        max = std::max(max, value);
        ++count;
    }
    // A group without values (none of its rows) reads 0 whatever the
    // aggregator. The sum is settled on the values' own decimals, the average
    // on the sixth, beyond any value's.
    double result(const std::string &aggregator, int decimals) const
    {
        if (aggregator == "count")
            return double(count);
        if (count == 0)
            return 0;
        const double settledSum = roundTo(sum, decimals) + 0.0;
        if (aggregator == "avg")
            return settledQuantity(settledSum / double(count));
        if (aggregator == "min")
            return min;
        if (aggregator == "max")
            return max;
        return settledSum;
    }
};

// The columns a percentage worked out from the documents divides: its
// margin and the amount or cost it is a percentage of.
std::optional<std::pair<std::size_t, std::size_t>> ratioColumns(QueryColumns &columns, const ColumnPlan &plan)
{
    static const std::map<std::string, std::string> bases{{"#margin_gross_percent", "#goods_amount"},
                                                          {"#mark_percent", "#goods_cost"}};
    const auto base = bases.find(plan.key);
    if (base == bases.end())
        return std::nullopt;
    ColumnPlan margin = plan;
    margin.key = "#margin_gross_amount";
    ColumnPlan whole = plan;
    whole.key = base->second;
    columns.plans.push_back(std::move(margin));
    columns.plans.push_back(std::move(whole));
    return std::pair{columns.plans.size() - 2, columns.plans.size() - 1};
}

std::vector<Measure> measuresOf(QueryColumns &columns, const std::string &source, const json &in)
{
    static const std::set<std::string> aggregators{"sum", "avg", "min", "max", "count"};
    std::vector<Measure> measures;
    if (!in.contains("fields") || memberOf(in, "fields").is_null())
        return measures;
    if (!memberOf(in, "fields").is_array())
        throw invalidRequest("fields needs a list");
    for (const json &item : memberOf(in, "fields")) {
        const json &field = body::object(item);
        const std::string path = body::optionalText(field, "path").value_or("");
        const std::string aggregator = body::optionalText(field, "aggregator").value_or("sum");
        if (!aggregators.count(aggregator))
            throw badQuery("The aggregator \"" + aggregator + "\" is not known.",
                           "L'agrégat \"" + aggregator + "\" n'est pas connu.");
        Measure measure;
        measure.key = body::optionalText(field, "key").value_or("f" + std::to_string(measures.size()));
        measure.aggregator = aggregator;
        ColumnPlan plan = stat::planField(source, path, Use::Measure);
        // An empty field (also below a join) is the row count; a field this
        // server keeps nowhere reads as null, so it adds 0.
        const bool rowCount = path.empty() || path.back() == '.';
        if (!rowCount) {
            measure.onCredit = onCreditOf(path);
            measure.decimals = storedDecimals(path);
            measure.ratio = ratioColumns(columns, plan);
            measure.column = columns.plans.size();
            columns.plans.push_back(std::move(plan));
        }
        measures.push_back(std::move(measure));
    }
    return measures;
}

// A measure of a raw row as the grouped rows count it: a credit note's
// amount against the sales, its goods as they moved; amounts with their
// cents, margin percentages to the cent, quantities to the gram, prices as
// stored.
std::string rawMeasure(const std::string &path, const SqlValue &value, bool credit, bool goodsBack)
{
    static const std::set<std::string> percentages{"margin_gross_percent", "mark_percent"};
    const std::string field = path.substr(path.rfind('.') == std::string::npos ? 0 : path.rfind('.') + 1);
    const OnCredit onCredit = onCreditOf(path);
    double number = creditedValue(stat::valueNumber(value), onCredit, credit, goodsBack);
    if (stat::isAmount(path))
        return centsText(stat::valueText(SqlValue(round2(number) + 0.0)));
    if (onCredit == OnCredit::Goods)
        number = roundTo(number, 3);
    else if (percentages.count(field))
        number = round2(number);
    return stat::valueText(SqlValue(number + 0.0));
}

// The source a query body names, read by the session's profile.
void requireQueriedSourceReader(const RequestContext &context)
{
    const json &in = body::object(context.body);
    const std::string source = body::text(in, "table_slug");
    stat::requireSource(source);
    stat::requireSourceReader(context, source);
}

json groupBy(RequestContext &context)
{
    requireQueriedSourceReader(context);
    return stat::groupByAnswer(context.state, context.body);
}

json raw(RequestContext &context)
{
    requireQueriedSourceReader(context);
    return stat::rawAnswer(context.state, context.body);
}

} // namespace

const std::string &stat::rightOfSource(const std::string &source)
{
    static const std::vector<std::pair<std::string, std::string>>
        rightsByPrefix{{"sal_", "sale"},
                       {"arr_", "arrival"},
                       {"stk_", "stock"},
                       {"inv_", "stock"},
                       {"cus_", "customer"},
                       {"sup_", "supplier"},
                       {"prd_", "product"},
                       {"mfg_", "manufacturing"}};
    for (const auto &[prefix, right] : rightsByPrefix)
        if (source.starts_with(prefix))
            return right;
    throw std::logic_error("no right for the statistics source " + source);
}

void stat::requireSourceReader(const RequestContext &context, const std::string &source)
{
    const std::string &right = rightOfSource(source);
    const std::optional<long long> user = context.userId();
    if (!user || !users::grants(context.state, *user, right, "canRead"))
        throw rightRefusal(right, "canRead");
}

json stat::groupByAnswer(ServerState &state, const json &query)
{
    const json &in = body::object(query);
    const std::string source = body::text(in, "table_slug");
    stat::requireSource(source);
    QueryColumns columns;
    const std::vector<std::string> dimensions = textList(in, "group_by");
    for (const std::string &path : dimensions)
        columns.plans.push_back(stat::planField(source, path, Use::Dimension));
    std::vector<Measure> measures = measuresOf(columns, source, in);
    if (measures.empty())
        measures.push_back({"count", "count", std::nullopt});
    addCommonColumns(columns, source, in);
    const std::optional<std::size_t> typeColumn = addTypeColumns(columns.plans, source);

    struct Group
    {
        std::string key;
        std::vector<Accumulator> values;
        std::vector<std::pair<double, double>> ratios; // margin and base, per measure
    };
    const auto result = [&measures](const Group &group, std::size_t m) {
        const Measure &measure = measures[m];
        const bool whole = measure.aggregator == "sum" || measure.aggregator == "avg";
        if (measure.ratio && whole)
            return group.ratios[m].second == 0 ? 0.0
                                               : group.ratios[m].first * 100 / group.ratios[m].second;
        return group.values[m].result(measure.aggregator, measure.decimals);
    };
    std::vector<Group> groups;
    std::unordered_map<std::string, std::size_t> groupIndex;
    DateReadings dates;
    for (const auto &row : stat::readColumns(state, source, columns.plans)) {
        if (!kept(columns, dates, row))
            continue;
        std::string key;
        for (std::size_t d = 0; d < dimensions.size(); ++d)
            key += (d ? std::string(shared::stat::kGroupKeyJoin) : "")
                   + shaped(columns.plans[d], row[d], dates);
        if (dimensions.empty())
            key = "total";
        auto [it, added] = groupIndex.emplace(key, groups.size());
        if (added)
            groups.push_back({key, std::vector<Accumulator>(measures.size()),
                              std::vector<std::pair<double, double>>(measures.size())});
        Group &group = groups[it->second];
        const bool credit = typeColumn && stat::valueText(row[*typeColumn]) == "CREDIT_NOTE";
        const bool goodsBack = credit && stat::valueText(row[*typeColumn + 1]) == "RETURN";
        for (std::size_t m = 0; m < measures.size(); ++m) {
            const Measure &measure = measures[m];
            const double value = measure.column ? creditedValue(stat::valueNumber(row[*measure.column]),
                                                                measure.onCredit, credit, goodsBack)
                                                : 1;
            group.values[m].add(value);
            if (measure.ratio) {
                group.ratios[m].first += stat::valueNumber(row[measure.ratio->first]);
                group.ratios[m].second += stat::valueNumber(row[measure.ratio->second]);
            }
        }
    }
    // Largest first, by the first measure; ties keep the order of the rows.
    std::stable_sort(groups.begin(), groups.end(), [&](const Group &a, const Group &b) {
        return result(a, 0) > result(b, 0);
    });
    json out = json::object();
    for (const Group &group : groups) {
        json values = json::object();
        for (std::size_t m = 0; m < measures.size(); ++m)
            values[measures[m].key] = result(group, m);
        out[group.key] = std::move(values);
    }
    return out;
}

json stat::rawAnswer(ServerState &state, const json &query)
{
    const json &in = body::object(query);
    const std::string source = body::text(in, "table_slug");
    stat::requireSource(source);
    const long long asked = body::optionalInteger(in, "limit").value_or(kRawRowsCap);
    const long long limit = std::clamp(asked, 0LL, kRawRowsCap);
    QueryColumns columns;
    const std::vector<std::string> paths = textList(in, "fields");
    for (const std::string &path : paths)
        columns.plans.push_back(stat::planField(source, path, Use::Raw));
    addCommonColumns(columns, source, in);
    const std::optional<std::size_t> typeColumn = addTypeColumns(columns.plans, source);
    json out = json::array();
    DateReadings dates;
    for (const auto &row : stat::readColumns(state, source, columns.plans)) {
        if (static_cast<long long>(out.size()) >= limit)
            break;
        if (!kept(columns, dates, row))
            continue;
        const bool credit = typeColumn && stat::valueText(row[*typeColumn]) == "CREDIT_NOTE";
        const bool goodsBack = credit && stat::valueText(row[*typeColumn + 1]) == "RETURN";
        json line = json::object();
        for (std::size_t c = 0; c < paths.size(); ++c) {
            const bool missing = std::holds_alternative<std::nullptr_t>(row[c])
                                 && (columns.plans[c].shape == stat::Shape::Plain
                                     || columns.plans[c].shape == stat::Shape::Flag);
            if (missing)
                line[paths[c]] = json();
            else if (stat::isMeasure(source, paths[c]))
                line[paths[c]] = rawMeasure(paths[c], row[c], credit, goodsBack);
            else
                line[paths[c]] = shaped(columns.plans[c], row[c], dates);
        }
        out.push_back(std::move(line));
    }
    return out;
}

namespace {

json distinctValues(RequestContext &context)
{
    const std::string source = context.queryText("table_slug");
    stat::requireSource(source);
    stat::requireSourceReader(context, source);
    const std::vector<ColumnPlan> plans{
        stat::planField(source, context.queryText("field"), Use::Dimension)};
    std::set<std::string> values;
    DateReadings dates;
    for (const auto &row : stat::readColumns(context.state, source, plans)) {
        std::string text = shaped(plans[0], row[0], dates);
        if (!text.empty())
            values.insert(std::move(text));
    }
    json out = json::array();
    for (const std::string &value : values)
        out.push_back(value);
    return out;
}

} // namespace

// The ad-hoc queries of user-built widgets, answered from the folder's own
// documents over the tables of the shared field catalogue.
Domain statQueriesDomain()
{
    return Domain{"statistics queries",
                  {},
                  readsNeed("statistics",
                            {
                                readOnly(customRoute(Verb::Post, "/Stat/Custom/GroupBy", groupBy)),
                                readOnly(customRoute(Verb::Post, "/Stat/Custom/Raw", raw)),
                                customRoute(Verb::Get, "/Stat/Custom/DistinctValues", distinctValues),
                            })};
}

} // namespace zavo::server
