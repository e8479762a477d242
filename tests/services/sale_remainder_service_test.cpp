// The back-order service: requests, the time-out per line and its bounds,
// and the generation list it decodes.
#include "services/sale/sale_remainder_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// The two orders differ on purpose for the decoding test: 42 has a line with a unit and a
// remainder, while 43 has no "lines" key at all. The remainder doesn't say whether it was
// generated.
const QByteArray kCustomer
    = R"({"customerId": 12, "customerCode": "C012", "customerName": "Bistro du Port",
    "orders": [{"headerId": 42, "header": "CO-42", "deliveryDate": "2026-03-03",
        "lines": [{"detailId": 7, "productCode": "SAUM01", "effectiveDeliveryDate": "2026-03-04",
            "unit": {"id": 3, "code": "KG", "actif": true, "baseUnit": "W"},
            "remainder": {"id": 41, "detailId": 7, "remainderTypeId": 2, "motif": "Out of stock", "box": 1}}]},
        {"headerId": 43, "header": "CO-43", "deliveryDate": "2026-03-05"}]})";

class SaleRemainderServiceTest : public ApiTestFixture
{
public:
    // Forwards to finished for helpers that hold the fixture as *this.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(SaleRemainderServiceTest, RequestsMatchTheirTable)
{
    // Left at its defaults, which the "list" row pins in full: page 0, take -1, no sort, no dates
    // and cancelled remainders hidden.
    const RemainderGenerationFilter filter;
    runRequestCases(
        *this,
        server,
        {
            {"list",
             [filter] {
                 return hasPayload(SaleRemainderService::getRemaindersForGeneration(filter));
             },
             page(kCustomer),
             "POST",
             "/Sale/Remainder/GetForGeneration",
             "",
             R"({"_Page":0,"_Take":-1,"_SortBy":null,"delivery_date_from":null,"delivery_date_to":null,)"
             R"("show_cancelled":false})"},
            {"generate",
             [] {
                 // The ids form the whole body, as a bare array. The row served has success false
                 // and the message "Locked", yet the call counts as answered: a line that fails is
                 // data, not an error of the request.
                 return hasPayload(SaleRemainderService::generateRemainders({5, 9, 12}));
             },
             envelope(
                 R"([{"detailId": 5, "header": "CO-42", "productCode": "SAUM01", "success": false,
                 "errorMessage": "Locked"}])"),
             "POST",
             "/Sale/Remainder/Generate",
             "",
             "[5,9,12]"},
            {"cancel",
             [] {
                 return hasPayload(SaleRemainderService::cancelRemainders({5, 9}));
             },
             envelope("true"),
             "POST",
             "/Sale/Remainder/Cancel",
             "",
             "[5,9]"},
        });
}

TEST_F(SaleRemainderServiceTest, GenerationTimeOutGrowsPerLineWithinBounds)
{
    // The rule is 15 seconds per line, kept between 15 and 3600. Three lines give 3 x 15 = 45, and
    // 240 lines reach 3600 exactly. No lines would give 0 and are raised to 15, while 100000 lines
    // are cut to 3600.
    const std::pair<qsizetype, int> cases[]
        = {{0, 15}, {1, 15}, {3, 45}, {100, 1500}, {240, 3600}, {100000, 3600}};
    for (const auto &[lines, seconds] : cases)
        EXPECT_EQ(SaleRemainderService::generationTimeout(lines), seconds) << lines;
}

TEST_F(SaleRemainderServiceTest, NoLinesSendsNothing)
{
    // No answer is queued, since the service has to settle an empty list by itself.
    const auto answer = finished(SaleRemainderService::generateRemainders({}));
    EXPECT_TRUE(server.requests().isEmpty());
    // The list is present but empty, so a caller can read it as a normal result with no lines.
    ASSERT_TRUE(answer.response);
    EXPECT_TRUE(answer.response->isEmpty());
    EXPECT_FALSE(answer.error);
}

TEST_F(SaleRemainderServiceTest, GenerationListAndFailures)
{
    server.enqueueJson(200, page(kCustomer));
    const auto listed = finished(SaleRemainderService::getRemaindersForGeneration({}));
    ASSERT_TRUE(listed.response);
    // A reference into listed, which stays in scope to the end of the test.
    const RemainderGenerationCustomer &customer = listed.response->dataList.at(0);
    ASSERT_EQ(customer.orders.size(), 2);
    // Order 43 came without "lines" and still decodes, with no lines.
    EXPECT_TRUE(customer.orders[1].lines.isEmpty());
    const RemainderGenerationLine &line = customer.orders[0].lines.at(0);
    // The fixture gives no such key, so "PLANNED" is the value a remainder takes by default.
    EXPECT_EQ(line.remainder.generated, "PLANNED");
    ASSERT_TRUE(line.unit);
    EXPECT_EQ(line.unit->code, "KG");

    // Works on a parsed copy, leaving kCustomer unchanged. Order 42 is the one whose line has a
    // remainder to erase.
    nlohmann::json withoutRemainder = nlohmann::json::parse(kCustomer.toStdString());
    withoutRemainder["orders"][0]["lines"][0].erase("remainder");
    // A line without its remainder is refused and takes the whole page with it. The other two
    // answers are well-formed JSON of the wrong kind: an object for the list of results, and 1 for
    // a boolean.
    const std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>> cases[] = {
        {"getRemaindersForGeneration",
         page(QByteArray::fromStdString(withoutRemainder.dump())),
         [] { return failedAsInternet(SaleRemainderService::getRemaindersForGeneration({})); }},
        {"generateRemainders",
         envelope(R"({"detailId": 5})"),
         [] { return failedAsInternet(SaleRemainderService::generateRemainders({5})); }},
        {"cancelRemainders",
         envelope("1"),
         [] { return failedAsInternet(SaleRemainderService::cancelRemainders({5})); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        // Created before the call and renewed per case, so the count below covers this operation
        // alone.
        LogCapture log;
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] SaleRemainderService ") + operation
                                             + " exception:\n\t"));
    }
}

} // namespace
