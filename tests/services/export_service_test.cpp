// The accounting breakdown exports: the request each sends (verb, path,
// query in its order and encoded, dates in local time to the millisecond,
// no body, the token, the default time-out) and what a failure answers.
#include "services/data_import/export_service.h"

#include "api_test_fixture.h"
#include "log_capture.h"
#include "timeout_recorder.h"

#include <functional>

using namespace zavo;
using namespace zavo::test;

namespace {

using Export = std::function<QFuture<ZavoResponseDTO<QString>>(const BreakdownExportOptions &)>;

// Pairs one export call with the name and path expected of it, so every check in this suite runs
// for both exports. The method name labels the trace and is also part of the log line expected on
// failure.
struct Side
{
    const char *method;
    const char *path;
    Export call;
};

const Side kSides[] = {
    {"exportSaleBreakdowns", "/Export/SaleBreakdowns", &ExportService::exportSaleBreakdowns},
    {"exportArrivalBreakdowns", "/Export/ArrivalBreakdowns", &ExportService::exportArrivalBreakdowns},
};

class ExportServiceTest : public ApiTestFixture
{};

TEST_F(ExportServiceTest, EachSideSendsItsQueryInOrderWithoutBodyAndReadsTheBase64Text)
{
    struct Case
    {
        const char *name;
        BreakdownExportOptions options;
        // Compared with the query as it was sent, before any decoding, so the order of the
        // parameters and their percent-encoding are both checked.
        QByteArray rawQuery;
    };
    // Options a case does not name keep their defaults, which is why allowNegative=false is
    // expected although no case sets it. The end date is given 999999 as its fraction of a second
    // and must be sent as .999: the rest is cut off, not rounded up into the next day.
    const Case cases[] = {
        {"no dates: four parameters",
         {.centralization = "i", .format = "saga"},
         "centralization=i&allowNegative=false&reexport=false&format=saga"},
        {"both dates, to the millisecond",
         {.centralization = "d",
          .format = "sage",
          .reexport = true,
          .startDate = ZavoDateTime::local(2026, 12, 1),
          .endDate = ZavoDateTime::local(2026, 12, 31, 23, 59, 59, 999999)},
         "centralization=d&allowNegative=false&reexport=true&format=sage"
         "&start_date=2026-12-01T00%3A00%3A00.000&end_date=2026-12-31T23%3A59%3A59.999"},
        {"end date only",
         {.centralization = "g", .format = "quadra", .endDate = ZavoDateTime::local(2027, 1, 5, 8)},
         "centralization=g&allowNegative=false&reexport=false&format=quadra"
         "&end_date=2027-01-05T08%3A00%3A00.000"},
        {"codes are encoded, never appended raw",
         {.centralization = "i&format=x", .format = "sa ga#"},
         "centralization=i%26format%3Dx&allowNegative=false&reexport=false&format=sa%20ga%23"},
    };
    for (const Side &side : kSides) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(side.method) + ": " + c.name);
            server.enqueueJson(200, R"({"response":"Sm91cm5hbA=="})");
            // Made before the call starts, so that it is in place when the request sets its
            // time-out, and anew for each case.
            TimeoutRecorder timeouts;
            const auto answer = finished(side.call(c.options));
            // The payload comes back exactly as the server sent it: the service hands on the
            // base64 text and does not decode it.
            EXPECT_EQ(answer.response, QString("Sm91cm5hbA=="));
            EXPECT_EQ(timeouts.lastSeconds(), 15);
            // One server serves all cases of the test and its list of requests keeps growing, so
            // the request just sent is the last one.
            const RecordedRequest &sent = server.requests().last();
            EXPECT_EQ(sent.method, "POST");
            EXPECT_EQ(sent.path, side.path);
            EXPECT_EQ(sent.rawQuery, c.rawQuery);
            EXPECT_TRUE(sent.body.isEmpty());
            EXPECT_EQ(sent.header("ZAVO-Token-Value"), QByteArray("token-1"));
        }
    }
}

TEST_F(ExportServiceTest, AUtcDateIsSentAsItsLocalReading)
{
    // Late in the evening on purpose: in a zone two hours ahead of UTC, 22:30 on 30 June reads
    // 00:30 on 1 July, so the day and the month change along with the hour.
    const ZavoDateTime utc = ZavoDateTime::utc(2026, 6, 30, 22, 30);
    const ZavoDateTime local = utc.toLocal();
    server.enqueueJson(200, R"({"response":""})");
    finished(ExportService::exportSaleBreakdowns(
        {.centralization = "i", .format = "saga", .startDate = utc}));
    // Built from the local reading and not written out, so the test holds in whatever zone it
    // runs. Hour and minute are padded to two digits, 0 giving "00".
    const QString expected = QStringLiteral("%1T%2:%3:00.000")
                                 .arg(local.toDateString())
                                 .arg(local.hour(), 2, 10, QLatin1Char('0'))
                                 .arg(local.minute(), 2, 10, QLatin1Char('0'));
    EXPECT_EQ(server.requests().last().queryValue("start_date"), expected);
}

TEST_F(ExportServiceTest, FailuresComeBackAsEnvelopes)
{
    for (const Side &side : kSides) {
        SCOPED_TRACE(side.method);
        // The server's refusal passes as it is, without a log line.
        const QByteArray unknown = R"({"errorCode":"EXPORT_FORMAT_UNKNOWN",
            "errorMessage":"Unknown format","errorDescription":"","errorDebugMessage":"x"})";
        // The same error object is nested twice, as the error and as its cause; the checks below
        // read the inner one.
        server.enqueueJson(400,
                           R"({"response":null,"error":{"error":)" + unknown
                               + R"(,"errorCause":)" + unknown + R"(,"errorDebugMessage":"x"}})");
        {
            // Each capture lives in its own block, so the lines of one call cannot count for the
            // other.
            LogCapture log;
            const auto refused = finished(side.call({.centralization = "i", .format = "x"}));
            EXPECT_FALSE(refused.response);
            ASSERT_TRUE(refused.error && refused.error->errorCause);
            EXPECT_EQ(refused.error->errorCause->errorCode, "EXPORT_FORMAT_UNKNOWN");
            EXPECT_TRUE(log.linesStartingWith("[APP] ").isEmpty());
        }
        // A payload that is not text: the internet envelope and one log line.
        server.enqueueJson(200, R"({"response":{"content":"AA=="}})");
        {
            LogCapture log;
            const auto unread = finished(side.call({.centralization = "i", .format = "saga"}));
            EXPECT_FALSE(unread.response);
            ASSERT_TRUE(unread.error && unread.error->errorCause);
            EXPECT_EQ(unread.error->errorCause->errorCode, "ZAVO_INTERNET_001");
            const QStringList lines = log.linesStartingWith("[APP] ");
            ASSERT_EQ(lines.size(), 1);
            // The line must name the method that was called, so the two exports cannot share one
            // fixed log text.
            EXPECT_TRUE(lines.first().startsWith(QString("[APP] ExportService ") + side.method
                                                 + " exception:\n\t"));
        }
    }
}

} // namespace
