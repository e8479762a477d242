// The tariff service: each operation's request, its time-out and its failures.
#include "services/tariff/tariff_service.h"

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

// The two null values go with a line of type FIX, which has only its fixed tariff filled in; the
// line must decode with them empty.
const QByteArray kTariffProduct = R"({"id": 31, "tariffId": 4, "productId": 12, "specificType": "FIX",
    "fixedTariff": 9.9, "specificCoefficient": null, "addedAmount": null})";
// Built from the line above, which must therefore stay defined before it, as constants in one file
// are initialised from top to bottom. It has no offCatalogMode key, and the decoding test relies
// on that to see the default.
const QByteArray kTariff
    = R"({"id": 4, "code": "T-REST", "name": "Restaurants", "actif": true, "type": "COEF",
    "coefficient": 1.25, "reference": "BASE", "productTariffs": [)"
      + kTariffProduct + "]}";
const QByteArray kBase = R"({"id": 3, "productId": 12, "tariff": 8.5, "tariffForecast": 9})";
const QByteArray kTariffCondition
    = R"({"id": 8, "code": "PC8", "type": "ADDITIONAL", "customerApplicationType": "ALL",
    "customerApplicationExcluding": false, "productApplicationType": "PRODUCT", "productApplicationExcluding": false,
    "productId": 12, "priceType": "DISCOUNT_PERCENT", "discountPercent": 5})";

