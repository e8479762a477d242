// The runs and order logs collections, and the demo day: the runs of both
// rounds on the day the folder is seeded, the morning one under way with a
// delivered order, a refusal, an access incident and orders still to come.
#include "domains/delivery_records.h"
#include "domains/delivery_runs.h"

#include <zavo_shared/audit_vocabulary.h>

#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server {

namespace delivery {

namespace {

struct DemoLine
{
    long long product;
    double box;
    double unit;
    double weight;
    double price;
};

struct DemoOrder
{
    long long customer;
    std::vector<DemoLine> lines;
};

long long demoOrder(ServerState &state, const DemoOrder &order, const std::string &day)
{
    const std::optional<long long> admin = 1;
    const json header = sales::createHeader(state,
                                            order.customer,
                                            "O",
                                            "ORDER",
                                            json(day + "T00:00:00.000"),
                                            admin,
                                            json{{"orderReference", "TOURNEE-" + day}});
    for (const auto &line : order.lines)
        sales::createLine(state,
                          header,
                          json{{"productId", line.product},
                               {"status", "N"},
                               {"label1", ""},
                               {"label2", ""},
                               {"tare", 0.0},
                               {"box", line.box},
                               {"unit", line.unit},
                               {"weight", line.weight},
                               {"volume", 0.0},
                               {"discount", 0.0},
                               {"priceEntry", line.price},
                               {"isFree", false}},
                          admin);
    const long long id = integerOr(header["id"]);
    sales::recompute(state, id);
    return id;
}

json demoLog(ServerState &state, long long runId, long long headerId, const std::string &status)
{
    json log = withKeys(state.schema(kOrderLogs).fields, json::object());
    log["id"] = state.store.nextId(kOrderLogs);
    log["createDate"] = state.clock.isoNow();
    log["createUser"] = 4;
    log["instanceId"] = runId;
    log["headerId"] = headerId;
    log["status"] = status;
    log["signatureRefused"] = false;
    log["refusedDetails"] = json::array();
    return log;
}

void seedDemoDay(ServerState &state)
{
    const std::string today = state.clock.isoNow().substr(0, 10);
    // Customers 7, 11, 15 and 17 are stops of the morning round, 2, 6 and 16
    // of the afternoon one; each orders again products it already buys.
    const long long delivered = demoOrder(state, {7, {{3, 2, 0, 10, 18.5}, {6, 3, 0, 9, 6.4}}}, today);
    const long long refusal = demoOrder(state, {11, {{14, 2, 0, 12, 7.9}, {15, 1, 0, 6, 11.2}}}, today);
    const long long incident = demoOrder(state, {15, {{1, 1, 0, 5.5, 14.9}, {8, 2, 96, 0, 0.55}}}, today);
    demoOrder(state, {17, {{26, 3, 0, 45, 1.6}, {29, 1, 0, 10, 2.1}}}, today);
    demoOrder(state, {2, {{26, 2, 0, 30, 1.6}, {30, 2, 0, 24, 0.95}}}, today);
    demoOrder(state, {6, {{8, 2, 96, 0, 0.55}, {10, 4, 0, 20, 3.2}}}, today);
    demoOrder(state, {16, {{15, 1, 0, 6, 11.2}, {16, 2, 0, 14, 4.5}}}, today);

    json morning = runOf(state, 24, today, 1);
    runOf(state, 25, today, 1);
    morning["status"] = kInProgress;
    morning["startedAt"] = today + "T05:30:00.000000Z";
    state.store.put(kRuns, morning);
    const long long runId = integerOr(morning["id"]);

    json done = demoLog(state, runId, delivered, kDelivered);
    done["latitude"] = 47.8736;
    done["longitude"] = -3.9189;
    done["signerName"] = "Claire Martin";
    done["comment"] = "Livré au quai de réception";
    state.store.put(kOrderLogs, done);

    json refused = demoLog(state, runId, refusal, kNotDelivered);
    refused["reason"] = "REFUSED";
    refused["latitude"] = 47.3220;
    refused["longitude"] = 5.0415;
    refused["signerName"] = "Paul Durand";
    refused["comment"] = "Deux colis abîmés refusés par le client";
    long long detailId = 0;
    for (const auto &line : sales::linesOf(state, refusal))
        refused["refusedDetails"].push_back(json{{"id", ++detailId}, {"salDetailId", line["id"]}});
    state.store.put(kOrderLogs, refused);

    json blocked = demoLog(state, runId, incident, kNotDelivered);
    blocked["reason"] = "UNABLE_TO_ACCESS";
    blocked["signatureRefused"] = true;
    blocked["comment"] = "Portail fermé, personne sur place";
    state.store.put(kOrderLogs, blocked);
}

// Stands in for the deliverers' phones: records a log of the document in its
// run, as the mobile application would.
json recordLog(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long headerId = body::integer(body, "headerId");
    json answer;
    state.database.transaction([&] {
        const json header = mustFind(state, sales::kHeaders, headerId, "document");
        const auto runId = integerValue(memberOf(header, "deliveryRoundInstanceId"));
        if (!runId)
            throw invalidRequest("the document is in no run");
        json log = demoLog(state, *runId, headerId, body::filledText(body, "status"));
        for (const char *key : {"reason", "comment", "latitude", "longitude", "signerName"})
            log[key] = memberOf(body, key);
        log["signatureRefused"] = body::optionalBoolean(body, "signatureRefused").value_or(false);
        state.store.put(kOrderLogs, log);
        answer = log;
    });
    return answer;
}

} // namespace

} // namespace delivery

Domain deliveryRunsDomain(bool testAdmin)
{
    using namespace delivery;
    CollectionSchema runs;
    runs.name = kRuns;
    runs.fields = {"id",
                   "createDate",
                   "createUser",
                   "deliveryRoundId",
                   "deliveryDate",
                   "delivererId",
                   "vehicleId",
                   "status",
                   "startedAt",
                   "completedAt"};
    runs.indexedFields = {"deliveryDate", "deliveryRoundId"};
    runs.indexes = {{"deliveryDate"}};
    runs.auditRegion = std::string(zavo::shared::audit::region::delivery);
    runs.auditTable = std::string(zavo::shared::audit::table::deliveryRun);
    CollectionSchema logs;
    logs.name = kOrderLogs;
    logs.fields = {"id",
                   "createDate",
                   "createUser",
                   "instanceId",
                   "headerId",
                   "status",
                   "latitude",
                   "longitude",
                   "comment",
                   "reason",
                   "signatureRefused",
                   "signerName",
                   "transferReason",
                   "transferredToInstanceId",
                   "refusedDetails"};
    logs.indexedFields = {"instanceId", "headerId"};
    logs.indexes = {{"instanceId"}, {"headerId"}};
    logs.auditRegion = std::string(zavo::shared::audit::region::delivery);
    logs.auditTable = std::string(zavo::shared::audit::table::deliveryOrderLog);
    std::vector<Route> routes = runRoutes();
    for (auto &route : transferRoutes())
        routes.push_back(std::move(route));
    if (testAdmin)
        routes.push_back(customRoute(Verb::Post, "/_Test/Delivery/Log", recordLog, Access::Admin));
    Domain domain{"deliveryRuns", {runs, logs}, std::move(routes)};
    domain.afterDemoSeed = seedDemoDay;
    return domain;
}

} // namespace zavo::server
