// The runs and order logs collections, and the demo day: the runs of both
// rounds on the day the folder is seeded, the morning one under way with a
// delivered order, a refusal, an access incident and orders still to come.
#include "body_fields.h"
#include "domains/delivery_pictures.h"
#include "domains/delivery_records.h"
#include "domains/delivery_runs.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/sales_records.h"
#include "domains/stored_files.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <zavo_shared/audit_vocabulary.h>

#include <algorithm>
#include <climits>
#include <map>

namespace zavo::server {

namespace delivery {

namespace {

// The first document of the customer still to deliver.
std::optional<long long> openDocumentOf(ServerState &state, long long customerId)
{
    for (const auto &header : state.store.all(sales::kHeaders)) {
        const std::string status = textOr(memberOf(header, "status"));
        // Status F is left out here, although openForDelivery in delivery_runs.cpp accepts it, so
        // an invoiced document is not picked for the demo. The match is the first in the order the
        // store returns.
        if (integerValue(memberOf(header, "customerId")) == customerId
            && (status == "O" || status == "P" || status == "C")
            && textOr(memberOf(header, "type")) != "CREDIT_NOTE")
            return integerOr(memberOf(header, "id"));
    }
    return std::nullopt;
}

// Puts the customers' open documents in the run, then every document of the
// run in the round's stop order.
std::vector<std::optional<long long>> placeInRun(ServerState &state,
                                                 const json &run,
                                                 const std::vector<long long> &customers)
{
    const long long runId = integerOr(memberOf(run, "id"));
    // Holds one entry per customer, in the order of the customers argument, so that seedDemoDay
    // can pick documents by index. A customer with nothing open keeps an empty entry instead of
    // shifting the later ones.
    std::vector<std::optional<long long>> placed;
    for (const long long customer : customers) {
        const auto id = openDocumentOf(state, customer);
        placed.push_back(id);
        if (!id)
            continue;
        // The id was just read from the store, so the find is dereferenced unchecked. The copy is
        // what gets edited and put back.
        json header = *state.store.find(sales::kHeaders, *id);
        // runOf may already have gathered this document into a run when it created one. A document
        // that has a run keeps it, and its position is dealt with below.
        if (!memberOf(header, "deliveryRoundInstanceId").is_null())
            continue;
        header["deliveryRoundInstanceId"] = runId;
        state.store.put(sales::kHeaders, header);
    }
    const json round = item(state, kRounds, memberOf(run, "deliveryRoundId"));
    // Maps a delivery address to its index in the round's stop order. emplace keeps the first
    // index of a repeated address: [30, 12, 30] gives 30 place 0 and 12 place 1.
    std::map<long long, long long> stopPlace;
    const json &order = memberOf(round, "stopOrder");
    for (std::size_t i = 0; order.is_array() && i < order.size(); ++i)
        stopPlace.emplace(integerOr(order[i]), static_cast<long long>(i));
    // Read after the puts above, so the list holds both the documents runOf gathered and those
    // just added.
    std::vector<json> documents = state.store.findBy(sales::kHeaders, "deliveryRoundInstanceId", runId);
    const auto place = [&stopPlace](const json &header) {
        const auto found = stopPlace.find(integerOr(memberOf(header, "deliveryId")));
        // An address the stop order doesn't name sorts after all the named ones.
        return found == stopPlace.end() ? LLONG_MAX : found->second;
    };
    // Documents for the same stop, and those without a stop, are ordered by id, which makes the
    // numbering repeatable.
    std::stable_sort(documents.begin(), documents.end(), [&place](const json &a, const json &b) {
        return place(a) != place(b) ? place(a) < place(b)
                                    : integerOr(memberOf(a, "id")) < integerOr(memberOf(b, "id"));
    });
    // Numbers the whole run again from 1, replacing the positions gatherDocuments gave. Three
    // documents at places 2, 0 and none become positions 2, 1 and 3.
    long long position = 0;
    for (auto &header : documents) {
        header["deliveryRoundInstancePosition"] = ++position;
        state.store.put(sales::kHeaders, header);
    }
    return placed;
}

// Builds a log without storing it: the caller fills in the rest and puts it. The id is set here,
// so pictures can be tied to the log by that id.
json demoLog(ServerState &state, long long runId, long long headerId, const std::string &status)
{
    // Starting from the schema's field list ties the log's shape to the fields declared in
    // deliveryRunsDomain.
    json log = withKeys(state.schema(kOrderLogs).fields, json::object());
    log["id"] = state.store.nextId(kOrderLogs);
    log["createDate"] = state.clock.isoNow();
    log["createUser"] = 4;
    log["instanceId"] = runId;
    log["headerId"] = headerId;
    log["status"] = status;
    log["signatureRefused"] = false;
    // An array from the start, so seedDemoDay can push refused lines into it without first
    // checking its type.
    log["refusedDetails"] = json::array();
    return log;
}

// A refused line's own id names its photos: unique over every log.
long long nextRefusedDetailId(ServerState &state)
{
    // Starting at 0 makes the first id 1 when no log has refused lines; stored ids 3 and 7 give 8.
    // Only stored logs are seen, so a caller adding several lines to an unsaved log must count on
    // from the result itself.
    long long highest = 0;
    for (const auto &log : state.store.all(kOrderLogs))
        if (memberOf(log, "refusedDetails").is_array())
            for (const auto &detail : memberOf(log, "refusedDetails"))
                highest = std::max(highest, integerOr(memberOf(detail, "id")));
    return highest + 1;
}

// The image bytes are taken by value and moved on into storeFile, so a picture made in the call is
// not copied again.
void storePicture(ServerState &state,
                  const char *entityType,
                  long long entityId,
                  const std::string &filename,
                  const std::string &category,
                  std::string png)
{
    storeFile(state, {entityType, entityId, true, filename, "image/png", category, std::move(png)}, 4);
}

// The picture hangs on the log's id, not on the document's, so each log of a document can carry
// its own signature.
void storeSignature(ServerState &state, long long logId, const std::string &signer)
{
    storePicture(state, "DELIVERY_ORDER", logId, "signature.png", "SIGNATURE", signaturePng(signer));
}

void storeOrderPhotos(ServerState &state, long long logId, const std::vector<std::string> &captions)
{
    // One counter serves both the file name and the picture's variant: two captions give
    // photo_1.png and photo_2.png. An empty list stores nothing.
    int variant = 0;
    for (const auto &caption : captions) {
        ++variant;
        storePicture(state,
                     "DELIVERY_ORDER",
                     logId,
                     "photo_" + std::to_string(variant) + ".png",
                     "",
                     parcelPhotoPng(caption, variant, false));
    }
}

// Installed as the domain's afterDemoSeed hook. Rounds 24 and 25 have to exist by then, because
// runOf looks them up with mustFind.
void seedDemoDay(ServerState &state)
{
    const std::string today = localDay(state.clock.now());
    // The demo documents still to deliver join the seeding day's runs: those
    // of customers 7, 15, 11 and 17 the morning round, of 2, 6 and 16 the
    // afternoon one (their stops).
    json morning = runOf(state, 24, today, 1);
    // Both runs are obtained before any document is placed by customer. Creating a run gathers its
    // round's own documents first, and placeInRun then adds only documents still without a run.
    const json afternoon = runOf(state, 25, today, 1);
    // The order of this list gives the logs below their documents: index 0 (customer 7) is
    // delivered, 1 (customer 11) refused and 2 (customer 15) inaccessible. Customer 17 gets no
    // log, so that order is still to come.
    const auto documents = placeInRun(state, morning, {7, 11, 15, 17});
    placeInRun(state, afternoon, {2, 6, 16});
    morning = *state.store.find(kRuns, integerOr(morning["id"]));
    morning["status"] = kInProgress;
    morning["startedAt"] = today + "T05:30:00.000000Z";
    state.store.put(kRuns, morning);
    const long long runId = integerOr(morning["id"]);
    // Checked once the run is stored as in progress: if one of the three customers has nothing
    // open, the run stays but no log is written. The fourth entry isn't tested because nothing
    // below reads it.
    if (!documents[0] || !documents[1] || !documents[2])
        return;
    const long long delivered = *documents[0];
    const long long refusal = *documents[1];
    const long long incident = *documents[2];

    json done = demoLog(state, runId, delivered, kDelivered);
    done["latitude"] = 47.8736;
    done["longitude"] = -3.9189;
    done["signerName"] = "Claire Martin";
    done["comment"] = "Livré au quai de réception";
    state.store.put(kOrderLogs, done);
    // demoLog put the id in the log, so it can name the signature and the photos without reading
    // the log back.
    storeSignature(state, integerOr(done["id"]), "Claire Martin");
    storeOrderPhotos(state, integerOr(done["id"]), {"Colis déposés au quai de réception", "Palette filmée, étiquettes visibles"});

    json refused = demoLog(state, runId, refusal, kNotDelivered);
    refused["reason"] = "REFUSED";
    refused["latitude"] = 47.3220;
    refused["longitude"] = 5.0415;
    refused["signerName"] = "Paul Durand";
    refused["comment"] = "Deux colis abîmés refusés par le client";
    // Asked once and then counted up by hand in the loop: the refused log isn't stored until after
    // it, so a second call would return the same number.
    long long detailId = nextRefusedDetailId(state);
    const std::vector<json> lines = sales::linesOf(state, refusal);
    // At most two lines are refused. A document with one line gives one refusal, and one without
    // lines leaves the list empty.
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
        // The detail's id is also the entity id of its photo, which is how the two are linked.
        // With no earlier refusals, the first line gets id 1 and refus_1.png, the second id 2 and
        // refus_2.png.
        refused["refusedDetails"].push_back(
            json{{"id", detailId}, {"salDetailId", memberOf(lines[i], "id")}});
        storePicture(state,
                     "DELIVERY_ORDER_DETAIL",
                     detailId,
                     "refus_" + std::to_string(i + 1) + ".png",
                     "",
                     parcelPhotoPng("Colis abîmé : " + textOr(memberOf(lines[i], "label1")), int(i), true));
        ++detailId;
    }
    // Stored only now because the refused lines are part of the log's own document; a put before
    // the loop would save an empty list.
    state.store.put(kOrderLogs, refused);
    storeSignature(state, integerOr(refused["id"]), "Paul Durand");

