#include "helpers/service_call.h"

#include "api_test_fixture.h"
#include "log_capture.h"
#include "services/core/folder_health_service.h"
#include "timeout_recorder.h"

#include <QNetworkAccessManager>

using namespace zavo;
using namespace zavo::test;
using namespace std::chrono_literals;

namespace {

class ServiceCallTest : public ApiTestFixture
{
protected:
    template<class R = bool>
    ZavoResponseDTO<R> call(ServiceRequest request, std::chrono::milliseconds deadline = 5s)
    {
        return finished(serviceCall<R>("TestService", "probe", std::move(request)), deadline);
    }
    static QString message(const auto &envelope) { return envelope.error->error->errorMessage; }
    static QString cause(const auto &envelope) { return envelope.error->errorCause->errorCode; }
};

TEST_F(ServiceCallTest, EveryQueryValueArrivesAsOneValue)
{
    const QueryItems items
        = {{"a", "x&y=z"}, {"b", "#h"}, {"c", "1+1"}, {"d", "a b"}, {"e", "é"}, {"f", "100%"}};
    server.enqueueJson(200, R"({"response": true})");
    const auto envelope = call(ServiceRequest::get("/Echo/Path", items));
    ASSERT_TRUE(envelope.response.has_value());
    const RecordedRequest &request = server.requests().last();
    EXPECT_EQ(request.path, "/Echo/Path");
    EXPECT_EQ(request.queryItems(), items);
    EXPECT_FALSE(request.rawQuery.contains(' '));
    EXPECT_FALSE(request.rawQuery.contains('+'));
}

TEST_F(ServiceCallTest, AcceptedStatusesDecodeTheirEnvelope)
{
    server.enqueueJson(201, R"({"response": true, "information": [{"message": "saved"}]})");
    const auto created = call(
        ServiceRequest::post("/X", jsonBody(nlohmann::ordered_json::object())));
    EXPECT_EQ(created.response, true);
    ASSERT_TRUE(created.informations.has_value());
    EXPECT_EQ(created.informations->first().message, "saved");
    EXPECT_FALSE(created.error.has_value());

    server.enqueueJson(404, R"({"response": null, "error": {"error": {"errorCode": "NOT_FOUND",
        "errorMessage": "m", "errorDescription": "d", "errorDebugMessage": ""},
        "errorCause": null, "errorDebugMessage": "x"}})");
    const auto missing = call(ServiceRequest::get("/X"));
    ASSERT_TRUE(missing.error.has_value());
    EXPECT_EQ(missing.error->error->errorCode, "NOT_FOUND");
    EXPECT_FALSE(missing.error->errorCause.has_value());
}

TEST_F(ServiceCallTest, UnexpectedStatusGivesTheGenericTextAndTheRawBody)
{
    LogCapture log;
    for (int status : {403, 405, 502, 504, 302}) {
        SCOPED_TRACE(status);
        server.enqueue(ScriptedAnswer::raw(status, "text/plain", "Forbidden here"));
        const auto envelope = call(ServiceRequest::put("/X", std::nullopt));
        EXPECT_EQ(cause(envelope), "ZAVO_INTERNET_001");
        EXPECT_EQ(message(envelope), "An error has occured\nForbidden here");
        EXPECT_EQ(envelope.error->errorDebugMessage, "");
    }
    EXPECT_TRUE(log.linesStartingWith("[APP]").isEmpty());
}

TEST_F(ServiceCallTest, UndecodableBodyGivesTheDecoderTextAndOneLogLine)
{
    struct Case
    {
        const char *name;
        ScriptedAnswer answer;
    } cases[] = {
        {"HTML error page", ScriptedAnswer::raw(500, "text/html", "<html><body>Oops</body></html>")},
        {"top level not an object", ScriptedAnswer::json(200, "[1, 2]")},
        {"payload of the wrong type", ScriptedAnswer::json(200, R"({"response": "yes"})")},
        {"envelope part of the wrong type", ScriptedAnswer::json(200, R"({"error": []})")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        server.enqueue(c.answer);
        const auto envelope = call(ServiceRequest::get("/X"));
        EXPECT_EQ(cause(envelope), "ZAVO_INTERNET_001");
        EXPECT_FALSE(message(envelope).isEmpty());
        EXPECT_EQ(envelope.error->errorDebugMessage, message(envelope));
        const QStringList lines = log.linesStartingWith("[APP]");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines.first(), "[APP] TestService probe exception:\n\t" + message(envelope));
    }
}

