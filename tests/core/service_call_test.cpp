/*
 * Sends requests through serviceCall to a scripted local server and compares the envelope that
 * comes back with what the server recorded and what was logged. A typical test queues an answer,
 * runs the call to its end with the fixture's helper and then inspects these three. Refusals,
 * unreadable bodies, dropped connections and timeouts are all expected as envelopes, not as
 * exceptions. Queued answers are used up in order, so they must be queued in the order of the
 * calls. Locale, timeout scale and client are set globally and affect the calls that follow.
 */
#include "helpers/service_call.h"

#include "api_test_fixture.h"
#include "log_capture.h"
#include "services/core/folder_health_service.h"
#include "timeout_recorder.h"

#include <QNetworkAccessManager>

#include "translations/zavo_package_localizations.h"

using namespace zavo;
using namespace zavo::test;
using namespace std::chrono_literals;

namespace {

class ServiceCallTest : public ApiTestFixture
{
protected:
    // R is the type the payload is decoded to. The names "TestService" and "probe" come back in
    // the log lines the tests look for, so they must change together.
    template<class R = bool>
    ZavoResponseDTO<R> call(ServiceRequest request, std::chrono::milliseconds deadline = 5s)
    {
        return finished(serviceCall<R>("TestService", "probe", std::move(request)), deadline);
    }
    // Both helpers dereference the error and one of its records unchecked: use them only on
    // envelopes expected to have failed. message() reads the error record, cause() the cause
    // record, and the two may differ.
    static QString message(const auto &envelope) { return envelope.error->error->errorMessage; }
    static QString cause(const auto &envelope) { return envelope.error->errorCause->errorCode; }
};

TEST_F(ServiceCallTest, EveryQueryValueArrivesAsOneValue)
{
    // Each value holds a character that a URL treats specially. Left unescaped, "x&y=z" would
    // arrive as two items, a=x and y=z, and "#h" would be cut off as a fragment.
    const QueryItems items
        = {{"a", "x&y=z"}, {"b", "#h"}, {"c", "1+1"}, {"d", "a b"}, {"e", "é"}, {"f", "100%"}};
    server.enqueueJson(200, R"({"response": true})");
    const auto envelope = call(ServiceRequest::get("/Echo/Path", items));
    ASSERT_TRUE(envelope.response.has_value());
    const RecordedRequest &request = server.requests().last();
    EXPECT_EQ(request.path, "/Echo/Path");
    EXPECT_EQ(request.queryItems(), items);
    // Some decoders read a plus as a space, so neither may appear raw: "1+1" has to travel as
    // 1%2B1 and "a b" as a%20b.
    EXPECT_FALSE(request.rawQuery.contains(' '));
    EXPECT_FALSE(request.rawQuery.contains('+'));
}

TEST_F(ServiceCallTest, AcceptedStatusesDecodeTheirEnvelope)
{
    // The JSON key is "information", while the field it fills is named informations.
    server.enqueueJson(201, R"({"response": true, "information": [{"message": "saved"}]})");
    const auto created = call(
        ServiceRequest::post("/X", jsonBody(nlohmann::ordered_json::object())));
    EXPECT_EQ(created.response, true);
    ASSERT_TRUE(created.informations.has_value());
    EXPECT_EQ(created.informations->first().message, "saved");
    EXPECT_FALSE(created.error.has_value());

    // A 404 with a readable envelope keeps the server's own error instead of getting a client
    // code. The null cause stays empty and is not filled from the error record.
    server.enqueueJson(404, R"({"response": null, "error": {"error": {"errorCode": "NOT_FOUND",
        "errorMessage": "m", "errorDescription": "d", "errorDebugMessage": ""},
        "errorCause": null, "errorDebugMessage": "x"}})");
    const auto missing = call(ServiceRequest::get("/X"));
    ASSERT_TRUE(missing.error.has_value());
    EXPECT_EQ(missing.error->error->errorCode, "NOT_FOUND");
    EXPECT_FALSE(missing.error->errorCause.has_value());
}

