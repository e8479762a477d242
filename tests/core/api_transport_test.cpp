#include "core/http_helper.h"
#include "helpers/api_helpers.h"
#include "helpers/connection_pools.h"
#include "helpers/request_access_key.h"
#include "scripted_server.h"
#include "translations/zavo_package_localizations.h"
#include "wait_for.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zavo_shared/access_key.h>

#include <algorithm>
#include <cstdio>
#include <thread>

using namespace zavo;
using namespace zavo::test;
using namespace std::chrono_literals;

namespace {

class ApiTransportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static QNetworkAccessManager *client = [] {
            auto future = HttpHelper::createClient();
            return future.result();
        }();
        ApiHelpers::setClient(client);
        ApiHelpers::setTimeoutScale(1.0);
        ZavoPackageLocalizations::setCurrentLocale(
            QLocale(QLocale::English, QLocale::UnitedKingdom));
        ZavoConfig config;
        config.applicationCode = "ZAVO_ERP";
        config.zavoApplicationVersion = "1.2.3";
        config.zavoId = "DEMO";
        config.zavoTokenValue = "secret-token";
        config.deviceIdentifier = "user:machine";
        ZavoConfig::setInstance(config);
    }
    void TearDown() override { ApiHelpers::setTimeoutScale(1.0); }

    QUrl url(const QString &path) const { return QUrl(server.baseUrl() + path); }

    HttpAnswer finished(QFuture<HttpAnswer> future, std::chrono::milliseconds deadline = 5s)
    {
        EXPECT_TRUE(waitFor(future, deadline));
        return future.isFinished() ? future.result() : HttpAnswer{};
    }

    static std::string causeCode(const HttpAnswer &answer)
    {
        return nlohmann::json::parse(answer.body.toStdString())["error"]["errorCause"]["errorCode"];
    }
    static std::string errorMessage(const HttpAnswer &answer)
    {
        return nlohmann::json::parse(answer.body.toStdString())["error"]["error"]["errorMessage"];
    }

    ScriptedServer server;
};

struct TokenCase
{
    const char *name;
    std::function<QFuture<HttpAnswer>(const QUrl &)> send;
    QString token;
    std::optional<QByteArray> expected; // nullopt: header absent
};

TEST_F(ApiTransportTest, SendsTheHeaderTableWithTheTokenRules)
{
    const std::vector<TokenCase> cases = {
        {"GET with token", [](const QUrl &u) { return ApiHelpers::get(u); }, "tok", "tok"},
        {"GET opted out",
         [](const QUrl &u) { return ApiHelpers::get(u, 15, false); },
         "tok",
         std::nullopt},
        {"GET empty token", [](const QUrl &u) { return ApiHelpers::get(u); }, "", QByteArray("")},
        {"POST opted out",
         [](const QUrl &u) { return ApiHelpers::post(u, "{}", 15, false); },
         "tok",
         std::nullopt},
        {"PUT always", [](const QUrl &u) { return ApiHelpers::put(u, "{}"); }, "tok", "tok"},
        {"DELETE opted out",
         [](const QUrl &u) { return ApiHelpers::del(u, "1", false); },
         "tok",
         std::nullopt},
        {"DELETE with token", [](const QUrl &u) { return ApiHelpers::del(u, "1"); }, "tok", "tok"},
    };
    for (const TokenCase &c : cases) {
        SCOPED_TRACE(c.name);
        ZavoConfig::setInstance(
            ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, c.token));
        server.enqueueJson(200, "{}");
        const HttpAnswer answer = finished(c.send(url("/Unit/GetAll")));
        EXPECT_EQ(answer.statusCode, 200);
        const RecordedRequest &request = server.requests().last();
        EXPECT_EQ(request.header("ZAVO-Token-Value"), c.expected);
        EXPECT_EQ(request.header("content-type"), QByteArray("application/json; charset=UTF-8"));
        EXPECT_EQ(request.header("ZAVO-Application-Code"), QByteArray("ZAVO_ERP"));
        EXPECT_EQ(request.header("ZAVO-Application-Version"), QByteArray("1.2.3"));
        EXPECT_EQ(request.header("ZAVO-Customer-Access-Id"), QByteArray("DEMO"));
        EXPECT_EQ(request.header("ZAVO-Device-Identifier"), QByteArray("user:machine"));
        EXPECT_EQ(request.header("Accept-Language"), QByteArray("en-GB"));
        EXPECT_TRUE(request.hasHeader("ZAVO-Zavo-Access-Key"));

        // The application headers keep the order of the table.
        QList<QByteArray> order;
        for (const auto &[name, value] : request.headers)
            if (name.startsWith("ZAVO-") || name == "Accept-Language" || name == "Content-Type")
                order.append(name);
        QList<QByteArray> expectedOrder = {"Content-Type",
                                           "ZAVO-Token-Value",
                                           "ZAVO-Application-Code",
                                           "ZAVO-Application-Version",
                                           "ZAVO-Customer-Access-Id",
                                           "ZAVO-Zavo-Access-Key",
                                           "ZAVO-Device-Identifier",
                                           "ZAVO-Request-Time-Ticks",
                                           "Accept-Language"};
        if (!c.expected)
            expectedOrder.removeAll("ZAVO-Token-Value");
        EXPECT_EQ(order, expectedOrder);
    }
}

