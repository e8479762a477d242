// The fixed statistics reports against the scripted server: what each call
// sends, and what a broken answer gives.
#include "services/stat/stat_service.h"

#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

class StatServiceTest : public ApiTestFixture
{
public:
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

// Shared by the sale and arrival history cases. The list is empty but its key is present, which
// lets the answer decode.
const QByteArray kEmptyHistory = R"({"historyGroups": []})";

TEST_F(StatServiceTest, EachReportSendsItsPathAndEncodedQuery)
{
    // In a query string the date and time are separated by a space, sent as %20, and the colons
    // stay as they are: local midnight on 1 March gives 2024-03-01%2000:00:00.000.
    const auto march = ZavoDateTime::local(2024, 3, 1);
    // With both ends open, the JSON body still names the dates and gives them as null, whereas the
    // query-string reports send startDate= and endDate= with nothing after them.
    const StatSaleHistory open{std::nullopt, std::nullopt, "PARTNER"};
    // Replies hold just enough to decode: empty lists, zero averages and the two years. What each
    // row checks is the method, path, query and body sent. Arguments keep their order in the
    // query, and the fidelity flag is spelled out as invoiced=true.
    runRequestCases(
        *this,
        server,
        {
            {"families, no dates",
             [] { return hasPayload(StatService::getCustomerSellsByFamilies(std::nullopt, std::nullopt)); },
             envelope(R"({"sellsByFamilies": []})"),
             "GET",
             "/Stat/Customer/SellsByFamilies",
             "startDate=&endDate=",
             ""},
            {"categories from March",
             [march] { return hasPayload(StatService::getProductSellsByFamily(march, std::nullopt)); },
             envelope(R"({"productCategories": []})"),
             "GET",
             "/Stat/Product/SellsByFamilies",
             "startDate=2024-03-01%2000:00:00.000&endDate=",
             ""},
            {"product ranking",
             [] { return hasPayload(StatService::getProductPalmares(15)); },
             envelope(R"({"products": []})"),
             "GET",
             "/Stat/Product/Palmares",
             "number=15",
             ""},
            {"sale history",
             [open] { return hasPayload(StatService::getProductSaleHistory(open)); },
             envelope(kEmptyHistory),
             "POST",
             "/Stat/Product/History/Sale",
             "",
             R"({"dateFrom":null,"dateTo":null,"groupingMode":"PARTNER"})"},
            {"arrival history",
             [open] { return hasPayload(StatService::getProductArrivalHistory(open)); },
             envelope(kEmptyHistory),
             "POST",
             "/Stat/Product/History/Arrival",
             "",
             R"({"dateFrom":null,"dateTo":null,"groupingMode":"PARTNER"})"},
            {"party ranking",
             [] { return hasPayload(StatService::getThirdPartyPalmares("S", 10)); },
             envelope(R"({"topThirdPartys": [], "thirdPartyFamilySells": [], "thirdPartyRoundSells": []})"),
             "GET",
             "/Stat/ThirdParty/Palmares",
             "third_party_type=S&number=10",
             ""},
            {"year on year",
             [] { return hasPayload(StatService::getThirdPartyComparativeNN1("S")); },
             envelope(R"({"yearN": 2024, "yearN1": 2023, "items": []})"),
             "GET",
             "/Stat/ThirdParty/ComparativeNN1",
             "third_party_type=S",
             ""},
            {"fidelity",
             [] { return hasPayload(StatService::getThirdPartyFidelity("C", 3, 2024, true)); },
             envelope(R"({"thirdPartyFidelityItems": [], "week1AverageAmount": 0, "week2AverageAmount": 0,
                 "week3AverageAmount": 0, "week4AverageAmount": 0})"),
             "GET",
             "/Stat/ThirdParty/Fidelity",
             "third_party_type=C&month=3&year=2024&invoiced=true",
             ""},
        });
}

TEST_F(StatServiceTest, TypedSeparatorsStayInsideTheirValue)
{
    server.enqueueJson(200, envelope(R"({"yearN": 2024, "yearN1": 2023, "items": []})"));
    // Left raw, the & would start a second number parameter and the # would cut the rest off as a
    // fragment. Escaped, the text stays one value: C%26number%3D9%23x.
    finished(StatService::getThirdPartyComparativeNN1("C&number=9#x"));
    // Calling last() on an empty list is invalid in Qt, so the test stops here if no request
    // arrived.
    ASSERT_FALSE(server.requests().isEmpty());
    EXPECT_EQ(server.requests().last().rawQuery, QByteArray("third_party_type=C%26number%3D9%23x"));
}

TEST_F(StatServiceTest, AnswerMissingARequiredKeyIsOneLoggedInternetError)
{
    LogCapture log;
    // The envelope and the list are well formed; the fault lies one level down, in a product that
    // has an id and nothing else. One incomplete item is enough to lose the entire answer.
    server.enqueueJson(200, envelope(R"({"products": [{"id": 1}]})"));
    const auto answer = finished(StatService::getProductPalmares(5));
    EXPECT_FALSE(answer.response);
    // Each level is asserted before the next is dereferenced, so a missing error ends the test
    // instead of crashing it.
    ASSERT_TRUE(answer.error);
    ASSERT_TRUE(answer.error->error);
    EXPECT_EQ(answer.error->error->errorCode, "ZAVO_INTERNET_001");
    // The exact count matters: a failure logged at two levels would give 2 and fail.
    EXPECT_EQ(log.linesStartingWith("[APP] StatService getProductPalmares exception:").size(), 1);
}

TEST_F(StatServiceTest, EnvelopeWithNeitherPayloadNorErrorStaysEmpty)
{
    // Written out by hand because both halves of the envelope have to be null.
    server.enqueueJson(200, R"({"response": null, "error": null})");
    const auto answer = finished(StatService::getThirdPartyPalmares("C", 10));
    // Even with status 200, an absent error does not prove there is a payload, so callers must
    // test response before reading it.
    EXPECT_FALSE(answer.response);
    EXPECT_FALSE(answer.error);
}

} // namespace