class TariffServiceTest : public ApiTestFixture
{
public:
    // Lets the table runner, which holds only a reference to the fixture, wait for a call to
    // finish.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(TariffServiceTest, RequestsMatchTheirTable)
{
    TariffCreate create = TariffCreate::create();
    create.code = "T-NEW";
    create.type = "FIX";
    TariffUpdate update = TariffUpdate::create();
    update.tariffId = 4;
    update.name = "Restaurants";
    // A changed line travels inside the tariff update, so it needs its own action as well as the
    // product it concerns.
    TariffProductUpdate line = TariffProductUpdate::create();
    line.productId = 12;
    line.fixedTariff = 9.5;
    line.action = "UPDATE";
    update.productTariffs = {line};
    TariffProductFilter lines;
    lines.page = 1;
    lines.take = 14;
    lines.tariffId = 4;
    TariffBaseSet set = TariffBaseSet::create();
    set.productId = 12;
    set.tariff = 8.5;
    set.tariffForecast = 9;
    // Copied after all values are set, so the two entries of the batch differ in nothing but the
    // product.
    TariffBaseSet other = set;
    other.productId = 13;
    TariffConditionalPriceFilter conditions;
    conditions.page = 1;
    conditions.customerId = 5;
    TariffConditionalPriceCreate newCondition = TariffConditionalPriceCreate::create();
    newCondition.code = "PC9";
    TariffConditionalPriceUpdate changedCondition = TariffConditionalPriceUpdate::create();
    changedCondition.conditionalPriceId = 8;

    // Objects captured by the calls are captured by value, so each call owns its request. Where
    // jsonBody gives the expected body, the row compares the service with the encoder; the batch
    // row is written out by hand and so fixes the key names and number format too.
    runRequestCases(
        *this,
        server,
        {
            {"all tariffs",
             [] { return hasPayload(TariffService::getTariffs()); },
             page(kTariff),
             "GET",
             "/Tariff/GetAll",
             "",
             ""},
            {"one tariff",
             [] { return hasPayload(TariffService::getTariff(4)); },
             envelope(kTariff),
             "GET",
             "/Tariff/GetById",
             "id=4",
             ""},
            {"create",
             [create] { return hasPayload(TariffService::createTariff(create)); },
             envelope(kTariff),
             "POST",
             "/Tariff/New",
             "",
             jsonBody(create)},
            {"update",
             [update] { return hasPayload(TariffService::updateTariff(update)); },
             envelope(kTariff),
             "PUT",
             "/Tariff/Update",
             "",
             jsonBody(update)},
            {"delete",
             [] { return hasPayload(TariffService::deleteTariff(42)); },
             envelope("true"),
             "DELETE",
             "/Tariff/Delete",
             "id=42",
             "42"},
            {"lines",
             [lines] { return hasPayload(TariffService::getProductTariff(lines)); },
             page(kTariffProduct),
             "POST",
             "/Tariff/TariffProduct/Search",
             "",
             jsonBody(lines)},
            {"line of a product",
             [] { return hasPayload(TariffService::getTariffProductByProductId(4, 12)); },
             envelope(kTariffProduct),
             "GET",
             "/Tariff/TariffProduct/GetByProductId",
             "tariff_id=4&product_id=12",
             ""},
            {"base tariff",
             [set] { return hasPayload(TariffService::setBaseTariff(set)); },
             envelope(kBase),
             "POST",
             "/Tariff/Base/Set",
             "",
             jsonBody(set)},
            {"base tariffs",
             [set, other] {
                 // The batch goes out as a bare array, in the order given. The forecast was set to
                 // 9 but is expected as 9.0, as it is written as a floating-point number.
                 return hasPayload(TariffService::setBaseTariffs({set, other}));
             },
             page(kBase),
             "POST",
             "/Tariff/Base/Set/Batch",
             "",
             R"([{"productId":12,"tariff":8.5,"tariffForecast":9.0},{"productId":13,"tariff":8.5,"tariffForecast":9.0}])"},
            {"conditional prices",
             [conditions] { return hasPayload(TariffService::getConditionalPrices(conditions)); },
             page(kTariffCondition),
             "POST",
             "/Tariff/ConditionalPrice/Search",
             "",
             jsonBody(conditions)},
            {"new conditional price",
             [newCondition] {
                 return hasPayload(TariffService::createConditionalPrice(newCondition));
             },
             envelope(kTariffCondition),
             "POST",
             "/Tariff/ConditionalPrice/New",
             "",
             jsonBody(newCondition)},
            {"changed conditional price",
             [changedCondition] {
                 return hasPayload(TariffService::updateConditionalPrice(changedCondition));
             },
             envelope(kTariffCondition),
             "PUT",
             "/Tariff/ConditionalPrice/Update",
             "",
             jsonBody(changedCondition)},
            {"deleted conditional price",
             [] { return hasPayload(TariffService::deleteConditionalPrice(8)); },
             envelope("true"),
             "DELETE",
             "/Tariff/ConditionalPrice/Delete",
             "id=8",
             "8"},
        });
}

TEST_F(TariffServiceTest, PayloadsDecodeAndAMissingLineIsNoError)
{
    server.enqueueJson(200, envelope(kTariff));
    const auto tariff = finished(TariffService::getTariff(4));
    ASSERT_TRUE(tariff.response);
    EXPECT_EQ(tariff.response->coefficient, 1.25);
    // productTariffs may be absent from a tariff, so it is tested before first() reaches into it.
    ASSERT_TRUE(tariff.response->productTariffs);
    EXPECT_EQ(tariff.response->productTariffs->first().fixedTariff, 9.9);
    // The sample leaves this key out, so the value comes from the decoded type's default and not
    // from the answer.
    EXPECT_EQ(tariff.response->offCatalogMode, "ALLOWED");

    server.enqueueJson(200, R"({"response": true})");
    const auto deleted = finished(TariffService::deleteTariff(42));
    // Checks presence and value together, as an empty response does not compare equal to true.
    EXPECT_EQ(deleted.response, true);
    EXPECT_FALSE(deleted.error);

    // A product without a line in the tariff is answered with null. The caller must see that as
    // "no line" and not as a failure, so both sides stay empty.
    server.enqueueJson(200, R"({"response": null})");
    const auto noLine = finished(TariffService::getTariffProductByProductId(4, 99));
    EXPECT_FALSE(noLine.response);
    EXPECT_FALSE(noLine.error);
}

TEST_F(TariffServiceTest, FailuresBecomeEnvelopesWithOneLogLineNamingTheOperation)
{
    // A row gives the operation, the status, the body, the call, and whether a log line is
    // expected. The first four have status 200 and break in decoding, at different depths: a list
    // instead of an envelope, text that is not JSON, an incomplete line, and a sound page holding
    // one incomplete price, which is enough to fail the whole page.
    expectFailures("TariffService", {
        {"getTariffs",
         200,
         "[1, 2]",
         [] { return failedAsInternet(TariffService::getTariffs()); },
         true},
        {"getTariff",
         200,
         "not json",
         [] { return failedAsInternet(TariffService::getTariff(4)); },
         true},
        {"getTariffProductByProductId",
         200,
         envelope(R"({"id": 1})"),
         [] { return failedAsInternet(TariffService::getTariffProductByProductId(4, 12)); },
         true},
        {"getConditionalPrices",
         200,
         page(R"({"id": 8, "code": "PC8", "type": "BASE"})"),
         [] { return failedAsInternet(TariffService::getConditionalPrices({})); },
         true},
        // A status outside the accepted set: the frame's envelope, nothing decoded, nothing logged.
        {"setBaseTariff",
         302,
         envelope(kBase),
         [] { return failedAsInternet(TariffService::setBaseTariff(TariffBaseSet::create())); },
         false},
    });

    // The body is not JSON, which does no harm here because an answer with this status is not
    // decoded.
    server.enqueueJson(302, "moved");
    // An empty batch is still sent: the text "moved" checked below can only have come from the
    // server.
    const auto redirected = finished(TariffService::setBaseTariffs({}));
    ASSERT_TRUE(redirected.error);
    EXPECT_EQ(redirected.error->errorCause->errorCode, "ZAVO_INTERNET_001");
    // The body of the refused answer is kept at the end of the debug message, so its text remains
    // available for diagnosis.
    EXPECT_TRUE(redirected.error->errorCause->errorDebugMessage.endsWith("moved"));
}

TEST_F(TariffServiceTest, OnlyTheUpdateWaitsBeyondTheDefaultTimeOut)
{
    TimeoutRecorder timeouts;
    server.enqueueJson(200, envelope(kTariff));
    // An update without any field set is enough, since only the time-out asked for is of interest.
    EXPECT_TRUE(finished(hasPayload(TariffService::updateTariff(TariffUpdate::create()))));
    // 600 seconds, ten minutes, against the 15 seconds checked for a lookup further down.
    EXPECT_EQ(timeouts.lastSeconds(), 600);

    // Set only after the update has finished, so that its wait is not shortened. From here on,
    // answers held back for 1500 ms come ten times too late.
    ApiHelpers::setTimeoutScale(0.01); // 15 s -> 150 ms
    server.enqueueJson(200, envelope(kTariff), 1500ms);
    const auto late = finished(TariffService::getTariff(4));
    EXPECT_EQ(timeouts.lastSeconds(), 15);
    EXPECT_FALSE(late.response);
    ASSERT_TRUE(late.error);
    EXPECT_EQ(late.error->errorCause->errorCode, "ZAVO_TIMEOUT_001");

    // A second operation, this time a deletion, runs under the same scale and must end with the
    // same error code, so the limit is not special to lookups.
    server.enqueueJson(200, envelope("true"), 1500ms);
    const auto lateDelete = finished(TariffService::deleteConditionalPrice(8));
    ASSERT_TRUE(lateDelete.error);
    EXPECT_EQ(lateDelete.error->errorCause->errorCode, "ZAVO_TIMEOUT_001");
}

} // namespace
