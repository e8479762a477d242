// Moving documents to another round or day: the source run keeps a
// "TRANSFERRED" log, the document joins the target round's run of the target
// day, made when missing. A batch moves every document or none.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/delivery_records.h"
#include "domains/delivery_runs.h"
#include "domains/document_json.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"

#include <set>

namespace zavo::server::delivery {

namespace {

struct TransferTarget
{
    long long roundId = 0;
    std::string day;
    json reason;
};

TransferTarget targetOf(ServerState &state, const json &body)
{
    TransferTarget target;
    target.roundId = body::integer(body, "targetRoundId");
    mustFind(state, kRounds, target.roundId, "DeliveryRound");
    target.day = requireDay(memberOf(body, "targetDate"), "targetDate");
    const json &reason = memberOf(body, "transferReason");
    if (!reason.is_null() && !reason.is_string())
        throw invalidRequest("transferReason needs a text");
    target.reason = reason;
    return target;
}

ApiError refused(const char *code, const std::string &english, const std::string &french, long long headerId)
{
    return ApiError(409, code, english, french, std::to_string(headerId));
}

// The last log of the document in its run, transferred history left out.
json currentLog(ServerState &state, long long runId, long long headerId)
{
    json last;
    for (auto &log : logsOf(state, runId, headerId))
        if (memberOf(log, "status") != kTransferred)
            last = std::move(log);
    return last;
}

void requireTransferable(const json &header, const json &log, long long targetRunId)
{
    const long long id = integerOr(memberOf(header, "id"));
    if (memberOf(log, "status") == kDelivered)
        throw refused("ORDER_DELIVERED",
                      "The document is already delivered.",
                      "Le document est déjà livré.",
                      id);
    if (integerValue(memberOf(header, "deliveryRoundInstanceId")) == targetRunId)
        throw refused("ORDER_ALREADY_TRANSFERRED",
                      "The document is already in this round on this day.",
                      "Le document est déjà dans cette tournée ce jour-là.",
                      id);
    const std::string status = textOr(memberOf(header, "status"));
    if (status != "O" && status != "P" && status != "C")
        throw refused("ORDER_NOT_OPEN",
                      "Only a document still to deliver can be transferred.",
                      "Seul un document à livrer peut être transféré.",
                      id);
}

// Marks the source log (made when the document had none) and moves the
// document; answers the source log, or nothing for a document in no run.
json transferOne(RequestContext &context, long long headerId, const TransferTarget &target)
{
    ServerState &state = context.state;
    json header = mustFind(state, sales::kHeaders, headerId, "document");
    const json before = header;
    const json targetRun = runOf(state, target.roundId, target.day, context.userId());
    const long long targetRunId = integerOr(memberOf(targetRun, "id"));
    const auto sourceRunId = integerValue(memberOf(header, "deliveryRoundInstanceId"));
    json log = sourceRunId ? currentLog(state, *sourceRunId, headerId) : json();
    requireTransferable(header, log, targetRunId);
    if (sourceRunId) {
        if (!log.is_object()) {
            log = withKeys(state.schema(kOrderLogs).fields, json::object());
            log["id"] = state.store.nextId(kOrderLogs);
            log["createDate"] = state.clock.isoNow();
            log["createUser"] = context.userId() ? json(*context.userId()) : json();
            log["instanceId"] = *sourceRunId;
            log["headerId"] = headerId;
            log["signatureRefused"] = false;
            log["refusedDetails"] = json::array();
        }
        log["status"] = kTransferred;
        log["transferReason"] = target.reason;
        log["transferredToInstanceId"] = targetRunId;
        state.store.put(kOrderLogs, log);
    }
    long long position = 0;
    for (const auto &other : runDocuments(state, targetRunId))
        position = std::max(position, integerOr(memberOf(other, "deliveryRoundInstancePosition")));
    header["deliveryRoundInstanceId"] = targetRunId;
    header["deliveryRoundInstancePosition"] = position + 1;
    header["deliveryDate"] = target.day + "T00:00:00.000";
    takeItem(state, header, "deliveryRound", json(target.roundId), kRounds);
    state.store.put(sales::kHeaders, header);
    audit::recordChange(state, state.schema(sales::kHeaders), before, header, context.userId());
    return log;
}

json transfer(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long headerId = body::integer(body, "headerId");
    const TransferTarget target = targetOf(state, body);
    json answer;
    state.database.transaction([&] {
        const json log = transferOne(context, headerId, target);
        const json header = mustFind(state, sales::kHeaders, headerId, "document");
        const json run = log.is_object()
                             ? mustFind(state, kRuns, integerOr(memberOf(log, "instanceId")), "run")
                             : mustFind(state,
                                        kRuns,
                                        integerOr(memberOf(header, "deliveryRoundInstanceId")),
                                        "run");
        answer = orderRow(state, run, log, header);
    });
    return answer;
}

json transferBatch(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const std::vector<long long> headerIds = idList(memberOf(body, "headerIds"), "headerIds");
    if (headerIds.empty())
        throw invalidRequest("headerIds names no document");
    if (std::set<long long>(headerIds.begin(), headerIds.end()).size() != headerIds.size())
        throw invalidRequest("headerIds names a document twice");
    const TransferTarget target = targetOf(state, body);
    state.database.transaction([&] {
        for (const long long headerId : headerIds)
            transferOne(context, headerId, target);
    });
    return static_cast<long long>(headerIds.size());
}

} // namespace

std::vector<Route> transferRoutes()
{
    const auto write = [](const char *path, Handler handler) {
        return requiringRight(customRoute(Verb::Post, path, std::move(handler)), kRightKey, "canUpdate");
    };
    return {write("/Delivery/Instance/Order/Transfer", transfer),
            write("/Delivery/Instance/Order/TransferBatch", transferBatch)};
}

} // namespace zavo::server::delivery