TEST_F(ServiceCallTest, TransportFailuresArriveAsEnvelopes)
{
    ApiHelpers::setTimeoutScale(0.01);
    ScriptedServer tls(ScriptedServer::Mode::Tls);
    server.enqueueJson(200, R"({"response": true})", 800ms);

    ServiceRequest closed = ServiceRequest::get("/X");
    closed.baseUrl = QString("http://127.0.0.1:%1").arg(ScriptedServer::closedPort());
    ServiceRequest certificate = ServiceRequest::get("/X");
    certificate.baseUrl = tls.baseUrl();

    LogCapture log;
    const auto timedOut = call(ServiceRequest::get("/Slow"));
    EXPECT_EQ(cause(timedOut), "ZAVO_TIMEOUT_001");
    EXPECT_EQ(message(timedOut), "Waiting time exceeded.");
    EXPECT_EQ(timedOut.error->error, timedOut.error->errorCause);
    EXPECT_EQ(timedOut.error->error->errorDebugMessage, "");

    const auto refused = call(closed);
    EXPECT_EQ(cause(refused), "ZAVO_INTERNET_001");
    EXPECT_EQ(message(refused), "Unable to contact the server.");

    const auto rejected = call(certificate);
    EXPECT_EQ(cause(rejected), "ZAVO_INTERNET_001");
    EXPECT_EQ(message(rejected), "SSL Error : the certificate presented is not valid.");
    EXPECT_TRUE(log.linesStartingWith("[APP]").isEmpty());
}

TEST_F(ServiceCallTest, AnswerInTheCharsetOfItsContentType)
{
    server.enqueue(ScriptedAnswer::raw(200,
                                       "application/json; charset=ISO-8859-1",
                                       QByteArray("{\"response\": \"caf\xe9\"}")));
    server.enqueue(ScriptedAnswer::raw(200, "application/json", "{\"response\": \"caf\xc3\xa9\"}"));
    EXPECT_EQ(call<QString>(ServiceRequest::get("/X")).response, QString::fromUtf8("café"));
    EXPECT_EQ(call<QString>(ServiceRequest::get("/X")).response, QString::fromUtf8("café"));
}

TEST_F(ServiceCallTest, RequestBeforeInitIsAnEnvelopeToo)
{
    ApiHelpers::setClient(nullptr);
    LogCapture log;
    const auto envelope = call(ServiceRequest::get("/X"));
    ApiHelpers::setClient(nullptr);
    EXPECT_EQ(cause(envelope), "ZAVO_INTERNET_001");
    EXPECT_EQ(log.linesStartingWith("[APP] TestService probe exception:").size(), 1);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ServiceCallTest, HealthProbeHasItsOwnFailureAndNoToken)
{
    server.enqueueJson(200, R"({"response": true})");
    const auto up = finished(FolderHealthService::checkApiExist(server.baseUrl()));
    EXPECT_EQ(up.response, true);
    EXPECT_EQ(server.requests().last().path, "/_Info/Health");
    EXPECT_FALSE(server.requests().last().hasHeader("ZAVO-Token-Value"));

    LogCapture log;
    server.enqueue(ScriptedAnswer::raw(200, "text/html", "<html/>"));
    const auto notZavo = finished(FolderHealthService::checkApiExist(server.baseUrl()));
    EXPECT_EQ(cause(notZavo), "ZAVO_INTERNET_001");
    EXPECT_EQ(message(notZavo), "This URL does not appear to point to a ZAVO-type API.");
    EXPECT_TRUE(log.lines().isEmpty());

    // The probe of a folder waits ten seconds, not the default fifteen.
    TimeoutRecorder timeouts;
    ApiHelpers::setTimeoutScale(0.01);
    server.enqueueJson(200, R"({"response": true})", 1500ms);
    const auto slow = finished(FolderHealthService::checkApiExist(server.baseUrl()));
    EXPECT_EQ(cause(slow), "ZAVO_TIMEOUT_001");
    EXPECT_EQ(timeouts.lastSeconds(), 10);
}

} // namespace