// Every failure reads as a sentence in the user's language saying what
// happened and what to do; the status, the server's body or the decoder's
// text is kept for the log and the debug message, never shown.
TEST_F(ServiceCallTest, EveryFailureSaysWhatHappenedAndWhatToDoInTheUsersLanguage)
{
    ScriptedAnswer moved = ScriptedAnswer::raw(302, "text/plain", "moved");
    moved.headers.append({QByteArray("Location"), QByteArray("/Elsewhere")});
    const QString unknownEnglish = QStringLiteral(
        "The server gave an answer the application does not know: the request was not carried "
        "out.");
    const QString unknownFrench = QStringLiteral(
        "Le serveur a donné une réponse que l'application ne connaît pas : la demande n'a pas "
        "abouti.");
    const QString unreadableEnglish = QStringLiteral("The server's answer could not be read.");
    const QString unreadableFrench = QStringLiteral("La réponse du serveur n'a pas pu être lue.");
    const QString tryAgain = QStringLiteral("Try again; if it happens again, tell your administrator.");
    // Points back to the route its own row requests, so each redirect leads to the next until the
    // client gives up.
    ScriptedAnswer looping = ScriptedAnswer::raw(302, "text/plain", "again");
    looping.headers.append({QByteArray("Location"), QByteArray("/Loop")});
    const struct
    {
        const char *name;
        ScriptedAnswer answer;
        ServiceRequest request;
        // debugHolds is a fragment to find in the debug message. An empty one is contained in any
        // text, so the row with the endless redirect checks nothing there.
        QString english, french, todoEnglish, debugHolds;
        // True for the rows whose body reached the decoder and failed in it. The 500 page is one
        // of them; the 403 page is turned down by its status before decoding and leaves no log
        // line.
        bool logged;
    } cases[] = {
        {"an unknown status",
         ScriptedAnswer::raw(999, "text/plain", "Odd"),
         ServiceRequest::put("/X", std::nullopt),
         unknownEnglish,
         unknownFrench,
         tryAgain,
         "HTTP 999: Odd",
         false},
        {"a refusal outside the accepted statuses",
         ScriptedAnswer::raw(403, "text/html", "<html>Forbidden here</html>"),
         ServiceRequest::get("/X"),
         unknownEnglish,
         unknownFrench,
         tryAgain,
         "Forbidden here",
         false},
        {"a save sent on to another address",
         moved,
         ServiceRequest::post("/Customer/New", QByteArray("{}")),
         "The server sent the request on to another address, which the application does not "
         "follow.",
         "Le serveur a renvoyé la demande vers une autre adresse, que l'application ne suit pas.",
         "Have your administrator check the server address of the folder.",
         "HTTP 302",
         false},
        {"a read sent from one address to another without end",
         looping,
         ServiceRequest::get("/Loop"),
         "The server sends the request from one address to another without end.",
         "Le serveur renvoie la demande d'une adresse à l'autre sans fin.",
         "Have your administrator check the server address of the folder.",
         "",
         false},
        {"a body that is not JSON",
         ScriptedAnswer::raw(200, "application/json", "{\"response\": tru"),
         ServiceRequest::get("/X"),
         unreadableEnglish,
         unreadableFrench,
         tryAgain,
         "parse_error",
         true},
        {"an HTML error page",
         ScriptedAnswer::raw(500, "text/html", "<html><body>Oops</body></html>"),
         ServiceRequest::get("/X"),
         unreadableEnglish,
         unreadableFrench,
         tryAgain,
         "parse_error",
         true},
    };
    // Six rows in two languages make twelve calls.
    for (const bool french : {false, true}) {
        ZavoPackageLocalizations::setCurrentLocale(
            french ? QLocale(QLocale::French, QLocale::France)
                   : QLocale(QLocale::English, QLocale::UnitedKingdom));
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (french ? " (French)" : ""));
            // Created anew for each row, so that the count below covers this call alone.
            LogCapture log;
            // A fallback rather than a queued answer, because the endless redirect asks for the
            // same answer many times. The next row replaces it, so nothing is left over.
            server.setFallback(c.answer);
            const auto envelope = call(c.request);
            EXPECT_EQ(cause(envelope), "ZAVO_INTERNET_001");
            EXPECT_EQ(message(envelope), french ? c.french : c.english);
            // The advice is compared word for word in English only; in French it just has to be
            // present.
            if (!french)
                EXPECT_EQ(envelope.error->error->errorDescription, c.todoEnglish);
            EXPECT_FALSE(envelope.error->error->errorDescription.isEmpty());
            EXPECT_TRUE(envelope.error->errorDebugMessage.contains(c.debugHolds))
                << envelope.error->errorDebugMessage.toStdString();
            EXPECT_EQ(log.linesStartingWith("[APP]").size(), c.logged ? 1 : 0);
        }
    }
    // The locale outlives this test, and later tests compare English sentences.
    ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

