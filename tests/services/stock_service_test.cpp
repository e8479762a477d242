// The stock service: every operation's verb, path, query and body as its
// table gives them, the answers each decodes, and the hour-long recalculation.
#include "services/stock/stock_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "timeout_recorder.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;
using namespace std::chrono_literals;

namespace {

// This one lot answers the single-lot calls as it stands and the lot search inside a page. Its
// single stock row, 16.2 in weight in warehouse 2, is read back field by field in
// AnswersDecodeAndBadOnesFail, so a change to those two values has to be made there too.
const QByteArray kLot
    = R"({"id": 31, "lotOrigin": "ARRIVAL", "lotChrono": 31, "lotCode": "L0001", "productId": 7,
    "productCode": "SAUM01", "label1": "Saumon", "state": "1", "priceExcludingVat": 9, "priceExcludingVatAndTax": 8.95,
    "priceExcludingVatIncludingTax": 9, "vatApplianceId": 1,
    "stocks": [{"id": 5, "productId": 7, "productCode": "SAUM01", "lotId": 31, "lotCode": "L0001", "warehouseId": 2,
                "arrivalBox": 3, "arrivalUnit": 3, "arrivalWeight": 16.2, "arrivalVolume": 0, "salesBox": 0,
                "salesUnit": 0, "salesWeight": 0, "salesVolume": 0, "invCorrectionBox": 0, "invCorrectionUnit": 0,
                "invCorrectionWeight": 0, "invCorrectionVolume": 0, "totalBox": 3, "totalUnit": 3,
                "totalWeight": 16.2, "totalVolume": 0}]})";
const QByteArray kWarehouse = R"({"id": 2, "code": "COLD", "warehouseType": "STANDARD"})";
const QByteArray kMovement
    = R"({"id": 8, "chrono": 8, "code": "MV-8", "type": "TRANSFER", "status": "DRAFT",
    "warehouseSrcId": 1, "warehouseSrcCode": "MAIN", "warehouseDstId": 2, "warehouseDstCode": "COLD",
    "movementDate": "2026-03-05", "lines": []})";
// A bare object on purpose: the request table puts brackets round it because updateLotAttributes
// answers with a list, while the failure cases send it without brackets to provoke a decoding
// error.
const QByteArray kAttribute = R"({"id": 1, "lotId": 31, "modelCode": "FISH", "internal": true,
    "isProductDefinition": true, "code": "ZONE", "title": "Zone", "type": "value_list", "required": true,
    "openText": false, "valueInt": 27})";

