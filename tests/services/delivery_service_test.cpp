// The delivery service: the seventeen operations' verbs, paths, queries and
// bodies, the answers each decodes, and the failures logged under their names.
#include "services/delivery/delivery_service.h"

#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// Drives the delivery service against the test server and checks both directions of the exchange.
// Two tables pair a call with the reply to queue and the verb, path, query and body the server
// should then have received. The other tests look at what comes back: payloads, absent payloads, a
// refusal carried as an error, and replies that make the future fail. The short records below are
// shared as replies and hold only a few fields, so they also show what may be left out.
const QByteArray kRound = R"({"id": 24, "code": "R1", "name": "Morning", "monday": true})";
const QByteArray kStop = R"({"addressId": 5, "customerId": 2, "position": 1})";
const QByteArray kRun = R"({"id": 3, "deliveryRoundId": 24, "status": "PLANNED"})";
const QByteArray kLog = R"({"id": 0, "instanceId": 3, "headerId": 42})";
// The code matters here: the failure test sends a vehicle with an id and actif but no code, and
// that one is refused.
const QByteArray kVehicle = R"({"id": 7, "code": "VAN", "actif": true})";

class DeliveryServiceTest : public ApiTestFixture
{
public:
    // Waits for a future of bool, the type to which hasPayload and failedAsInternet bring the
    // differently typed answers. It is public because runRequestCases is handed the fixture from
    // outside the class.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(DeliveryServiceTest, RoundAndRunRequestsMatchTheirTable)
{
    // The values are positional: code, name, complements, deliverer, vehicle, then the days from
    // Monday. Here Monday is false and Tuesday true, and the five days not given go out as false.
    const DeliveryRoundCreate create{"R3", "Evening", "", 4, std::nullopt, false, true};
    // Only the first five fields are given. The expected body still holds all seven days as false,
    // and the absent deliverer as null, so an update sends the whole record and not just what was
    // set.
    const DeliveryRoundUpdate update{24, std::nullopt, 2, "Morning", "dock"};
    // Two fields are set and the rest keep their defaults, which the expected body pins: page 0,
    // take -1, no sort, only the last log per header, transferred ones shown.
    DeliveryRoundInstanceOrderFilter logs;
    logs.instanceId = 3;
    logs.includeAllInstanceOrders = true;
    // The time of day must vanish from the query: 14:30 on 5 March is sent as date=2025-03-05.
    const auto afternoon = ZavoDateTime::local(2025, 3, 5, 14, 30);
    // Chosen close to midnight so that a conversion to local time would show. In a zone one hour
    // ahead of UTC this moment is already 00:30 on 7 March, yet the query must say 2025-03-06, the
    // day the value itself holds.
    const auto lateUtc = ZavoDateTime::utc(2025, 3, 6, 23, 30);
    // A row reads: name, call, queued reply, verb, path, query, body, with an empty string where
    // no query or body is expected. Lists are queued through page and single values through
    // envelope. In the two run searches, show_transferred appears in the query only when it is
    // false; true is left out.
    runRequestCases(
        *this,
        server,
        {
            {"rounds",
             [] { return hasPayload(DeliveryService::getDeliveryRounds()); },
             page(kRound),
             "GET",
             "/Delivery/Round/GetAll",
             "",
             ""},
            {"round",
             [] { return hasPayload(DeliveryService::getRoundById(24)); },
             envelope(kRound),
             "GET",
             "/Delivery/Round/GetById",
             "roundId=24",
             ""},
            {"new round",
             [create] { return hasPayload(DeliveryService::newRound(create)); },
             envelope(kRound),
             "POST",
             "/Delivery/Round/New",
             "",
             R"({"code":"R3","name":"Evening","complements":"","delivererId":4,"vehicleId":null,)"
             R"("monday":false,"tuesday":true,"wednesday":false,"thursday":false,"friday":false,)"
             R"("saturday":false,"sunday":false})"},
            {"update round",
             [update] { return hasPayload(DeliveryService::updateRound(update)); },
             envelope(kRound),
             "PUT",
             "/Delivery/Round/Update",
             "",
             R"({"roundId":24,"delivererId":null,"vehicleId":2,"name":"Morning","complements":"dock",)"
             R"("monday":false,"tuesday":false,"wednesday":false,"thursday":false,"friday":false,)"
             R"("saturday":false,"sunday":false})"},
            {"stops",
             [] { return hasPayload(DeliveryService::getRoundAddresses(24)); },
             page(kStop),
             "GET",
             "/Delivery/Round/GetAddresses",
             "roundId=24",
             ""},
            {"stop order",
             [] { return hasPayload(DeliveryService::updateRoundAddressesOrder(24, {6, 7, 5})); },
             page(kStop),
             "PUT",
             "/Delivery/Round/UpdateAddressesOrder",
             "",
             R"({"roundId":24,"addressIds":[6,7,5]})"},
            {"runs with transferred",
             [afternoon] { return hasPayload(DeliveryService::searchInstances(afternoon, true)); },
             page(kRun),
             "GET",
             "/Delivery/Instance/Search",
             "date=2025-03-05",
             ""},
            {"runs without transferred, the day as held",
             [lateUtc] { return hasPayload(DeliveryService::searchInstances(lateUtc, false)); },
             page(kRun),
             "GET",
             "/Delivery/Instance/Search",
             "date=2025-03-06&show_transferred=false",
             ""},
            {"update run",
             [] { return hasPayload(DeliveryService::updateInstance({3, 4, std::nullopt})); },
             envelope(kRun),
             "PUT",
             "/Delivery/Instance/Update",
             "",
             R"({"instanceId":3,"delivererId":4,"vehicleId":null})"},
            {"order logs",
             [logs] { return hasPayload(DeliveryService::searchOrderLogs(logs)); },
             page(kLog),
             "POST",
             "/Delivery/Instance/Order/Search",
             "",
             R"({"_Page":0,"_Take":-1,"_SortBy":null,"instance_id":3,"delivery_date":null,)"
             R"("include_all_instance_orders":true,"only_last_per_header":true,"show_transferred":true})"},
            {"order of the run",
             [] { return hasPayload(DeliveryService::updateInstanceOrdersOrder(3, {42, 41})); },
             page(kLog),
             "PUT",
             "/Delivery/Instance/Order/UpdateOrder",
             "",
             R"({"instanceId":3,"headerIds":[42,41]})"},
            {"transfer",
             [] {
                 // The date comes before the round id in the call, while the body puts the round
                 // first. The hour, 18, is dropped from targetDate, and the reason not given is
                 // sent as null.
                 return hasPayload(
                     DeliveryService::transferOrder(42, ZavoDateTime::local(2025, 3, 6, 18), 7));
             },
             envelope(kLog),
             "POST",
             "/Delivery/Instance/Order/Transfer",
             "",
             R"({"headerId":42,"targetRoundId":7,"targetDate":"2025-03-06","transferReason":null})"},
            {"empty batch transfer",
             [] {
                 // An empty list is still sent, as headerIds [], and not answered locally. The
                 // reply 0 has to count as a payload, so a zero must not be taken for a missing
                 // response.
                 return hasPayload(
                     DeliveryService::transferOrders({}, ZavoDateTime::local(2025, 3, 6), 7));
             },
             envelope("0"),
             "POST",
             "/Delivery/Instance/Order/TransferBatch",
             "",
             R"({"headerIds":[],"targetRoundId":7,"targetDate":"2025-03-06","transferReason":null})"},
        });
}

TEST_F(DeliveryServiceTest, VehicleRequestsMatchTheirTable)
{
    // Deleting sends the id twice, as id=7 in the query and as the bare number 7 in the body.
    runRequestCases(
        *this,
        server,
        {
            {"vehicles",
             [] { return hasPayload(DeliveryService::getAllVehicles()); },
             page(kVehicle),
             "GET",
             "/Delivery/Vehicle/GetAll",
             "",
             ""},
            {"vehicle",
             [] { return hasPayload(DeliveryService::getVehicleById(7)); },
             envelope(kVehicle),
             "GET",
             "/Delivery/Vehicle/GetById",
             "id=7",
             ""},
            {"create",
             [] {
                 // The missing registration is sent as null, whereas the empty complements stay an
                 // empty string.
                 return hasPayload(DeliveryService::createVehicle({"VAN", "Van", "", std::nullopt}));
             },
             envelope(kVehicle),
             "POST",
             "/Delivery/Vehicle/New",
             "",
             R"({"code":"VAN","name":"Van","complements":"","registration":null})"},
            {"update",
             [] {
                 // The update names the vehicle by vehicleId and has no code in its body, so the
                 // code given at creation is not sent again.
                 return hasPayload(DeliveryService::updateVehicle({7, "Van", "", false, "AB-1"}));
             },
             envelope(kVehicle),
             "PUT",
             "/Delivery/Vehicle/Update",
             "",
             R"({"vehicleId":7,"name":"Van","complements":"","actif":false,"registration":"AB-1"})"},
            {"delete",
             [] { return hasPayload(DeliveryService::deleteVehicle(7)); },
             envelope("true"),
             "DELETE",
             "/Delivery/Vehicle/Delete",
             "id=7",
             "7"},
        });
    // Looks at the last request received, which is the delete as long as that row closes the
    // table. Its body is only the number 7, yet it must be announced as JSON.
    EXPECT_EQ(server.requests().last().header("Content-Type"),
              QByteArray("application/json; charset=UTF-8"));
}

TEST_F(DeliveryServiceTest, PayloadsDecodeAsTheirRecords)
{
    // The payload is a bare number rather than a record. The target date is left default here, as
    // only the answer is examined.
    server.enqueueJson(200, envelope("3"));
    const auto count = finished(DeliveryService::transferOrders({1, 2, 3}, {}, 7));
    EXPECT_EQ(count.response, 3);
    EXPECT_FALSE(count.error);

    // A null response completes normally with neither payload nor error, so callers have to expect
    // both to be absent. It differs from the 0 of the empty batch, which is a payload.
    server.enqueueJson(200, envelope("null"));
    const auto none = finished(DeliveryService::transferOrders({1}, {}, 7));
    EXPECT_FALSE(none.response);
    EXPECT_FALSE(none.error);

    // An empty list is a present response with no rows, not an absent one.
    server.enqueueJson(200, envelope(R"({"totalListCount": 0, "dataList": []})"));
    const auto empty = finished(DeliveryService::getDeliveryRounds());
    ASSERT_TRUE(empty.response);
    EXPECT_TRUE(empty.response->dataList.isEmpty());
    EXPECT_FALSE(empty.error);

    // This round has no actif field and must be read as active.
    server.enqueueJson(200, page(R"({"id": 25, "code": "R2"})"));
    const auto rounds = finished(DeliveryService::getDeliveryRounds());
    ASSERT_TRUE(rounds.response);
    EXPECT_TRUE(rounds.response->dataList.at(0).actif);

    // A refusal with an accepted status carries the server's error, no payload.
    const QByteArray cause = R"({"errorCode": "ACCESS_DENIED", "errorMessage":
        "You do not have the right to do this.", "errorDescription": "", "errorDebugMessage": ""})";
    // The call completes instead of failing: a 401 is decoded like a 200, and the refusal is found
    // in the error. The same cause fills both error and errorCause; the message checked below is
    // read from errorCause.
    server.enqueueJson(401,
                       R"({"response": null, "information": null, "error": {"error": )" + cause
                           + R"(, "errorCause": )" + cause + R"(, "errorDebugMessage": ""}})");
    const auto refused = finished(DeliveryService::updateVehicle({7, "Van", "", true, {}}));
    EXPECT_FALSE(refused.response);
    ASSERT_TRUE(refused.error && refused.error->errorCause);
    EXPECT_EQ(refused.error->errorCause->errorMessage, "You do not have the right to do this.");
}

