// The printed user-built dashboard: one section per stored widget with its
// figures for the dates asked, computed as its widget query computes them.
#include "domains/document_json.h"
#include "domains/print_routes.h"
#include "domains/stat_queries.h"
#include "json_values.h"
#include "printing/report.h"
#include "printing/reports.h"
#include "server_state.h"

#include <zavo_shared/stat_catalogue.h>
#include <zavo_shared/stat_texts.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <regex>
#include <string_view>

namespace zavo::server::print {

namespace {

using printing::Report;
using printing::ReportCell;
using printing::ReportSection;
using printing::textCell;

constexpr long long kPrintedRawRows = 500;

std::vector<json> listOf(const json &widget, const char *key)
{
    std::vector<json> out;
    if (widget.contains(key) && memberOf(widget, key).is_array())
        for (const json &item : memberOf(widget, key))
            out.push_back(item);
    return out;
}

std::string textOf(const json &value, const std::string &fallback = {})
{
    return value.is_string() ? value.get<std::string>() : fallback;
}

// Seconds of a "YYYY-MM-DDTHH:MM:SS" wall-clock text, and back.
long long wallSeconds(const std::string &text)
{
    std::tm parts{};
    std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                &parts.tm_hour, &parts.tm_min, &parts.tm_sec);
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    return static_cast<long long>(timegm(&parts));
}

std::string wallText(long long seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

struct Bounds
{
    std::optional<std::string> from;
    std::optional<std::string> to;
};

// A widget that shows the previous period: the same length, ending where the range begins.
Bounds previousBounds(const Bounds &range)
{
    if (!range.from || !range.to)
        return {};
    const long long from = wallSeconds(*range.from);
    const long long to = wallSeconds(*range.to);
    return {wallText(from - (to - from)), wallText(from)};
}

bool isMultiMeasure(const json &widget)
{
    const std::string type = textOf(widget.value("widgetType", json()));
    return (type == "table" || type == "bar") && listOf(widget, "valueFields").size() >= 2;
}

// The measures queried: every one for a multi-measure widget, else the first
// one, the first entry of the older list, or the row count.
std::vector<json> measuresOf(const json &widget)
{
    std::vector<json> fields = listOf(widget, "valueFields");
    if (isMultiMeasure(widget)) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields[i]["key"] = "f" + std::to_string(i);
        return fields;
    }
    if (!fields.empty())
        return {fields.front()};
    std::string legacy = textOf(widget.value("valueField", json()));
    legacy = legacy.substr(0, legacy.find(','));
    if (legacy == "__COUNT__")
        legacy.clear();
    return {json{{"path", legacy.empty() ? json() : json(legacy)}, {"aggregator", "sum"}}};
}

// A column or grouping as the dashboard page names it.
std::string columnHeading(const std::string &path, const printing::Wording &w)
{
    return shared::stat::columnLabel(path, w.french);
}

std::string measureHeading(const json &field, const printing::Wording &w)
{
    if (field.contains("name") && memberOf(field, "name").is_string())
        return memberAs<std::string>(field, "name");
    std::string label = columnHeading(textOf(field.value("path", json())), w);
    std::string aggregator = textOf(field.value("aggregator", json()), "sum");
    if (aggregator != "sum") {
        std::transform(aggregator.begin(), aggregator.end(), aggregator.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        label += " (" + aggregator + ")";
    }
    return label;
}

// Every figure of the document in the reader's language: a whole number
// bare, any other with two decimals and the language's separator.
ReportCell figureCell(double value, const printing::Wording &w)
{
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return ReportCell{std::to_string(static_cast<long long>(value)), true, value, {}, false};
    return printing::amountCell(value, w);
}

bool listedIn(const std::vector<std::string_view> &fields, const std::string &path)
{
    return std::find(fields.begin(), fields.end(), path) != fields.end();
}

bool isCount(const json &measure)
{
    return textOf(measure.value("aggregator", json())) == "count" || !measure.contains("path")
           || !measure.value("path", json()).is_string();
}

constexpr int kMostDecimals = 3; // the gram
constexpr int kAmount = -1;      // an amount or a rate: its cents, as money prints

// The decimals a summed figure carries, up to the gram: 12.345 three,
// 68.40000000000001 one.
int figureDecimals(double value)
{
    const double grams = roundTo(value, kMostDecimals);
    for (int decimals = 0; decimals < kMostDecimals; ++decimals)
        if (roundTo(grams, decimals) == grams)
            return decimals;
    return kMostDecimals;
}

// How a measure's column prints, as the dashboard's spreadsheet keeps it: a
// count whole, an amount or a rate with its cents ("4359,00" beside
// "4256,50"), a weight or a quantity with the decimals its figures carry, up
// to the gram, the column alike ("12,345" beside "3,000").
int measureDecimals(const json &measure, const std::vector<double> &values)
{
    if (isCount(measure))
        return 0;
    const std::string path = memberAs<std::string>(measure, "path");
    if (listedIn(shared::stat::moneyFields(), path) || listedIn(shared::stat::percentFields(), path))
        return kAmount;
    int decimals = 0;
    for (const double value : values)
        decimals = std::max(decimals, figureDecimals(value));
    return decimals;
}

ReportCell measureCell(double value, int decimals, const printing::Wording &w)
{
    if (decimals == kAmount)
        return printing::amountCell(value, w);
    const double shown = roundTo(value, decimals) + 0.0;
    if (decimals == 0)
        return figureCell(shown, w);
    ReportCell cell{printing::decimalText(shown, decimals, w), true, shown};
    cell.decimals = decimals;
    return cell;
}

// Whether a raw value is a plain decimal ("68.4", "-3"), as the spreadsheet
// export reads it; codes with leading zeros ("01000") stay texts. Read by
// hand: std::regex recurses once per character matched, and a line's label
// of some 50,000 digits overflowed the stack.
bool isPlainNumber(std::string_view text)
{
    constexpr std::size_t kWholeDigits = 15;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.starts_with('-'))
        text.remove_prefix(1);
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(0, point);
    if (whole.empty() || whole.size() > kWholeDigits || !std::all_of(whole.begin(), whole.end(), isDigit)
        || (whole.size() > 1 && whole.front() == '0'))
        return false;
    if (point == text.size())
        return true;
    const std::string_view fraction = text.substr(point + 1);
    return !fraction.empty() && std::all_of(fraction.begin(), fraction.end(), isDigit);
}

// The decimals a raw column's figures print with, as the dashboard's
// spreadsheet shows them: the most its values carry as the server sends
// them, up to the gram, so an amount keeps its cents ("96.00") and a weight
// its grams ("12.345").
int carriedDecimals(const json &rows, const std::string &path)
{
    constexpr std::size_t kMostDecimals = 3;
    std::size_t most = 0;
    for (const json &row : rows) {
        const std::string text = textOf(row.value(path, json()));
        if (const std::size_t point = text.find('.'); point != std::string::npos && isPlainNumber(text))
            most = std::max(most, std::min(text.size() - point - 1, kMostDecimals));
    }
    return static_cast<int>(most);
}

ReportCell rawCell(const json &value, int decimals, const printing::Wording &w)
{
    if (value.is_number())
        return figureCell(value.get<double>(), w);
    const std::string text = textOf(value);
    if (!isPlainNumber(text))
        return textCell(text);
    const double number = std::stod(text);
    if (decimals == 0)
        return figureCell(number, w);
    ReportCell cell{printing::decimalText(number, decimals, w), true, number};
    cell.decimals = decimals;
    return cell;
}

json withBounds(json query, const Bounds &bounds, const json &widget)
{
    query["table_slug"] = widget.value("tableSlug", json(""));
    query["date_from"] = bounds.from ? json(*bounds.from) : json();
    query["date_to"] = bounds.to ? json(*bounds.to) : json();
    if (widget.contains("filters") && memberOf(widget, "filters").is_array())
        query["filters"] = memberOf(widget, "filters");
    return query;
}

ReportSection rawSection(ServerState &state, const json &widget, const Bounds &bounds, const printing::Wording &w)
{
    ReportSection section;
    json paths = json::array();
    for (const json &field : listOf(widget, "valueFields"))
        if (const std::string path = textOf(field.value("path", json())); !path.empty())
            paths.push_back(path);
    const json rows = stat::rawAnswer(
        state, withBounds(json{{"fields", paths}, {"limit", kPrintedRawRows}}, bounds, widget));
    if (paths.empty() && !rows.empty())
        for (const auto &[key, value] : rows.front().items())
            paths.push_back(key);
    for (const json &path : paths)
        section.columns.push_back({columnHeading(path.get<std::string>(), w), 1});
    std::vector<bool> names;
    std::vector<int> decimals;
    for (const json &path : paths) {
        names.push_back(shared::stat::isDimensionPath(path.get<std::string>()));
        decimals.push_back(carriedDecimals(rows, path.get<std::string>()));
    }
    for (const json &row : rows) {
        std::vector<ReportCell> cells;
        for (std::size_t c = 0; c < paths.size(); ++c) {
            const json value = row.value(paths[c].get<std::string>(), json());
            cells.push_back(names[c] && value.is_string() ? textCell(value.get<std::string>())
                                                          : rawCell(value, decimals[c], w));
        }
        section.rows.push_back(std::move(cells));
    }
    return section;
}

// Days, weeks, months… read in time order; other groupings largest first.
bool isTimeSeries(const json &dimensions)
{
    return !dimensions.empty()
           && std::all_of(dimensions.begin(), dimensions.end(), [](const json &dimension) {
                  return textOf(dimension).starts_with("date_");
              });
}

bool isIsoDay(const std::string &text)
{
    static const std::regex isoDay(R"(^\d{4}-\d{2}-\d{2}$)");
    return std::regex_match(text, isoDay);
}

// A day ("2026-12-14") reads as the documents write it, also as one value of
// a key of several dimensions ("FROM02 / 14/12/2026"); other values as they are.
ReportCell groupCell(const std::string &key)
{
    if (isIsoDay(key))
        return printing::dateCell(json(key));
    const std::string join(shared::stat::kGroupKeyJoin);
    std::string text;
    for (std::size_t start = 0;;) {
        const std::size_t end = key.find(join, start);
        const std::string value = key.substr(start, end == std::string::npos ? end : end - start);
        text += isIsoDay(value) ? printing::dateText(json(value)) : value;
        if (end == std::string::npos)
            return textCell(text);
        text += join;
        start = end + join.size();
    }
}

// A group's figure of the measure: the value under its key, or the one
// value a single-measure answer holds.
double figureOf(const json &values, const json &measure)
{
    const std::string key = measure.contains("key") && memberOf(measure, "key").is_string()
                                ? memberAs<std::string>(measure, "key")
                                : std::string();
    const json value = values.contains(key) ? memberOf(values, key)
                                            : (values.empty() ? json(0) : values.begin().value());
    return value.is_number() ? value.get<double>() : 0.0;
}

ReportSection groupSection(ServerState &state, const json &widget, const Bounds &bounds, const printing::Wording &w)
{
    ReportSection section;
    const std::vector<json> measures = measuresOf(widget);
    json dimensions = widget.contains("groupBy") && memberOf(widget, "groupBy").is_array()
                          ? memberOf(widget, "groupBy")
                          : json::array();
    std::string grouping;
    for (const json &dimension : dimensions)
        grouping += (grouping.empty() ? "" : " | ") + columnHeading(textOf(dimension), w);
    section.columns.push_back({grouping.empty() ? w("Grouping", "Regroupement") : grouping, 2.4});
    for (const json &measure : measures)
        section.columns.push_back({measureHeading(measure, w), 1.2, printing::Align::Right});
    const json answer = stat::groupByAnswer(
        state, withBounds(json{{"group_by", dimensions}, {"fields", measures}}, bounds, widget));
    std::vector<std::pair<std::string, json>> groups;
    for (const auto &[key, values] : answer.items())
        groups.emplace_back(key, values);
    if (isTimeSeries(dimensions))
        std::stable_sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) {
            return a.first < b.first;
        });
    // Each group's figure of each measure, then each measure's decimals.
    std::vector<std::vector<double>> figures(measures.size());
    for (const auto &[key, values] : groups)
        for (std::size_t m = 0; m < measures.size(); ++m)
            figures[m].push_back(figureOf(values, measures[m]));
    std::vector<int> decimals;
    for (std::size_t m = 0; m < measures.size(); ++m)
        decimals.push_back(measureDecimals(measures[m], figures[m]));
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<ReportCell> cells{groupCell(groups[g].first)};
        for (std::size_t m = 0; m < measures.size(); ++m)
            cells.push_back(measureCell(figures[m][g], decimals[m], w));
        section.rows.push_back(std::move(cells));
    }
    return section;
}

} // namespace