TEST_F(ApiTransportTest, BodiesAndVerbsArriveAsSent)
{
    server.enqueueJson(200, "{}");
    server.enqueueJson(200, "{}");
    server.enqueueJson(200, "{}");
    finished(ApiHelpers::post(url("/A"), std::nullopt));
    finished(ApiHelpers::del(url("/Configuration/Language/Delete?id=7"), "7"));
    finished(ApiHelpers::put(url("/B"), QByteArray("{\"name\":\"é\"}")));
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_TRUE(server.requests()[0].body.isEmpty());
    EXPECT_TRUE(server.requests()[0].hasHeader("Content-Type"));
    EXPECT_EQ(server.requests()[1].method, "DELETE");
    EXPECT_EQ(server.requests()[1].body, "7");
    EXPECT_EQ(server.requests()[1].queryValue("id"), QString("7"));
    EXPECT_EQ(server.requests()[2].body, QByteArray("{\"name\":\"é\"}"));
}

TEST_F(ApiTransportTest, AnyServerStatusIsHandedOnWithItsBody)
{
    server.enqueue(ScriptedAnswer::raw(403, "text/plain", "forbidden"));
    const HttpAnswer answer = finished(ApiHelpers::get(url("/X")));
    EXPECT_EQ(answer.statusCode, 403);
    EXPECT_EQ(answer.body, "forbidden");
    EXPECT_EQ(answer.header("content-type"), QByteArray("text/plain"));
}

TEST_F(ApiTransportTest, NonGetRequestsDoNotFollowRedirects)
{
    ScriptedAnswer redirect = ScriptedAnswer::raw(302, "text/plain", "moved");
    redirect.headers.append({"Location", (server.baseUrl() + "/Elsewhere").toUtf8()});
    server.enqueue(redirect);
    const HttpAnswer answer = finished(ApiHelpers::post(url("/Login"), "{}"));
    EXPECT_EQ(answer.statusCode, 302);
    EXPECT_EQ(server.requests().size(), 1);
}

// A GET follows a redirect on its own server; one to another host would hand
// that host the session's token, and is refused without reaching it.
TEST_F(ApiTransportTest, AGetFollowsARedirectOnlyOnItsOwnServer)
{
    ScriptedAnswer moved = ScriptedAnswer::raw(302, "text/plain", "moved");
    moved.headers.append({"Location", (server.baseUrl() + "/Moved").toUtf8()});
    server.enqueue(moved);
    server.enqueueJson(200, R"({"response": true})");
    const HttpAnswer followed = finished(ApiHelpers::get(url("/X")));
    EXPECT_EQ(followed.statusCode, 200);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].path, "/Moved");

    ScriptedServer elsewhere;
    elsewhere.setFallback(ScriptedAnswer::json(200, R"({"response": true})"));
    ScriptedAnswer away = ScriptedAnswer::raw(302, "text/plain", "moved");
    away.headers.append({"Location", (elsewhere.baseUrl() + "/Elsewhere").toUtf8()});
    server.enqueue(away);
    const HttpAnswer refused = finished(ApiHelpers::get(url("/Y")));
    processEventsFor(100ms);
    EXPECT_TRUE(elsewhere.requests().isEmpty())
        << "the token went to " << elsewhere.baseUrl().toStdString();
    ASSERT_EQ(refused.statusCode, 500);
    EXPECT_EQ(causeCode(refused), "ZAVO_INTERNET_001");
}