    json blocked = demoLog(state, runId, incident, kNotDelivered);
    blocked["reason"] = "UNABLE_TO_ACCESS";
    // Nobody was there to sign: no signer is named and no signature picture is stored for this
    // log.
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
    // Finding the document's run, taking the log's id and storing the log are done in one
    // transaction, so the run can't change between being read and being written in the log.
    state.database.transaction([&] {
        const json header = mustFind(state, sales::kHeaders, headerId, "document");
        // The run comes from the document and not from the body, so the caller can't log the
        // document against a run it isn't in.
        const auto runId = integerValue(memberOf(header, "deliveryRoundInstanceId"));
        if (!runId)
            throw invalidRequest("the document is in no run");
        json log = demoLog(state, *runId, headerId, body::filledText(body, "status"));
        // Each key is copied whether or not the body has it; a missing one is written as null.
        for (const char *key : {"reason", "comment", "latitude", "longitude", "signerName"})
            log[key] = memberOf(body, key);
        log["signatureRefused"] = body::optionalBoolean(body, "signatureRefused").value_or(false);
        state.store.put(kOrderLogs, log);
        // The phone sends the signature and its photos with the log.
        const long long logId = integerOr(log["id"]);
        // A signature needs both a name given as text and no refusal to sign. With
        // signatureRefused true, a signerName stays in the log but no picture is made.
        if (log["signatureRefused"] == false && log["signerName"].is_string())
            storeSignature(state, logId, log["signerName"].get<std::string>());
        // Bounds the pictures one call can create: 8 asks for 5, while -2 or a missing count gives
        // none.
        const long long photos = std::clamp(body::optionalInteger(body, "photoCount").value_or(0), 0LL, 5LL);
        std::vector<std::string> captions;
        for (long long n = 1; n <= photos; ++n)
            captions.push_back("Photo " + std::to_string(n));
        storeOrderPhotos(state, logId, captions);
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
    // newRun shapes its documents from this list through withKeys, so a field added here reaches
    // new runs too.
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
    // These are the fields the run queries rely on: runOf and runsOfDay look runs up by
    // deliveryDate.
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
    // logsByDocument and transferredLogsOf look logs up by instanceId, logsOf by headerId, hence
    // an index for each.
    logs.indexedFields = {"instanceId", "headerId"};
    logs.indexes = {{"instanceId"}, {"headerId"}};
    logs.auditRegion = std::string(zavo::shared::audit::region::delivery);
    logs.auditTable = std::string(zavo::shared::audit::table::deliveryOrderLog);
    std::vector<Route> routes = runRoutes();
    // The loop keeps the returned vector alive until it ends, so its routes can be moved out
    // instead of copied.
    for (auto &route : transferRoutes())
        routes.push_back(std::move(route));
    // Without testAdmin the route isn't registered at all; with it, the route still asks for admin
    // access.
    if (testAdmin)
        routes.push_back(customRoute(Verb::Post, "/_Test/Delivery/Log", recordLog, Access::Admin));
    // The route list is moved away here, so every route has to be added above this line to come
    // under the read right.
    Domain domain{"deliveryRuns",
                  {runs, logs},
                  readsNeed(kRightKey, std::move(routes), kAlsoReadWith)};
    domain.afterDemoSeed = seedDemoDay;
    return domain;
}

} // namespace zavo::server