json statDashboardPrint(RequestContext &context)
{
    const long long dashboardId = context.queryInteger("dashboard_id");
    const auto dashboard = context.state.store.find("StatDashboard", dashboardId);
    if (!dashboard)
        throw recordNotFound("dashboard " + std::to_string(dashboardId));
    const printing::Wording w = wordingOf(context);
    const Bounds range{optionalQueryDate(context, "date_from"), optionalQueryDate(context, "date_to")};
    Report report;
    report.title = textOf(dashboard->value("name", json()), w("Dashboard", "Tableau de bord"));
    report.fileStem = "tableau_de_bord_" + std::to_string(dashboardId);
    report.facts.push_back({w("Dashboard", "Tableau de bord"), report.title});
    const json noDate;
    report.facts.push_back({w("Period", "Période"),
                            printing::report_values::periodText(
                                range.from ? json(*range.from) : noDate,
                                range.to ? json(*range.to) : noDate,
                                {},
                                context.state.clock.isoNow(),
                                w)});
    report.emptyText = w("This dashboard has no figures.", "Ce tableau de bord n'a aucun chiffre.");
    for (const json &widget : listOf(*dashboard, "widgets"))
        if (const std::string source = textOf(widget.value("tableSlug", json()));
            shared::stat::isSourceTable(source))
            stat::requireSourceReader(context, source);
    for (const json &widget : listOf(*dashboard, "widgets")) {
        const bool previous = widget.value("usePreviousPeriod", json(false)) == json(true);
        const Bounds bounds = previous ? previousBounds(range) : range;
        ReportSection section = widget.value("rawMode", json(false)) == json(true)
                                    ? rawSection(context.state, widget, bounds, w)
                                    : groupSection(context.state, widget, bounds, w);
        section.heading = textOf(widget.value("title", json()));
        if (previous)
            section.heading += w(" (previous period)", " (période précédente)");
        report.sections.push_back(std::move(section));
    }
    return printing::fileReply(printing::reportPdf(context.state, report, w));
}

} // namespace zavo::server::print
