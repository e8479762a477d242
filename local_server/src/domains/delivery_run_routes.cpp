// The day's runs as the dispatcher reads them: the runs of a date, their
// driver and vehicle, and the order rows of a run or of the whole day with
// their stop order.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/delivery_records.h"
#include "domains/delivery_runs.h"
#include "domains/document_json.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "paging.h"
#include "server_state.h"

#include <deque>
#include <map>
#include <set>

namespace zavo::server::delivery {

namespace {

// Returns a copy of the run, so callers may edit it freely; a missing run ends the request inside
// mustFind.
json runOr404(ServerState &state, long long id)
{
    return mustFind(state, kRuns, id, "DeliveryRoundInstance");
}

// A missing key and an explicit null both give the fallback. Other non-boolean values, such as 1
// or "true", are refused and not converted, so a mistyped flag is noticed.
bool flagOr(const json &body, const std::string &key, bool fallback)
{
    const json &value = memberOf(body, key);
    if (value.is_null())
        return fallback;
    if (!value.is_boolean())
        throw invalidRequest(key + " needs true or false");
    return value.get<bool>();
}

// "show_transferred" of the run search: listed unless "false" is asked.
bool showTransferredQuery(const RequestContext &context)
{
    if (!context.request.queryValue("show_transferred"))
        return true;
    const std::string value = context.queryText("show_transferred");
    // Only the two exact words pass: "1" or "True" is an error and doesn't quietly count as false.
    if (value != "true" && value != "false")
        throw invalidRequest("show_transferred needs true or false");
    return value == "true";
}

json searchRuns(RequestContext &context)
{
    ServerState &state = context.state;
    const std::string day = requireDay(json(context.queryText("date")), "date");
    const bool withTransferred = showTransferredQuery(context);
    std::vector<json> runs;
    // A read that writes: runsOfDay creates the day's missing runs and gathers waiting documents
    // into them, hence the transaction around a search.
    state.database.transaction([&] { runs = runsOfDay(state, day, context.userId()); });
    json list = json::array();
    // Views are made after all gathering is finished, so each run's counts include the documents
    // it has just received.
    for (const auto &run : runs)
        list.push_back(runView(state, run, withTransferred));
    return json{{"totalListCount", list.size()}, {"dataList", list}};
}

// The driver and the vehicle of one run; a driver must be a user who
// delivers, a vehicle one of the vehicles.
json updateRun(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "instanceId");
    // Both ids may be absent. An absent id doesn't mean "unchanged": it clears the field further
    // down.
    const auto delivererId = body::optionalInteger(body, "delivererId");
    const auto vehicleId = body::optionalInteger(body, "vehicleId");
    state.database.transaction([&] {
        // The untouched copy is kept for the audit record, which needs the run as it was before
        // the edit.
        const json before = runOr404(state, id);
        json run = before;
        if (delivererId) {
            const auto user = state.store.find("User", *delivererId);
            // Compared with true, so a user whose isDeliverer is missing or null is refused like
            // one who has false.
            if (!user || memberOf(*user, "isDeliverer") != true)
                throw invalidRequest("delivererId names no user who delivers");
        }
        if (vehicleId && !state.store.find(kVehicles, *vehicleId))
            throw invalidRequest("vehicleId names no vehicle");
        // Driver and vehicle are replaced together. A body with only vehicleId 3 sets that vehicle
        // and removes the driver, so a caller changing one of them must send the other again.
        run["delivererId"] = delivererId ? json(*delivererId) : json();
        run["vehicleId"] = vehicleId ? json(*vehicleId) : json();
        state.store.put(kRuns, run);
        audit::recordChange(state, state.schema(kRuns), before, run, context.userId());
    });
    // Read back from the store, so the reply shows the saved run, and counted with transferred
    // documents as the run search does by default.
    return runView(state, runOr404(state, id), true);
}

// Which rows OrderRows::addRun makes. The callers fill it by position, so changing the order of
// the fields would silently swap their flags.
struct RowChoice
{
    // Gives a row to a document that has no log left to show; such a row carries a null log.
    bool includeUnlogged = true;
    // Keeps only the log with the highest id for each document, in the run's own rows and in the
    // transferred ones.
    bool onlyLast = true;
    bool withTransferred = true;
};

// The order rows of runs, each a log (none for a document without one) and
// its sales document, written out only for the page asked.
class OrderRows
{
public:
    // Called once per run before pageText; the rows keep the order of the calls, then the order
    // within each run.
    void addRun(ServerState &state, const json &run, const RowChoice &choice);
    // {"totalListCount", "dataList"} of the page the body's paging selects.
    std::string pageText(ServerState &state, const json &body) const;

private:
    // What all rows of a run have in common, kept once instead of in each row.
    struct Run
    {
        json run;
        RunRowFacts facts;
    };
    struct Row
    {
        // An index into m_runs. It stays right because runs are only ever appended.
        std::size_t run;
        json log;
        long long headerId;
        // A shared handle to the stored header, not a copy of it. orderRowText writes null for the
        // header when the handle is empty.
        DocumentCache::Document header;
    };
    std::deque<Run> m_runs;
    std::vector<Row> m_rows;
};

void OrderRows::addRun(ServerState &state, const json &run, const RowChoice &choice)
{
    const long long runId = integerOr(memberOf(run, "id"));
    const std::vector<DocumentCache::Document> documents = sharedRunDocuments(state, runId);
    std::map<long long, std::vector<json>> logsOfDocuments = logsByDocument(state, runId);
    std::vector<json> transferred;
    if (choice.withTransferred)
        transferred = transferredLogsOf(state, runId);
    // Ids of the run's documents and of the transferred ones go in one list, so runRowFacts gets
    // all the totals with a single query.
    std::vector<long long> headerIds;
    for (const auto &header : documents)
        headerIds.push_back(integerOr(memberOf(*header, "id")));
    for (const auto &log : transferred)
        headerIds.push_back(integerOr(memberOf(log, "headerId")));
    // Taken before the push, so it is the index the new run is about to get.
    const std::size_t at = m_runs.size();
    m_runs.push_back({run, runRowFacts(state, run, headerIds)});
    for (const auto &header : documents) {
        const long long headerId = integerOr(memberOf(*header, "id"));
        std::vector<json> logs;
        // A transferred log of a document that is back in the run is history.
        for (auto &log : logsOfDocuments[headerId])
            if (memberOf(log, "status") != kTransferred)
                logs.push_back(std::move(log));
        // A document whose only logs here are transferred ones ends up empty too, and is treated
        // as one that has not been logged yet.
        if (logs.empty()) {
            if (choice.includeUnlogged)
                m_rows.push_back({at, json(), headerId, header});
            continue;
        }
        // The logs come in ascending id, so the last is the latest: 4, 9, 12 leaves 12. The list
        // isn't empty here, so end() - 1 is valid.
        if (choice.onlyLast)
            logs.erase(logs.begin(), logs.end() - 1);
        for (auto &log : logs)
            m_rows.push_back({at, std::move(log), headerId, header});
    }
    std::set<long long> seen;
    // Walked from the newest log back, so the first one met for a document is its latest and the
    // set drops the older ones. These rows therefore follow the run's own, newest first.
    for (auto log = transferred.rbegin(); log != transferred.rend(); ++log) {
        // Read before the log is moved into its row, and needed again afterwards for the header
        // lookup.
        const long long headerId = integerOr(memberOf(*log, "headerId"));
        if (choice.onlyLast && !seen.insert(headerId).second)
            continue;
        m_rows.push_back({at, std::move(*log), headerId, state.store.findShared(sales::kHeaders, headerId)});
    }
}

std::string OrderRows::pageText(ServerState &state, const json &body) const
{
    // The count is of all rows while only the window is written: 120 rows with a window from 50 to
    // 100 give 50 rows and a count of 120. Headers outside the window are never turned into text.
    const auto [first, end] = pagingOf(body).window(m_rows.size());
    std::string text = "{\"totalListCount\":" + std::to_string(m_rows.size()) + ",\"dataList\":[";
    for (std::size_t i = first; i < end; ++i) {
        const Row &row = m_rows[i];
        const Run &run = m_runs[row.run];
        if (i != first)
            text += ',';
        text += orderRowText(state, run.run, row.log, row.headerId, row.header, run.facts);
    }
    return text + "]}";
}

json searchOrders(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // The default differs from RowChoice's own: unless the body asks for them, documents without a
    // log are left out of this search.
    const RowChoice choice{flagOr(body, "include_all_instance_orders", false),
                           flagOr(body, "only_last_per_header", true),
                           flagOr(body, "show_transferred", true)};
    std::vector<json> runs;
    // instance_id wins when both keys are sent. That path reads the run as it stands, whereas a
    // delivery_date also creates runs and gathers documents.
    if (const auto runId = body::optionalInteger(body, "instance_id"))
        runs.push_back(runOr404(state, *runId));
    else if (!memberOf(body, "delivery_date").is_null()) {
        const std::string day = requireDay(memberOf(body, "delivery_date"), "delivery_date");
        state.database.transaction([&] { runs = runsOfDay(state, day, context.userId()); });
    } else
        throw invalidRequest("the search needs instance_id or delivery_date");
    OrderRows rows;
    for (const auto &run : runs)
        rows.addRun(state, run, choice);
    // A day's rows are thousands of sales headers: joined from their texts.
    context.replyText = rows.pageText(state, body);
    return nullptr;
}

// The stop order of the run's documents: the ones named first, in the order
// given, the others after them as they were. Every id must be a document of
// the run, or one the run transferred (listed beside them, and left out).
json updateOrder(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long runId = body::integer(body, "instanceId");
    const std::vector<long long> sent = idList(memberOf(body, "headerIds"), "headerIds");
    state.database.transaction([&] {
        runOr404(state, runId);
        // Copies in the current stop order, which is the order the documents left unnamed will
        // keep.
        std::vector<json> documents = runDocuments(state, runId);
        std::set<long long> transferred;
        for (const auto &log : transferredLogsOf(state, runId))
            transferred.insert(integerOr(memberOf(log, "headerId")));
        std::vector<json> ordered;
        std::set<long long> named;
        for (const long long id : sent) {
            if (!named.insert(id).second)
                throw invalidRequest("headerIds names a document twice");
            const auto found = std::find_if(documents.begin(), documents.end(), [id](const json &h) {
                return integerOr(memberOf(h, "id")) == id;
            });
            // A transferred id passes the check but is not added, so it takes no position. Any
            // other foreign id ends the request before a single header has been written.
            if (found != documents.end())
                ordered.push_back(*found);
            else if (!transferred.count(id))
                throw ApiError(409,
                               "NOT_THE_RUN_DOCUMENTS",
                               "The list may name only documents of the run.",
                               "La liste ne peut reprendre que des documents de la tournée.",
                               std::to_string(id));
        }
        // With 11, 12, 13, 14 in the run and [13, 11] sent, the order becomes 13, 11, 12, 14. An
        // empty list leaves the order as it was.
        for (const auto &header : documents)
            if (!named.count(integerOr(memberOf(header, "id"))))
                ordered.push_back(header);
        long long position = 0;
        for (auto &header : ordered) {
            // The position advances for skipped documents too, as the increment is part of the
            // test. In that example 14 is already fourth, so it is neither written nor audited.
            if (integerOr(header["deliveryRoundInstancePosition"]) == ++position)
                continue;
            const json before = header;
            header["deliveryRoundInstancePosition"] = position;
            state.store.put(sales::kHeaders, header);
            audit::recordChange(state, state.schema(sales::kHeaders), before, header, context.userId());
        }
    });
    OrderRows rows;
    // The reply lists every document of the run, logged or not, with its last log and without
    // transferred ones, so it shows the complete new order.
    rows.addRun(state, runOr404(state, runId), RowChoice{true, true, false});
    context.replyText = rows.pageText(state, json::object());
    return nullptr;
}

} // namespace

std::vector<Route> runRoutes()
{
    // Wraps the changing routes with the canUpdate right. The reading routes get theirs from
    // readsNeed in deliveryRunsDomain; the order search is a POST only to carry its criteria in a
    // body, hence readOnly.
    const auto write = [](Verb verb, const char *path, Handler handler) {
        return requiringRight(customRoute(verb, path, std::move(handler)), kRightKey, "canUpdate");
    };
    return {
        customRoute(Verb::Get, "/Delivery/Instance/Search", searchRuns),
        write(Verb::Put, "/Delivery/Instance/Update", updateRun),
        readOnly(customRoute(Verb::Post, "/Delivery/Instance/Order/Search", searchOrders)),
        write(Verb::Put, "/Delivery/Instance/Order/UpdateOrder", updateOrder),
    };
}

} // namespace zavo::server::delivery