TEST_F(ServiceCallTest, UndecodableBodyIsLoggedWithTheDecoderText)
{
    // All three bodies are valid JSON, so they get past the parser and fail only when their values
    // are converted to the envelope's types.
    struct Case
    {
        const char *name;
        ScriptedAnswer answer;
    } cases[] = {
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
        EXPECT_EQ(message(envelope), "The server's answer could not be read.");
        const QString detail = envelope.error->errorDebugMessage;
        EXPECT_FALSE(detail.isEmpty());
        const QStringList lines = log.linesStartingWith("[APP]");
        // Stops here if no line was logged, since first() needs a non-empty list.
        ASSERT_EQ(lines.size(), 1);
        // The log and the envelope must carry the same decoder text, so that a reported debug
        // message can be found in the log.
        EXPECT_EQ(lines.first(), "[APP] TestService probe exception:\n\t" + detail);
    }
}

// A server may close a kept-alive connection just as the next request goes
// out on it. A search, or any route that only reads, is sent once more on a
// new connection and answers; a save is never sent twice.
TEST_F(ServiceCallTest, AReadOverAConnectionClosedBeforeItsAnswerIsSentOnceMore)
{
    const struct
    {
        const char *name;
        ServiceRequest request;
        // Counts the requests that reached the server. The route decides, not the verb: a POST to
        // /Customer/Search goes out twice, a POST to /Customer/New once.
        int sent;
        bool answered;
    } cases[] = {
        {"a list's search", ServiceRequest::post("/Customer/Search", QByteArray("{}")), 2, true},
        {"a read by its key", ServiceRequest::post("/Sale/Remainder/GetForGeneration",
                                                  QByteArray("{}")), 2, true},
        {"a read", ServiceRequest::get("/Customer/GetById", {{"id", "1"}}), 2, true},
        {"a new record", ServiceRequest::post("/Customer/New", QByteArray("{}")), 1, false},
        {"a change", ServiceRequest::put("/Customer/Update", QByteArray("{}")), 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has its own server. A request that is not repeated leaves the second answer
        // unused, and on a shared server the next row would receive it.
        ScriptedServer closing;
        // The first request loses its connection and a second would succeed, so a payload in the
        // envelope proves the repeat.
        closing.enqueue(ScriptedAnswer::dropped());
        closing.enqueueJson(200, R"({"response": true})");
        ServiceRequest request = c.request;
        // Sends this request to the row's server instead of the fixture's.
        request.baseUrl = closing.baseUrl();
        const auto envelope = call(request);
        // Leaves time for a late repeat to arrive, so that a count of 1 really means the save was
        // sent once.
        processEventsFor(200ms);
        EXPECT_EQ(closing.requests().size(), c.sent);
        EXPECT_EQ(envelope.response.has_value(), c.answered);
        if (!c.answered)
            EXPECT_EQ(message(envelope), "Unable to contact the server.");
    }
}

TEST_F(ServiceCallTest, TransportFailuresArriveAsEnvelopes)
{
    // Brings the default fifteen seconds down to 150 ms, well below the 800 ms the server takes to
    // answer /Slow.
    ApiHelpers::setTimeoutScale(0.01);
    ScriptedServer tls(ScriptedServer::Mode::Tls);
    server.enqueueJson(200, R"({"response": true})", 800ms);

    ServiceRequest closed = ServiceRequest::get("/X");
    // A port without a listener refuses the connection at once, so this call does not end as a
    // timeout.
    closed.baseUrl = QString("http://127.0.0.1:%1").arg(ScriptedServer::closedPort());
    ServiceRequest certificate = ServiceRequest::get("/X");
    certificate.baseUrl = tls.baseUrl();

    // One capture spans all three calls: transport failures, unlike undecodable bodies, write no
    // [APP] line.
    LogCapture log;
    const auto timedOut = call(ServiceRequest::get("/Slow"));
    EXPECT_EQ(cause(timedOut), "ZAVO_TIMEOUT_001");
    EXPECT_EQ(message(timedOut), "Waiting time exceeded.");
    EXPECT_EQ(timedOut.getErrorMessage(),
              "Waiting time exceeded.\nThe server may be busy: try again in a moment.");
    // A failure raised by the client puts the same record in both places.
    EXPECT_EQ(timedOut.error->error, timedOut.error->errorCause);
    EXPECT_EQ(timedOut.error->error->errorDebugMessage, "");

    const auto refused = call(closed);
    EXPECT_EQ(cause(refused), "ZAVO_INTERNET_001");
    EXPECT_EQ(refused.getErrorMessage(),
              "Unable to contact the server.\nCheck the network connection and that the server "
              "is running, then try again.");

    const auto rejected = call(certificate);
    EXPECT_EQ(cause(rejected), "ZAVO_INTERNET_001");
    EXPECT_EQ(message(rejected), "SSL Error : the certificate presented is not valid.");
    EXPECT_FALSE(rejected.error->error->errorDescription.isEmpty());
    EXPECT_TRUE(log.linesStartingWith("[APP]").isEmpty());
}

TEST_F(ServiceCallTest, AnswerInTheCharsetOfItsContentType)
{
    // The byte E9 is é in ISO-8859-1 but not valid UTF-8 on its own, so this decodes only if the
    // charset is honoured. The second answer names no charset and spells é as C3 A9, its UTF-8
    // form.
    server.enqueue(ScriptedAnswer::raw(200,
                                       "application/json; charset=ISO-8859-1",
                                       QByteArray("{\"response\": \"caf\xe9\"}")));
    server.enqueue(ScriptedAnswer::raw(200, "application/json", "{\"response\": \"caf\xc3\xa9\"}"));
    EXPECT_EQ(call<QString>(ServiceRequest::get("/X")).response, QString::fromUtf8("café"));
    EXPECT_EQ(call<QString>(ServiceRequest::get("/X")).response, QString::fromUtf8("café"));
}

TEST_F(ServiceCallTest, RequestBeforeInitIsAnEnvelopeToo)
{
    // Without a client nothing can be sent. The call must still end in an envelope and one log
    // line, and the server must see no request.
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
    // A readable status with an HTML body. The probe gives its own message and logs nothing,
    // whereas serviceCall reports such a body as unreadable and logs it.
    server.enqueue(ScriptedAnswer::raw(200, "text/html", "<html/>"));
    const auto notZavo = finished(FolderHealthService::checkApiExist(server.baseUrl()));
    EXPECT_EQ(cause(notZavo), "ZAVO_INTERNET_001");
    EXPECT_EQ(message(notZavo), "This URL does not appear to point to a ZAVO-type API.");
    EXPECT_TRUE(log.lines().isEmpty());

    // The probe of a folder waits ten seconds, not the default fifteen.
    TimeoutRecorder timeouts;
    ApiHelpers::setTimeoutScale(0.01);
    // Ten seconds scaled by 0.01 are 100 ms, so an answer after 1500 ms comes too late.
    server.enqueueJson(200, R"({"response": true})", 1500ms);
    const auto slow = finished(FolderHealthService::checkApiExist(server.baseUrl()));
    EXPECT_EQ(cause(slow), "ZAVO_TIMEOUT_001");
    // The recorder reports the time before scaling, hence 10 and not 0.1.
    EXPECT_EQ(timeouts.lastSeconds(), 10);
}

} // namespace