TEST_F(DeliveryServiceTest, FailuresAreLoggedUnderTheirOperation)
{
    // Each reply breaks decoding in its own way: a vehicle without code, one without id and with a
    // null actif, a string where a count is due, a number where a boolean is due, a bare array
    // where a page object is due, and text that is not JSON. All come with status 200, so the
    // content alone causes the failure.
    const std::vector<std::tuple<const char *, int, QByteArray, std::function<QFuture<bool>()>>>
        cases{
            {"getVehicleById",
             200,
             envelope(R"({"id": 7, "actif": true})"),
             [] { return failedAsInternet(DeliveryService::getVehicleById(7)); }},
            {"getAllVehicles",
             200,
             page(R"({"code": "VAN", "actif": null})"),
             [] { return failedAsInternet(DeliveryService::getAllVehicles()); }},
            {"transferOrders",
             200,
             envelope(R"("3")"),
             [] { return failedAsInternet(DeliveryService::transferOrders({1}, {}, 7)); }},
            {"deleteVehicle",
             200,
             envelope("1"),
             [] { return failedAsInternet(DeliveryService::deleteVehicle(7)); }},
            {"getRoundAddresses",
             200,
             envelope("[]"),
             [] { return failedAsInternet(DeliveryService::getRoundAddresses(24)); }},
            {"searchOrderLogs",
             200,
             "not json",
             [] { return failedAsInternet(DeliveryService::searchOrderLogs({})); }},
        };
    // A new log capture is made on each pass, so the single line expected belongs to this call and
    // not to an earlier row. Only the start of the line is compared, up to the tab after the
    // operation's name; the exception's own text is left free.
    for (const auto &[operation, status, answer, call] : cases) {
        SCOPED_TRACE(operation);
        LogCapture log;
        server.enqueueJson(status, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] DeliveryService ") + operation
                                             + " exception:\n\t"))
            << lines.first().toStdString();
    }

    // A status outside the accepted set is never decoded.
    LogCapture log;
    // The body is a vehicle that decodes well with status 200 in the table above, so the failure
    // can only come from the status.
    server.enqueueJson(502, envelope(kVehicle));
    EXPECT_TRUE(finished(failedAsInternet(DeliveryService::getVehicleById(7))));
}

} // namespace