TEST_F(ApiTransportTest, HungServerTimesOutAndTheLateAnswerIsDropped)
{
    ApiHelpers::setTimeoutScale(0.01); // 15 s -> 150 ms
    server.enqueueJson(200, R"({"response": true})", 1500ms);
    QElapsedTimer clock;
    clock.start();
    QFuture<HttpAnswer> future = ApiHelpers::get(url("/Slow"));
    const HttpAnswer answer = finished(future, 3s);
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_LT(clock.elapsed(), 1400);
    EXPECT_EQ(answer.statusCode, 500);
    EXPECT_EQ(causeCode(answer), "ZAVO_TIMEOUT_001");
    EXPECT_EQ(errorMessage(answer), "Waiting time exceeded.");

    // The request was given up with its connection: the late answer finds
    // no one to go to, and the caller's result stays the time-out.
    processEventsFor(1600ms);
    EXPECT_EQ(server.answersSent(), 0);
    EXPECT_EQ(future.resultCount(), 1);
    EXPECT_EQ(causeCode(future.result()), "ZAVO_TIMEOUT_001");
}

// A save the caller was told had timed out must not reach the server again:
// should the server then drop the connection, the network stack would resend
// a request still running, and the stale save would be applied after all.
TEST_F(ApiTransportTest, AWriteThatTimedOutIsNotSentAgainWhenTheServerDropsTheConnection)
{
    ApiHelpers::setTimeoutScale(0.01); // 15 s -> 150 ms
    ScriptedAnswer dropped = ScriptedAnswer::json(200, R"({"response": true})", 400ms);
    dropped.dropConnection = true;
    server.enqueue(dropped);
    server.enqueue(dropped);
    const HttpAnswer answer = finished(ApiHelpers::post(url("/Save"), QByteArray("{}")), 3s);
    EXPECT_EQ(causeCode(answer), "ZAVO_TIMEOUT_001");
    processEventsFor(900ms);
    EXPECT_EQ(server.requests().size(), 1);
}