class StockServiceTest : public ApiTestFixture
{
public:
    // Public so that a helper handed the fixture from outside, as runRequestCases is through
    // *this, can wait for a bool future.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

// A row holds a label, the call, the scripted answer, then verb, path, raw query and body. Those
// last four are neighbouring strings, so swapping query and body still compiles and shows only as
// a failed comparison. hasPayload reduces each typed result to a QFuture<bool>, which lets
// operations with different answer types share one table.
TEST_F(StockServiceTest, RequestsMatchTheirTable)
{
    // The expected bodies for these objects come from encoding the same objects, so their rows
    // check that the service sends what the encoder produces, not which keys the encoder writes.
    LotFilter lots;
    lots.page = 1;
    lots.take = 10;
    lots.state = "1";
    lots.distinctWarehouse = true;
    WarehouseFilter warehouses;
    warehouses.page = 1;
    LotUpdate update;
    update.lotId = 31;
    update.label1 = "Saumon";
    LotAttribute attribute;
    attribute.code = "ZONE";
    attribute.valueInt = 27;
    // In the second row each reserved character of the typed code has to arrive escaped, or the
    // code would spill into further parameters: the space becomes %20, & becomes %26, = becomes
    // %3D, + becomes %2B, and é its two UTF-8 bytes %C3%A9. The product recalculation at the end
    // carries its id twice, as product_id=42 in the query and as the bare body 42.
    runRequestCases(
        *this,
        server,
        {
            {"getLotByCode",
             [] { return hasPayload(StockService::getLotByCode("L0001")); },
             envelope(kLot),
             "GET",
             "/Stock/Lot/GetByCode",
             "lot_code=L0001&with_history=false",
             ""},
            {"getLotByCode with a typed code that could split the query",
             [] { return hasPayload(StockService::getLotByCode("L 26&x=1+é")); },
             envelope(kLot),
             "GET",
             "/Stock/Lot/GetByCode",
             "lot_code=L%2026%26x%3D1%2B%C3%A9&with_history=false",
             ""},
            {"getLotByCode in a warehouse",
             [] { return hasPayload(StockService::getLotByCode("L0001", true, 7)); },
             envelope(kLot),
             "GET",
             "/Stock/Lot/GetByCode",
             "lot_code=L0001&with_history=true&warehouse_id=7",
             ""},
            {"getLotById",
             [] { return hasPayload(StockService::getLotById(12)); },
             envelope(kLot),
             "GET",
             "/Stock/Lot/GetById",
             "lot_id=12&with_history=false",
             ""},
            {"getLotById with history",
             [] { return hasPayload(StockService::getLotById(12, true)); },
             envelope(kLot),
             "GET",
             "/Stock/Lot/GetById",
             "lot_id=12&with_history=true",
             ""},
            {"getLots",
             [lots] { return hasPayload(StockService::getLots(lots)); },
             page(kLot),
             "POST",
             "/Stock/Lot/Search",
             "",
             QByteArray::fromStdString(json::encode(lots).dump())},
            {"updateLot",
             [update] { return hasPayload(StockService::updateLot(update)); },
             envelope(kLot),
             "PUT",
             "/Stock/Lot/Update",
             "",
             QByteArray::fromStdString(json::encode(update).dump())},
            {"updateLotAttributes",
             [attribute] { return hasPayload(StockService::updateLotAttributes(31, {attribute})); },
             envelope("[" + kAttribute + "]"),
             "PUT",
             "/Stock/Lot/Attributes/Update",
             "lot_id=31",
             "[" + QByteArray::fromStdString(json::encode(attribute).dump()) + "]"},
            {"settleLots",
             [] {
                 // The pair {31, 2} is lot, then warehouse, as the expected body shows. The test
                 // gives no state, so the "state":"0" in that body must come from settle().
                 return hasPayload(StockService::settleLots(LotSettleRequest::settle({{31, 2}})));
             },
             envelope("true"),
             "PUT",
             "/Stock/Lot/Settle",
             "",
             R"({"targets":[{"lotId":31,"warehouseId":2}],"state":"0"})"},
            {"getWarehouses",
             [warehouses] { return hasPayload(StockService::getWarehouses(warehouses)); },
             page(kWarehouse),
             "POST",
             "/Stock/Warehouse/Search",
             "",
             QByteArray::fromStdString(json::encode(warehouses).dump())},
            {"getWarehouseById",
             [] { return hasPayload(StockService::getWarehouseById(2)); },
             envelope(kWarehouse),
             "GET",
             "/Stock/Warehouse/GetById",
             "id=2",
             ""},
            {"getMovementById",
             [] { return hasPayload(StockService::getMovementById(8)); },
             envelope(kMovement),
             "GET",
             "/Stock/Movement/GetById",
             "id=8",
             ""},
            {"recalculProductStockAndPrices",
             [] { return hasPayload(StockService::recalculProductStockAndPrices(42)); },
             envelope("true"),
             "POST",
             "/Stock/RecalculProductStockAndPrices",
             "product_id=42",
             "42"},
        });
}

TEST_F(StockServiceTest, AnswersDecodeAndBadOnesFail)
{
    // Answers are queued before the call, so that one is ready when the request reaches the
    // server.
    server.enqueueJson(200, envelope(kLot));
    const auto lot = finished(StockService::getLotById(31));
    // ASSERT, not EXPECT, for the lot and its stocks: the lines below dereference both, and EXPECT
    // would carry on into an empty value.
    ASSERT_TRUE(lot.response);
    ASSERT_TRUE(lot.response->stocks);
    EXPECT_EQ(lot.response->stocks->at(0).warehouseId, 2);
    // Exact comparison of a fraction works here because both sides are read from the same decimal
    // text, 16.2.
    EXPECT_EQ(lot.response->stocks->at(0).totalWeight, 16.2);

    // All three answers come with status 200 and valid JSON, so what fails is the shape: the
    // number 1 in place of a boolean, one object in place of a list, and a lot with nothing but
    // its id.
    const std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>> cases[] = {
        {"settleLots", envelope("1"), [] { return failedAsInternet(StockService::settleLots({})); }},
        {"updateLotAttributes",
         envelope(kAttribute),
         [] { return failedAsInternet(StockService::updateLotAttributes(31, {})); }},
        {"getLotByCode",
         envelope(R"({"id": 31})"),
         [] { return failedAsInternet(StockService::getLotByCode("X")); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        // A fresh capture for each case, opened before the call, keeps the count below at one
        // line; a capture shared by the loop would add up the earlier cases.
        LogCapture log;
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        // Must stop the test when nothing was logged, since first() needs a list that is not
        // empty.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] StockService ") + operation
                                             + " exception:\n\t"));
    }
}

TEST_F(StockServiceTest, OnlyTheRecalculationWaitsBeyondTheDefault)
{
    // Has to exist before the first call, whose time-out it is to record.
    TimeoutRecorder timeouts;
    server.enqueueJson(200, envelope("true"));
    EXPECT_TRUE(finished(hasPayload(StockService::recalculProductStockAndPrices(42))));
    EXPECT_EQ(timeouts.lastSeconds(), 3600);
    // The answer below is held back for 1500 ms, ten times the scaled limit, so the time-out wins
    // without the test waiting 15 real seconds.
    ApiHelpers::setTimeoutScale(0.01); // 15 s -> 150 ms
    server.enqueueJson(200, envelope(kLot), 1500ms);
    const auto late = finished(StockService::getLotById(31));
    // Still 15 under the scale of 0.01: the recorder reports the seconds asked for, not the
    // shortened wait.
    EXPECT_EQ(timeouts.lastSeconds(), 15);
    ASSERT_TRUE(late.error);
    EXPECT_EQ(late.error->errorCause->errorCode, "ZAVO_TIMEOUT_001");
}

TEST_F(StockServiceTest, TheWholeRecalculationSendsNoBodyAndWaitsAnHour)
{
    TimeoutRecorder timeouts;
    server.enqueueJson(200, envelope("true"));
    const auto done = finished(StockService::recalculAllStockAndPrices());
    ASSERT_TRUE(done.response);
    EXPECT_TRUE(*done.response);
    const RecordedRequest &request = server.requests().last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/Stock/RecalculAllStockAndPrices");
    // Unlike the recalculation of one product, there is no id to pass, so neither query nor body
    // may carry anything.
    EXPECT_TRUE(request.rawQuery.isEmpty());
    EXPECT_TRUE(request.body.isEmpty());
    EXPECT_EQ(timeouts.lastSeconds(), 3600);

    // Failures are logged under the maintenance action's name.
    LogCapture log;
    // A JSON string where a boolean is due, so decoding fails although the status is 200.
    server.enqueueJson(200, envelope("\"yes\""));
    EXPECT_TRUE(finished(failedAsInternet(StockService::recalculAllStockAndPrices())));
    const QStringList lines = log.linesStartingWith("[APP] ");
    ASSERT_EQ(lines.size(), 1);
    // The name in the log is shorter than the method's. The word after it matters: a line reading
    // "recalculAllStockAndPrices exception" would not match this prefix.
    EXPECT_TRUE(lines.first().startsWith("[APP] StockService recalculAllStock exception:\n\t"));
}

} // namespace
