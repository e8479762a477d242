// The excise declaration service: each operation's verb, path, query order
// and body (none for delete, validate and recalculate), and the next period
// that is not a date.
#include "services/drm/drm_service.h"

#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// Checks the declaration service's requests through one table, then the replies that need care. A
// next period that cannot be read as a date completes with nothing in it, while a declaration
// lacking required content makes the future fail and logs one line. The record below is the reply
// for the operations that return a declaration, alone or in a page.
const QByteArray kDeclaration = R"({"id": 7, "periodYear": 2025, "periodMonth": 3,
    "status": "DRAFT", "totalAmount": 0, "lines": []})";

class DrmServiceTest : public ApiTestFixture
{
public:
    // Lets runRequestCases, given the fixture as an argument, wait for a row's result.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(DrmServiceTest, RequestsMatchTheirTable)
{
    DRMFilter filter;
    filter.page = 1;
    filter.take = 13;
    // Set but empty, so the body shows _SortBy as {} and not as null.
    filter.sortBy = SortBy{};
    DRMUpdate update;
    update.month = 3;
    update.year = 2025;
    // Positional: line id 30, then a regularization of 0.5.
    update.lines = {DRMLineUpdate{30, 0.5}};
    // Mind the order of the periods: getByPeriod and recalculateDRM take the year first, while
    // DRMCreate takes the month first. The null QString given as notes is sent as an empty string.
    // Validation is answered by false here, which still counts as a payload.
    runRequestCases(
        *this,
        server,
        {
            {"getByPeriod",
             [] { return hasPayload(DRMService::getByPeriod(2025, 3)); },
             envelope(kDeclaration),
             "GET",
             "/DRM/GetByPeriod",
             "year=2025&month=3",
             ""},
            {"getNextPeriod",
             [] { return hasPayload(DRMService::getNextPeriod()); },
             envelope(R"("2025-04-01T00:00:00")"),
             "GET",
             "/DRM/GetNextPeriod",
             "",
             ""},
            {"searchDRMs",
             [filter] { return hasPayload(DRMService::searchDRMs(filter)); },
             page(kDeclaration),
             "POST",
             "/DRM/Search",
             "",
             R"({"_Page":1,"_Take":13,"_SortBy":{},"_create_date_from":null,"_create_date_to":null})"},
            {"createDRM",
             [] { return hasPayload(DRMService::createDRM(DRMCreate{3, 2025, QString()})); },
             envelope(kDeclaration),
             "POST",
             "/DRM/New",
             "",
             R"({"month":3,"year":2025,"notes":""})"},
            {"updateDRM",
             [update] { return hasPayload(DRMService::updateDRM(update)); },
             envelope(kDeclaration),
             "PUT",
             "/DRM/Update",
             "",
             R"({"month":3,"year":2025,"notes":"","lines":[{"id":30,"regularization":0.5}]})"},
            {"deleteDRM",
             [] { return hasPayload(DRMService::deleteDRM(7)); },
             envelope("true"),
             "DELETE",
             "/DRM/Delete",
             "id=7",
             ""},
            {"validateDRM",
             [] { return hasPayload(DRMService::validateDRM(7)); },
             envelope("false"),
             "PUT",
             "/DRM/Validate",
             "id=7",
             ""},
            {"recalculateDRM",
             [] { return hasPayload(DRMService::recalculateDRM(2025, 3)); },
             envelope(kDeclaration),
             "PUT",
             "/DRM/Recalculate",
             "year=2025&month=3",
             ""},
        });
}

TEST_F(DrmServiceTest, ANextPeriodThatIsNoDateGivesNeitherPayloadNorError)
{
    // A string that is no date, a number and a null. All three complete without an exception, so a
    // caller must test the response before using it, even when there is no error.
    for (const QByteArray &payload : {QByteArray(R"("soon")"), QByteArray("12"), QByteArray("null")}) {
        SCOPED_TRACE(payload.toStdString());
        server.enqueueJson(200, envelope(payload));
        const auto answer = finished(DRMService::getNextPeriod());
        EXPECT_FALSE(answer.response);
        EXPECT_FALSE(answer.error);
    }
    // Midnight UTC on the first of the month. Five hours behind UTC, a conversion to local time
    // would give 28 February, so expecting month 3 requires the date to be kept as sent.
    server.enqueueJson(200, envelope(R"("2025-03-01T00:00:00.000Z")"));
    const auto march = finished(DRMService::getNextPeriod());
    ASSERT_TRUE(march.response);
    EXPECT_EQ(march.response->month(), 3);
    EXPECT_EQ(march.response->year(), 2025);
}

TEST_F(DrmServiceTest, ADeclarationWithoutTotalFailsWithOneLogLine)
{
    LogCapture log;
    // The reply holds the id and the period but no totalAmount, status or lines. The capture is
    // already in place, so the line logged during the call is seen.
    server.enqueueJson(200, envelope(R"({"id": 7, "periodYear": 2025, "periodMonth": 3})"));
    EXPECT_TRUE(finished(failedAsInternet(DRMService::getByPeriod(2025, 3))));
    const QStringList lines = log.linesStartingWith("[APP] ");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith("[APP] DRMService getByPeriod exception:\n\t"));
}

} // namespace