// A server may close a kept-alive connection just as the next request goes
// out on it. A read that met such a close before any byte of its answer is
// sent once more, on a new connection; a second close is the answer.
TEST_F(ApiTransportTest, AReadWhoseConnectionClosedBeforeItsAnswerIsSentOnceMore)
{
    struct Case
    {
        const char *name;
        int drops;
        int status;
        const char *message; // of the synthetic answer; empty when the server's answer came
    } cases[] = {
        {"closed once", 1, 200, ""},
        {"closed twice", 2, 500, "Unable to contact the server."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer closing;
        for (int i = 0; i < c.drops; ++i)
            closing.enqueue(ScriptedAnswer::dropped());
        closing.enqueueJson(200, R"({"response": true})");
        const HttpAnswer answer = finished(ApiHelpers::get(QUrl(closing.baseUrl() + "/Unit/GetAll")));
        EXPECT_EQ(answer.statusCode, c.status);
        if (*c.message)
            EXPECT_EQ(errorMessage(answer), c.message);
        else
            EXPECT_EQ(answer.body, R"({"response": true})");
        processEventsFor(200ms);
        EXPECT_EQ(closing.requests().size(), 2);
    }
}

// Whether a write whose connection closed before its answer was applied is
// not known: it is never sent again, and the caller is told it failed.
TEST_F(ApiTransportTest, AWriteWhoseConnectionClosedBeforeItsAnswerIsNeverSentAgain)
{
    struct Case
    {
        const char *name;
        std::function<QFuture<HttpAnswer>(const QUrl &)> send;
    } cases[] = {
        {"POST with a body", [](const QUrl &u) { return ApiHelpers::post(u, QByteArray("{}")); }},
        {"POST without a body", [](const QUrl &u) { return ApiHelpers::post(u, std::nullopt); }},
        {"PUT with a body", [](const QUrl &u) { return ApiHelpers::put(u, QByteArray("{}")); }},
        {"PUT without a body", [](const QUrl &u) { return ApiHelpers::put(u, std::nullopt); }},
        {"DELETE", [](const QUrl &u) { return ApiHelpers::del(u, QByteArray("7")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer closing;
        closing.enqueue(ScriptedAnswer::dropped());
        closing.enqueueJson(200, R"({"response": true})");
        const HttpAnswer answer = finished(c.send(QUrl(closing.baseUrl() + "/Save")));
        EXPECT_EQ(answer.statusCode, 500);
        EXPECT_EQ(causeCode(answer), "ZAVO_INTERNET_001");
        EXPECT_EQ(errorMessage(answer), "Unable to contact the server.");
        processEventsFor(300ms);
        EXPECT_EQ(closing.requests().size(), 1);
    }
}

// A server lets a kept-alive connection go after some idle seconds; a write
// going out on it just then meets the close and fails, never sent twice.
// After a pause the client has let the connection go itself, so the write
// goes out on a new one; right after an answer the connection is reused.
// An event loop held up while the read was under way takes its answer late,
// when the server's idle time already runs: the write after it goes out on a
// new connection too.
TEST_F(ApiTransportTest, AWriteAfterAPauseGoesOutOnANewConnection)
{
    const auto idle = std::chrono::seconds(ApiHelpers::kIdleConnectionSeconds);
    struct Case
    {
        const char *name;
        std::chrono::milliseconds held; // the event loop, right after the read went
        std::chrono::milliseconds pause;
        int status;
        int closedOnReuse;
        int requestsRead; // by the server, the read included
    } cases[] = {
        {"right after a read", 0ms, 0ms, 500, 1, 1},
        {"after a pause", 0ms, idle + 1500ms, 200, 0, 2},
        {"right after an answer taken late", idle + 500ms, 0ms, 200, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QNetworkAccessManager client;
        ApiHelpers::setClient(&client);
        ScriptedServer keeping;
        keeping.keepConnectionsAliveUntilReused();
        keeping.enqueueJson(200, R"({"read": true})");
        keeping.enqueueJson(200, R"({"saved": true})");
        QFuture<HttpAnswer> read = ApiHelpers::get(QUrl(keeping.baseUrl() + "/Product/1"));
        std::this_thread::sleep_for(c.held);
        EXPECT_EQ(finished(read).statusCode, 200);
        processEventsFor(c.pause);
        const HttpAnswer saved = finished(
            ApiHelpers::put(QUrl(keeping.baseUrl() + "/Product"), QByteArray("{}")));
        EXPECT_EQ(saved.statusCode, c.status);
        EXPECT_EQ(keeping.closedOnReuse(), c.closedOnReuse);
        processEventsFor(200ms);
        EXPECT_EQ(keeping.requests().size(), c.requestsRead);
        ApiHelpers::setClient(nullptr);
    }
}

// A server that tells its idle time ("Keep-Alive: timeout=N") closes a
// connection idle that long when the next request comes on it. The client
// keeps its connections a margin under the time told, longer or shorter
// than it keeps them when told nothing: a write after a pause within that
// goes out on the connection kept, one after a longer pause on a new one,
// and the server closes none under a request.
TEST_F(ApiTransportTest, ConnectionsAreKeptByTheIdleTimeTheServerTells)
{
    struct Case
    {
        const char *name;
        std::chrono::seconds told;
        qint64 keptMs;
        std::chrono::milliseconds pause; // from the read's answer to the write
        int connections;
    } cases[] = {
        {"a long time told, a pause past the time kept untold", 8s, 7000, 4000ms, 1},
        {"a short time told, a pause within the time kept untold", 2s, 1000, 2500ms, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QNetworkAccessManager client;
        ApiHelpers::setClient(&client);
        ScriptedServer keeping;
        keeping.keepConnectionsAliveForTheTimeTold(c.told);
        keeping.enqueueJson(200, R"({"read": true})");
        keeping.enqueueJson(200, R"({"saved": true})");
        const QUrl product(keeping.baseUrl() + "/Product");
        EXPECT_EQ(finished(ApiHelpers::get(QUrl(keeping.baseUrl() + "/Product/1"))).statusCode, 200);
        EXPECT_EQ(connection_pools::idleKeepMs(product), c.keptMs);
        processEventsFor(c.pause);
        const HttpAnswer saved = finished(ApiHelpers::put(product, QByteArray("{}")));
        EXPECT_EQ(saved.statusCode, 200) << saved.body.toStdString();
        EXPECT_EQ(keeping.closedOnReuse(), 0);
        EXPECT_EQ(keeping.connectionsAccepted(), c.connections);
        processEventsFor(200ms);
        EXPECT_EQ(keeping.requests().size(), 2);
        ApiHelpers::setClient(nullptr);
    }
}

// Each new connection is a handshake with the server (TCP, and TLS for a
// real one). A pool that only ever opened one connection holds just that
// one, and knows when it last carried a request: while that was within the
// idle time, a write goes out on it however old the pool, and a read on a
// connection the server closed is sent again on a new one. The network
// stack, though, now and then lets go of a connection once the answer to a
// request with a body is in, on a loaded machine: the bound on what it reads
// ahead of the answer reaches its thread while the body is being sent, and
// is told there because told before the request started it is forgotten.
// The next request then opens a connection in place of that one; once the
// searches' pool opened more than one, the writes go out on a pool of their
// own, on one connection for both. So the requests open the first
// connection, one for each the stack let go and at most one for the writes,
// and never one beside a connection they could have shared.
TEST_F(ApiTransportTest, RequestsOneAfterAnotherShareOneConnection)
{
    const auto idle = std::chrono::milliseconds(ApiHelpers::kIdleConnectionSeconds * 1000);
    QNetworkAccessManager client;
    ApiHelpers::setClient(&client);
    ScriptedServer keeping;
    keeping.keepConnectionsAliveFor(idle + 1s);
    const QString base = keeping.baseUrl();
    const qint64 openedBefore = connection_pools::connectionsOpened();
    QElapsedTimer reading;
    reading.start();
    int sent = 0;
    while (reading.elapsed() < (idle + 1s).count()) {
        keeping.enqueueJson(200, R"({"response": []})");
        const HttpAnswer searched = finished(ApiHelpers::post(QUrl(base + "/Customer/Search"),
                                                              QByteArray("{}"),
                                                              15,
                                                              true,
                                                              ApiHelpers::Effect::Reads));
        EXPECT_EQ(searched.statusCode, 200);
        ++sent;
        processEventsFor(400ms);
    }
    keeping.enqueueJson(200, R"({"saved": 1})");
    keeping.enqueueJson(200, R"({"saved": 2})");
    EXPECT_EQ(finished(ApiHelpers::put(QUrl(base + "/Customer"), QByteArray("{}"))).statusCode, 200);
    EXPECT_EQ(finished(ApiHelpers::post(QUrl(base + "/Customer/New"), QByteArray("{}"))).statusCode,
              200);
    // The server takes in every close the stack made.
    processEventsFor(200ms);
    const qint64 opened = connection_pools::connectionsOpened() - openedBefore;
    const int letGo = keeping.closedByClients();
    if (opened > 1)
        std::printf("[ connects ] %d searches and two writes opened %lld connections, the network "
                    "stack let go of %d\n",
                    sent,
                    static_cast<long long>(opened),
                    letGo);
    EXPECT_EQ(keeping.connectionsAccepted(), opened) << "the server saw each connection opened";
    if (letGo == 0)
        EXPECT_EQ(opened, 1) << sent << " searches, then two writes";
    else
        EXPECT_LE(opened, 1 + letGo + 1) << sent << " searches, then two writes";
    EXPECT_LT(letGo, sent) << "no search shared its connection with the next";
    EXPECT_EQ(keeping.closedOnReuse(), 0);
    ApiHelpers::setClient(nullptr);
}

// A client keeps several connections to a host. While one carries request
// after request, another may idle past the server's keep-alive, and a write
// sent while the busy one is taken would go out on the idle one and meet its
// close. Whatever the pool holds, the write reaches the server, once; the
// writes of the next seconds share its new connection.
TEST_F(ApiTransportTest, AWriteWhileAReadRunsNeverMeetsAConnectionIdleForLong)
{
    const auto idle = std::chrono::milliseconds(ApiHelpers::kIdleConnectionSeconds * 1000);
    ScriptedServer keeping;
    keeping.keepConnectionsAliveFor(idle + 1s);
    const QString base = keeping.baseUrl();
    keeping.enqueueJson(200, R"({"read": 1})", 200ms);
    keeping.enqueueJson(200, R"({"read": 2})", 200ms);
    QFuture<HttpAnswer> first = ApiHelpers::get(QUrl(base + "/Product/1"));
    QFuture<HttpAnswer> second = ApiHelpers::get(QUrl(base + "/Product/2"));
    EXPECT_EQ(finished(first).statusCode, 200);
    EXPECT_EQ(finished(second).statusCode, 200);

    // Reads one after another keep one connection busy; the other idles.
    QElapsedTimer reading;
    reading.start();
    while (reading.elapsed() < (idle + 1500ms).count()) {
        keeping.enqueueJsonFor("/Product/3", 200, R"({"read": 3})");
        EXPECT_EQ(finished(ApiHelpers::get(QUrl(base + "/Product/3"))).statusCode, 200);
        processEventsFor(300ms);
    }

    keeping.enqueueFor("/Product/4", ScriptedAnswer::json(200, R"({"read": 4})", 1s));
    keeping.enqueueJsonFor("/Product", 200, R"({"saved": 1})");
    keeping.enqueueJsonFor("/Product", 200, R"({"saved": 2})");
    QFuture<HttpAnswer> reading4 = ApiHelpers::get(QUrl(base + "/Product/4"));
    processEventsFor(100ms);
    const int connectionsBefore = keeping.connectionsAccepted();
    const HttpAnswer saved = finished(
        ApiHelpers::put(QUrl(base + "/Product"), QByteArray("{}")));
    EXPECT_EQ(saved.statusCode, 200) << saved.body.toStdString();
    const HttpAnswer savedAgain = finished(
        ApiHelpers::put(QUrl(base + "/Product"), QByteArray("{}")));
    EXPECT_EQ(savedAgain.statusCode, 200) << savedAgain.body.toStdString();
    EXPECT_FALSE(reading4.isFinished()) << "both writes went while the read ran";
    EXPECT_EQ(keeping.connectionsAccepted(), connectionsBefore + 1);
    EXPECT_EQ(finished(reading4).statusCode, 200);
    EXPECT_EQ(keeping.closedOnReuse(), 0);
    const auto puts = std::count_if(keeping.requests().cbegin(),
                                    keeping.requests().cend(),
                                    [](const RecordedRequest &request) {
                                        return request.path == "/Product";
                                    });
    EXPECT_EQ(puts, 2);
}

// A server that starts its answer and never ends it, in its head or in its
// body, holds the request no longer than one that sends nothing: the
// time-out is the whole answer's.
TEST_F(ApiTransportTest, AnAnswerThatNeverEndsTimesOutAtTheRequestsDeadline)
{
    ApiHelpers::setTimeoutScale(0.1); // 15 s -> 1.5 s
    ScriptedAnswer endlessHead;
    endlessHead.endlessHeadEvery = 50ms;
    ScriptedAnswer endlessBody;
    endlessBody.stream = StreamedBody{-1, true, 16, 50ms};
    const struct
    {
        const char *name;
        ScriptedAnswer answer;
        bool search;
    } cases[] = {
        {"a read whose head never ends", endlessHead, false},
        {"a search whose head never ends", endlessHead, true},
        {"a read whose body never ends", endlessBody, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueue(c.answer);
        QElapsedTimer clock;
        clock.start();
        const HttpAnswer answer = finished(
            c.search ? ApiHelpers::post(url("/Customer/Search"), QByteArray("{}"), 15, true,
                                        ApiHelpers::Effect::Reads)
                     : ApiHelpers::get(url("/Slow")),
            30s);
        EXPECT_EQ(causeCode(answer), "ZAVO_TIMEOUT_001");
        EXPECT_GE(clock.elapsed(), 1500);
        // A second round of the limit would be 3 s; a loaded machine's wake-up
        // comes well inside the difference.
        EXPECT_LT(clock.elapsed(), 2700);
    }
}

// A coarse timer may wake a time-out up to 5 % early and drop an answer that
// was on time: whatever the limit, the time-out comes at it or after it.
TEST_F(ApiTransportTest, TimeOutsNeverFireBeforeTheirTime)
{
    for (const double scale : {0.02, 0.05}) {
        const qint64 limitMs = qint64(15 * 1000 * scale);
        SCOPED_TRACE(limitMs);
        ApiHelpers::setTimeoutScale(scale);
        server.enqueueJson(200, R"({"response": true})", std::chrono::milliseconds(limitMs * 4));
        QElapsedTimer clock;
        clock.start();
        const HttpAnswer answer = finished(ApiHelpers::get(url("/Slow")), 5s);
        EXPECT_GE(clock.elapsed(), limitMs);
        EXPECT_EQ(causeCode(answer), "ZAVO_TIMEOUT_001");
    }
}

TEST_F(ApiTransportTest, TransportFailuresBecomeSyntheticAnswers)
{
    ScriptedServer tls(ScriptedServer::Mode::Tls);
    struct Case
    {
        const char *name;
        QUrl url;
        const char *message;
    } cases[] = {
        {"closed port",
         QUrl(QString("http://127.0.0.1:%1/X").arg(ScriptedServer::closedPort())),
         "Unable to contact the server."},
        {"self-signed certificate",
         QUrl(tls.baseUrl() + "/X"),
         "SSL Error : the certificate presented is not valid."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HttpAnswer answer = finished(ApiHelpers::get(c.url));
        EXPECT_EQ(answer.statusCode, 500);
        EXPECT_TRUE(answer.headers.isEmpty());
        EXPECT_EQ(causeCode(answer), "ZAVO_INTERNET_001");
        EXPECT_EQ(errorMessage(answer), c.message);
    }
}

TEST_F(ApiTransportTest, RequestBeforeTheClientExistsFailsTheFuture)
{
    ApiHelpers::setClient(nullptr);
    QFuture<HttpAnswer> future = ApiHelpers::get(url("/X"));
    ASSERT_TRUE(future.isFinished());
    EXPECT_THROW(future.result(), std::logic_error);
}

TEST_F(ApiTransportTest, AccessKeyAndTicksComeFromOneInstant)
{
    server.enqueueJson(200, "{}");
    finished(ApiHelpers::get(url("/X")));
    const RecordedRequest &request = server.requests().last();
    const std::uint64_t ticks = request.header("ZAVO-Request-Time-Ticks")->toULongLong();
    const std::uint64_t sumCode = 'Z' + 'A' + 'V' + 'O' + '_' + 'E' + 'R' + 'P';
    const std::uint64_t sumId = 'D' + 'E' + 'M' + 'O';
    EXPECT_EQ(request.header("ZAVO-Zavo-Access-Key")->toStdString(),
              shared::accessKey(sumCode, sumId, ticks));

    const auto instant = std::chrono::system_clock::time_point(
        std::chrono::microseconds(1'700'000'000'123'456));
    EXPECT_EQ(requestTicks(instant), 1'700'000'000'123'456ULL * 10 + 621355968000000000ULL);
    const HttpHeaderList headers = ApiHelpers::zavoHeaders(instant);
    EXPECT_EQ(headers[5].second, QByteArray::number(qulonglong(requestTicks(instant))));

    ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, QString("")));
    EXPECT_EQ(ApiHelpers::zavoHeaders(instant)[3].second, "0");
}

TEST(RequestAccessKey, SumsTheFirstCodeUnitOfEachGraphemeCluster)
{
    EXPECT_EQ(graphemeFirstUnitSum(""), 0u);
    EXPECT_EQ(graphemeFirstUnitSum("AB"), 65u + 66u);
    // "e" + combining acute is one cluster; a surrogate pair counts its high half.
    EXPECT_EQ(graphemeFirstUnitSum(QString::fromUtf8("e\u0301x")), 101u + 120u);
    EXPECT_EQ(graphemeFirstUnitSum(QString::fromUtf8("\U0001F600")), 0xD83Du);
}

} // namespace

namespace {

QList<QNetworkAccessManager *> applicationClients()
{
    return QCoreApplication::instance()->findChildren<QNetworkAccessManager *>(
        Qt::FindDirectChildrenOnly);
}

// Alone in its process: no other test has made the client yet.
TEST(ApiClientOnFirstUse, InitLeavesTheClientToItsFirstUseThenKeepsThatOne)
{
    ApiHelpers::setClient(nullptr);
    const qsizetype before = applicationClients().size();
    auto ready = ApiHelpers::init(ZavoConfig{}, nullptr, nullptr, nullptr);
    ASSERT_TRUE(waitFor(ready, 5s));
    // The network stack is not started for a screen that sends nothing.
    EXPECT_EQ(applicationClients().size(), before);

    QNetworkAccessManager *first = ApiHelpers::client();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ApiHelpers::client(), first);
    EXPECT_EQ(applicationClients().size(), before + 1);

    // Initialising again keeps the process's one client.
    auto again = ApiHelpers::init(ZavoConfig{}, nullptr, nullptr, nullptr);
    ASSERT_TRUE(waitFor(again, 5s));
    EXPECT_EQ(ApiHelpers::client(), first);
    EXPECT_EQ(applicationClients().size(), before + 1);
}

} // namespace
