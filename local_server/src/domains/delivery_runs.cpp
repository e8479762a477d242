// The runs of the delivery rounds: made once per round and day, holding the
// day's open documents of the round's stops in stop order.
#include "domains/delivery_runs.h"

#include "domains/delivery_records.h"
#include "domains/document_json.h"
#include "domains/sales_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "reply_texts.h"
#include "search_builder.h"
#include "server_state.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>

namespace zavo::server::delivery {

namespace {

// The keys under which a round says on which weekdays it runs. The order matters: roundRunsOn
// indexes the array with the ISO weekday less one, so Monday must come first.
constexpr const char *kRunWeekdays[] = {"monday",
                                        "tuesday",
                                        "wednesday",
                                        "thursday",
                                        "friday",
                                        "saturday",
                                        "sunday"};

// Empty unless the whole text is four, two and two digits naming a real day, which makes it the
// common check of requireDay, roundRunsOn and unplacedDocuments.
std::optional<std::chrono::year_month_day> calendarDay(const std::string &day)
{
    static const std::regex pattern("(\\d{4})-(\\d{2})-(\\d{2})");
    std::smatch parts;
    if (!std::regex_match(day, parts, pattern))
        return std::nullopt;
    // The pattern lets only digits through, so stoi can't fail on these parts.
    const std::chrono::year_month_day date{std::chrono::year(std::stoi(parts[1])),
                                           std::chrono::month(unsigned(std::stoi(parts[2]))),
                                           std::chrono::day(unsigned(std::stoi(parts[3])))};
    // The pattern alone would accept 30 February or month 13; ok() rejects them.
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::string dayText(std::chrono::sys_days day)
{
    const std::chrono::year_month_day date{day};
    char text[16];
    // Zero padding keeps the text order equal to the date order, which the BETWEEN in
    // unplacedDocuments depends on.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()), unsigned(date.day()));
    return text;
}

// Documents still to deliver: ordered, in progress, confirmed or already
// invoiced (an invoice issued before the goods leave does not deliver them),
// not credit notes.
bool openForDelivery(const json &header)
{
    const std::string status = textOr(memberOf(header, "status"));
    // A header without a type passes, since only an explicit CREDIT_NOTE is turned away; one
    // without a status doesn't.
    return (status == "O" || status == "P" || status == "C" || status == "F")
           && textOr(memberOf(header, "type")) != "CREDIT_NOTE";
}

// Place of each delivery address in the round's stop order.
std::map<long long, long long> stopPlaces(const json &round)
{
    std::map<long long, long long> place;
    const json &order = memberOf(round, "stopOrder");
    if (order.is_array())
        for (std::size_t i = 0; i < order.size(); ++i)
            if (const auto addressId = integerValue(order[i]))
                place.emplace(*addressId, static_cast<long long>(i));
    return place;
}

// The highest position and not the number of documents, so gaps do no harm: 1, 2, 5 is continued
// with 6. An empty run gives 0, and its first document gets 1.
long long lastPosition(ServerState &state, long long runId)
{
    long long last = 0;
    for (const auto &header : state.store.findBy(sales::kHeaders, "deliveryRoundInstanceId", runId))
        last = std::max(last, integerOr(memberOf(header, "deliveryRoundInstancePosition")));
    return last;
}

json newRun(ServerState &state, const json &round, const std::string &day, std::optional<long long> userId)
{
    json run = withKeys(state.schema(kRuns).fields, json::object());
    run["id"] = state.store.nextId(kRuns);
    run["createDate"] = state.clock.isoNow();
    // A run made without a known user records null as its creator.
    run["createUser"] = userId ? json(*userId) : json();
    run["deliveryRoundId"] = memberOf(round, "id");
    run["deliveryDate"] = day;
    // Driver and vehicle are copied from the round, so updateRun can change them for this day
    // without touching the round, and a later change of the round leaves this run alone.
    run["delivererId"] = memberOf(round, "delivererId");
    run["vehicleId"] = memberOf(round, "vehicleId");
    run["status"] = kPlanned;
    // The run is stored before its documents are gathered, so no header is written with the id of
    // a run that isn't there yet.
    state.store.put(kRuns, run);
    gatherDocuments(state, run);
    return run;
}

} // namespace

// Turns a value from a request into a plain local day, or ends the request. A value that isn't a
// string becomes the empty text in dayOf and fails the same check as a malformed date.
std::string requireDay(const json &value, const std::string &key)
{
    const std::string day = dayOf(value);
    if (!calendarDay(day))
        throw invalidRequest(key + " needs a date written yyyy-MM-dd");
    return day;
}

std::string dayOf(const json &value)
{
    return value.is_string() ? localDayOf(value.get<std::string>()) : "";
}

// False for a text that is no date, so a bad day makes no runs.
bool roundRunsOn(const json &round, const std::string &day)
{
    const auto date = calendarDay(day);
    if (!date)
        return false;
    // ISO numbering goes from 1 for Monday to 7 for Sunday, so a Sunday reads index 6. A weekday
    // key that is missing or null on the round counts as a day off.
    const unsigned isoDay = std::chrono::weekday(std::chrono::sys_days(*date)).iso_encoding();
    return memberOf(round, kRunWeekdays[isoDay - 1]) == true;
}

std::vector<json> unplacedDocuments(ServerState &state, const std::string &day)
{
    // SQLite picks the documents in no run from the indexed fields, without
    // reading every one: those whose text starts with the day or one of its
    // neighbours, as a moment stored in UTC or with an offset may be written
    // on the day before or after its local day.
    const auto date = calendarDay(day);
    if (!date)
        return {};
    SearchQuery query;
    query.readsBody = false;
    // Parameters are bound in the order their marks appear. fieldSql is handed the same parameter
    // list, so each call has to come at the point where its fragment enters the text, with the two
    // days added between the calls.
    query.where = "substr(" + state.store.fieldSql(sales::kHeaders, "deliveryDate", query.whereParams, query.readsBody)
                  + ", 1, 10) BETWEEN ? AND ?";
    // For the 5th, texts beginning with the 4th, 5th or 6th are fetched, which is deliberately too
    // wide.
    query.whereParams.emplace_back(dayText(std::chrono::sys_days(*date) - std::chrono::days(1)));
    query.whereParams.emplace_back(dayText(std::chrono::sys_days(*date) + std::chrono::days(1)));
    query.where += " AND "
                   + state.store.fieldSql(sales::kHeaders, "deliveryRoundInstanceId", query.whereParams, query.readsBody)
                   + " IS NULL";
    std::vector<json> found;
    // The query only narrows the candidates. Here the exact local day is compared, which drops the
    // neighbours let in above, and documents that aren't to be delivered are left out.
    for (const auto &header : state.store.search(sales::kHeaders, query).documents)
        if (openForDelivery(*header) && dayOf(memberOf(*header, "deliveryDate")) == day)
            found.push_back(*header);
    return found;
}

// The list is both input and output: documents of the run's round are taken out and stored in the
// run, the others are handed back. runsOfDay passes the same list from run to run, so each
// document is placed at most once.
void gatherDocuments(ServerState &state, const json &run, std::vector<json> &unplaced)
{
    const long long runId = integerOr(memberOf(run, "id"));
    const long long roundId = integerOr(memberOf(run, "deliveryRoundId"));
    const json round = item(state, kRounds, roundId);
    const auto places = stopPlaces(round);
    // The sort keys are worked out once per document, beside the header that will be edited.
    struct Waiting
    {
        long long place;
        long long id;
        json header;
    };
    std::vector<Waiting> waiting;
    std::vector<json> others;
    for (auto &header : unplaced) {
        if (roundOfDocument(state, header) != roundId) {
            others.push_back(std::move(header));
            continue;
        }
        const auto placed = places.find(integerOr(memberOf(header, "deliveryId")));
        // Braced members are evaluated from left to right, so the id is read before the header is
        // moved away. An address missing from the stop order goes last.
        waiting.push_back({placed == places.end() ? LLONG_MAX : placed->second,
                           integerOr(memberOf(header, "id")),
                           std::move(header)});
    }
    // Has to come before the early return: the headers were moved out of the caller's list, and
    // leaving without this would lose them for the next run.
    unplaced = std::move(others);
    // Stop order first, then id, so two documents for one address always come in the same order.
    std::sort(waiting.begin(), waiting.end(), [](const Waiting &a, const Waiting &b) {
        return a.place != b.place ? a.place < b.place : a.id < b.id;
    });
    if (waiting.empty())
        return;
    // New documents go after those already there, so an order set by updateOrder is not disturbed.
    // With a last position of 4, two arrivals get 5 and 6, even if their stops come early in the
    // round.
    long long position = lastPosition(state, runId);
    for (auto &document : waiting) {
        document.header["deliveryRoundInstanceId"] = runId;
        document.header["deliveryRoundInstancePosition"] = ++position;
        // roundOfDocument can match a document that names no round itself. Such a document then
        // takes this run's round, while one that already names a round keeps it.
        if (memberOf(document.header, "deliveryRoundId").is_null())
            takeItem(state, document.header, "deliveryRound", json(roundId), kRounds);
        state.store.put(sales::kHeaders, document.header);
    }
}

// For a single run, as when it is created: the day's waiting documents are read just for it, and
// those of other rounds stay unplaced.
void gatherDocuments(ServerState &state, const json &run)
{
    std::vector<json> unplaced = unplacedDocuments(state, dayOf(memberOf(run, "deliveryDate")));
    gatherDocuments(state, run, unplaced);
}

// Finds the run of this round and day or creates it. The lookup and the creation are separate
// steps, so the request handlers reach it inside a transaction to keep one run per round and day.
json runOf(ServerState &state, long long roundId, const std::string &day, std::optional<long long> userId)
{
    const json round = mustFind(state, kRounds, roundId, "DeliveryRound");
    // An existing run is returned as stored, without gathering anything; runsOfDay does that
    // itself afterwards.
    for (const auto &run : state.store.findBy(kRuns, "deliveryDate", day))
        if (integerValue(memberOf(run, "deliveryRoundId")) == roundId)
            return run;
    return newRun(state, round, day, userId);
}

std::vector<json> runsOfDay(ServerState &state, const std::string &day, std::optional<long long> userId)
{
    // A round without the actif key counts as active, because only an explicit false excludes it.
    for (const auto &round : state.store.all(kRounds))
        if (memberOf(round, "actif") != false && roundRunsOn(round, day))
            runOf(state, integerOr(memberOf(round, "id")), day, userId);
    // Read again after the loop, so it holds the runs just made and also earlier ones whose round
    // has since been switched off or no longer runs on this weekday.
    std::vector<json> runs = state.store.findBy(kRuns, "deliveryDate", day);
    std::map<long long, std::string> codes;
    // The day's documents are read once for all its runs.
    std::vector<json> unplaced = unplacedDocuments(state, day);
    for (const auto &run : runs) {
        // Runs created above took their documents at creation. This picks up those that appeared
        // since for runs that already existed.
        gatherDocuments(state, run, unplaced);
        const json round = item(state, kRounds, memberOf(run, "deliveryRoundId"));
        codes[integerOr(memberOf(run, "id"))] = textOr(memberOf(round, "code"));
    }
    // Codes compare as text, so "10" comes before "2"; runs with the same code, or none, are
    // ordered by id. Every run's code was entered in the loop above, so the lookups add nothing to
    // the map.
    std::sort(runs.begin(), runs.end(), [&codes](const json &a, const json &b) {
        const long long left = integerOr(memberOf(a, "id"));
        const long long right = integerOr(memberOf(b, "id"));
        return codes[left] != codes[right] ? codes[left] < codes[right] : left < right;
    });
    return runs;
}

// Returns the run's documents in stop order as shared handles to the stored headers, which spares
// copying them when only ids or texts are needed.
std::vector<DocumentCache::Document> sharedRunDocuments(ServerState &state, long long runId)
{
    SearchQuery query;
    query.readsBody = false;
    query.where = state.store.fieldSql(sales::kHeaders, "deliveryRoundInstanceId", query.whereParams, query.readsBody)
                  + " = ?";
    query.whereParams.emplace_back(runId);
    std::vector<DocumentCache::Document> headers = state.store.search(sales::kHeaders, query).documents;
    std::stable_sort(headers.begin(), headers.end(), [](const auto &a, const auto &b) {
        // A document without a position goes to the end instead of the front, and equal positions
        // fall back to the id.
        const long long left = integerOr(memberOf(*a, "deliveryRoundInstancePosition"), LLONG_MAX);
        const long long right = integerOr(memberOf(*b, "deliveryRoundInstancePosition"), LLONG_MAX);
        return left != right ? left < right : integerOr(memberOf(*a, "id")) < integerOr(memberOf(*b, "id"));
    });
    return headers;
}

// The copying form, for callers such as updateOrder that edit the headers before storing them.
std::vector<json> runDocuments(ServerState &state, long long runId)
{
    std::vector<json> headers;
    for (const auto &header : sharedRunDocuments(state, runId))
        headers.push_back(*header);
    return headers;
}

std::vector<json> logsOf(ServerState &state, long long runId, long long headerId)
{
    std::vector<json> logs;
    // Looked up by document and then filtered by run, as a transferred document can have logs in
    // several runs. They come in id order, oldest first.
    for (auto &log : state.store.findBy(kOrderLogs, "headerId", headerId, "id"))
        if (integerValue(memberOf(log, "instanceId")) == runId)
            logs.push_back(std::move(log));
    return logs;
}

// Logs of documents that left this run, in ascending id. A document moved away twice appears
// twice, so callers that count documents must remove the repeats.
std::vector<json> transferredLogsOf(ServerState &state, long long runId)
{
    std::vector<json> logs;
    for (auto &log : state.store.findBy(kOrderLogs, "instanceId", runId, "id")) {
        const json header = item(state, sales::kHeaders, memberOf(log, "headerId"));
        // The transferred status isn't enough: a document may have come back, and then it is
        // already among the run's own. A document now in no run at all still counts as gone.
        if (memberOf(log, "status") == kTransferred
            && integerValue(memberOf(header, "deliveryRoundInstanceId")) != runId)
            logs.push_back(std::move(log));
    }
    return logs;
}

// Whole packages for a number of boxes: 2.4 gives 3. Rounding comes first because a sum can land
// just above a whole number: 3.0000000001 would otherwise become 4 packages.
long long packagesOf(double boxes)
{
    return static_cast<long long>(std::ceil(roundTo(boxes, 3)));
}

// The same totals for one document, used by rowAround when the prepared totals don't include it.
std::pair<double, double> packagesAndWeight(ServerState &state, long long headerId)
{
    double packages = 0;
    double weight = 0;
    for (const auto &line : sales::linesOf(state, headerId)) {
        packages += number(memberOf(line, "box"));
        weight += number(memberOf(line, "weight"));
    }
    return {roundTo(packages, 3), roundTo(weight, 3)};
}

// Does in one query what packagesAndWeight does per document, so the cost of a run's rows doesn't
// grow by a query for each.
std::map<long long, std::pair<double, double>> packagesAndWeights(ServerState &state,
                                                                  const std::vector<long long> &headerIds)
{
    std::map<long long, std::pair<double, double>> totals;
    // Each id asked for gets an entry even if it has no lines, so runView can use at() on the
    // result. A repeated id shares one entry.
    for (const long long id : headerIds)
        totals.emplace(id, std::pair{0.0, 0.0});
    if (headerIds.empty())
        return totals;
    SearchQuery query;
    query.readsBody = false;
    query.where = state.store.fieldSql(sales::kLines, "headerId", query.whereParams, query.readsBody) + " IN (";
    // One mark and one value per id, in the same order: three ids give IN (?,?,?).
    for (std::size_t i = 0; i < headerIds.size(); ++i) {
        query.where += i == 0 ? "?" : ",?";
        query.whereParams.emplace_back(headerIds[i]);
    }
    query.where += ")";
    // Sums of doubles depend on the order of the terms, so the lines are read in a fixed one.
    query.orderBy = state.store.fieldSql(sales::kLines, "position", query.orderParams, query.readsBody) + " ASC";
    for (const auto &line : state.store.search(sales::kLines, query).documents) {
        const auto found = totals.find(integerOr(memberOf(*line, "headerId")));
        if (found == totals.end())
            continue;
        found->second.first += number(memberOf(*line, "box"));
        found->second.second += number(memberOf(*line, "weight"));
    }
    // Part boxes add up as typed: 0.3, 0.6 and 0.1 are one package.
    for (auto &entry : totals) {
        // Rounded once at the end and not line by line, so small parts aren't lost on the way.
        entry.second.first = roundTo(entry.second.first, 3);
        entry.second.second = roundTo(entry.second.second, 3);
    }
    return totals;
}

// Within each document the logs stay in ascending id. OrderRows::addRun relies on this when it
// keeps the last one as the latest.
std::map<long long, std::vector<json>> logsByDocument(ServerState &state, long long runId)
{
    std::map<long long, std::vector<json>> logs;
    for (auto &log : state.store.findBy(kOrderLogs, "instanceId", runId, "id"))
        logs[integerOr(memberOf(log, "headerId"))].push_back(std::move(log));
    return logs;
}

json runView(ServerState &state, const json &run, bool withTransferred)
{
    const long long runId = integerOr(memberOf(run, "id"));
    const json round = item(state, kRounds, memberOf(run, "deliveryRoundId"));
    const json vehicle = item(state, kVehicles, memberOf(run, "vehicleId"));
    const json delivererId = memberOf(run, "delivererId");
    long long count = 0;
    long long packages = 0;
    double weight = 0;
    std::vector<long long> headerIds;
    // The ids are collected first so that all totals come from one query. Transferred documents
    // can't repeat one of these, as transferredLogsOf leaves out any document now in the run.
    for (const auto &header : sharedRunDocuments(state, runId))
        headerIds.push_back(integerOr(memberOf(*header, "id")));
    // A document moved away more than once left a log each time; it is one document.
    if (withTransferred) {
        std::set<long long> transferred;
        for (const auto &log : transferredLogsOf(state, runId))
            if (transferred.insert(integerOr(memberOf(log, "headerId"))).second)
                headerIds.push_back(integerOr(memberOf(log, "headerId")));
    }
    const auto totals = packagesAndWeights(state, headerIds);
    for (const long long headerId : headerIds) {
        const auto &[boxes, kilos] = totals.at(headerId);
        ++count;
        // Packages are rounded up per document and then added: 1.2 and 0.5 boxes make 2 + 1 = 3
        // packages, not the 2 that rounding 1.7 would give. Weights are added as they are and
        // rounded in the reply.
        packages += packagesOf(boxes);
        weight += kilos;
    }
    return json{{"id", runId},
                {"deliveryRoundId", memberOf(run, "deliveryRoundId")},
                {"deliveryRoundCode", memberOf(round, "code")},
                {"deliveryRoundName", memberOf(round, "name")},
                {"deliveryDate", memberOf(run, "deliveryDate")},
                {"delivererId", delivererId},
                {"delivererName", delivererId.is_null() ? json() : json(userName(state, delivererId))},
                {"vehicleId", memberOf(run, "vehicleId")},
                {"vehicleName", memberOf(vehicle, "name")},
                {"status", memberOf(run, "status")},
                {"startedAt", memberOf(run, "startedAt")},
                {"completedAt", memberOf(run, "completedAt")},
                {"ordersCount", count},
                {"totalWeight", roundTo(weight, 3)},
                {"totalPackages", packages}};
}

// Gathers once what all rows of a run share. headerIds should name every document that will get a
// row, as a missing one costs its own query in rowAround.
RunRowFacts runRowFacts(ServerState &state, const json &run, const std::vector<long long> &headerIds)
{
    const json delivererId = memberOf(run, "delivererId");
    return {item(state, kRounds, memberOf(run, "deliveryRoundId")),
            delivererId.is_null() ? json() : json(userName(state, delivererId)),
            packagesAndWeights(state, headerIds)};
}

// For a single row: it works out the run's facts just for this document. A caller with several
// rows of one run should prepare the facts once and use the other overload.
json orderRow(ServerState &state, const json &run, const json &log, const json &header)
{
    return orderRow(state, run, log, header, runRowFacts(state, run, {integerOr(memberOf(header, "id"))}));
}

namespace {

// An order row without its sales header, as the keys before and after it:
// the header, the bulk of a row, goes between them as a value or as text.
struct RowAround
{
    json before;
    json after;
};

RowAround rowAround(ServerState &state, const json &run, const json &log, long long headerId, const RunRowFacts &facts)
{
    const json &round = facts.round;
    const auto known = facts.totals.find(headerId);
    // A document that wasn't among the ids given to runRowFacts is totalled here on its own, so
    // its row is still right, only slower.
    const auto [packages, weight] = known != facts.totals.end() ? known->second
                                                                : packagesAndWeight(state, headerId);
    // A document without a log comes with a null log. Its row then has id 0, an empty status and
    // null for the other log fields, so the keys are the same for every row.
    const bool logged = log.is_object();
    json refused = json::array();
    if (logged && memberOf(log, "refusedDetails").is_array())
        for (const auto &detail : memberOf(log, "refusedDetails")) {
            // A refused line that can no longer be found keeps its entry and id, with null in
            // place of the line, so the number of refusals still matches the log.
            const auto lineId = integerValue(memberOf(detail, "salDetailId"));
            const auto line = lineId ? findRecord(state, sales::kLines, *lineId) : std::nullopt;
            refused.push_back(json{{"id", memberOf(detail, "id")},
                                   {"salDetail", line ? sales::lineReply(state, *line) : json()}});
        }
    const auto field = [&](const char *key) { return logged ? memberOf(log, key) : json(); };
    return {json{{"id", logged ? memberOf(log, "id") : json(0)},
                 {"instanceId", memberOf(run, "id")},
                 {"headerId", headerId},
                 {"status", logged ? memberOf(log, "status") : json("")},
                 {"latitude", field("latitude")},
                 {"longitude", field("longitude")},
                 {"comment", field("comment")},
                 {"reason", field("reason")},
                 {"signatureRefused", logged && memberOf(log, "signatureRefused") == true},
                 {"signerName", field("signerName")}},
            json{{"instanceDeliveryDate", memberOf(run, "deliveryDate")},
                 {"roundCode", memberOf(round, "code")},
                 {"roundName", memberOf(round, "name")},
                 {"delivererName", facts.delivererName},
                 {"totalPackages", packagesOf(packages)},
                 {"totalWeight", weight},
                 {"refusedDetails", std::move(refused)}}};
}

} // namespace

json orderRow(ServerState &state, const json &run, const json &log, const json &header, const RunRowFacts &facts)
{
    // Shares rowAround with orderRowText, so a key added there appears in both forms of the row.
    RowAround parts = rowAround(state, run, log, integerOr(memberOf(header, "id")), facts);
    json row = std::move(parts.before);
    row["header"] = header.is_object() ? sales::headerReply(state, header) : json();
    // The parts belong to this call alone, so their values are moved and not copied.
    for (auto &[key, value] : parts.after.items())
        row[key] = std::move(value);
    return row;
}

// headerId is passed separately because the header handle may be empty, as for a transferred log
// whose document can't be found; the row then still names it.
std::string orderRowText(ServerState &state,
                         const json &run,
                         const json &log,
                         long long headerId,
                         const DocumentCache::Document &header,
                         const RunRowFacts &facts)
{
    const RowAround parts = rowAround(state, run, log, headerId, facts);
    std::string text = replyText(parts.before);
    // The header goes in as ready text and never becomes a json value, which is what keeps long
    // pages cheap. The three appends must stay in this order to give the same sequence of parts as
    // orderRow.
    appendMemberText(text, "header", header ? sales::headerReplyText(state, header) : "null");
    appendMembersText(text, replyText(parts.after));
    return text;
}

} // namespace zavo::server::delivery
