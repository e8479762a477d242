// What a server can make the client hold: an answer past the limit is
// refused before it is all read, a timed-out answer is given up with its
// connection, and an answer under the limit still arrives whole. Checked by
// what the scripted server managed to send before the client closed.

#include "core/http_helper.h"
#include "flood_server.h"
#include "helpers/answer_limit.h"
#include "helpers/api_helpers.h"
#include "scripted_server.h"
#include "translations/zavo_package_localizations.h"
#include "wait_for.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kLimit = 32 * 1024 * 1024;
// What may be on its way when the client stops reading: the system's socket
// buffers at their largest (the receiving side grows to the third figure of
// tcp_rmem, 32 MB on some machines; the sending side to tcp_wmem's), and a
// chunk the server has in hand.
qint64 largestSocketBuffer(const char *setting)
{
    QFile file(QStringLiteral("/proc/sys/net/ipv4/") + QLatin1String(setting));
    const QList<QByteArray> figures = file.open(QIODevice::ReadOnly)
                                          ? file.readAll().simplified().split(' ')
                                          : QList<QByteArray>();
    return figures.size() == 3 ? figures[2].toLongLong() : 8 * 1024 * 1024;
}
const qint64 kInFlight = largestSocketBuffer("tcp_rmem") + largestSocketBuffer("tcp_wmem")
                         + 1024 * 1024;
// What the network thread may read of the body before the main thread takes
// any of it: the answer limit and the stack's read-ahead, told from the
// request on, so that a main thread busy with a page when a flood comes does
// not leave the reading thread to take all of it in.
constexpr qint64 kReadBeforeTheMainThreadsTurn = kLimit + 1024 * 1024;
// A chunked body is read by the network thread for as long as the socket
// holds some, whatever the read-ahead: a loaded machine that leaves that
// thread waiting lets the system's buffers fill, and its next read takes
// what they hold while they fill again behind it.
const qint64 kHeldByAFloodsLastRead = kInFlight;

class ApiAnswerLimitsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static QNetworkAccessManager *client = HttpHelper::createClient().result();
        ApiHelpers::setClient(client);
        ApiHelpers::setTimeoutScale(1.0);
        setMaxAnswerBytes(kLimit);
        ZavoPackageLocalizations::setCurrentLocale(
            QLocale(QLocale::English, QLocale::UnitedKingdom));
        ZavoConfig config;
        config.applicationCode = "ZAVO_ERP";
        config.zavoId = "DEMO";
        ZavoConfig::setInstance(config);
    }
    void TearDown() override
    {
        ApiHelpers::setTimeoutScale(1.0);
        setMaxAnswerBytes(0);
    }

    QUrl url(const QString &path) const { return QUrl(server.baseUrl() + path); }

    static nlohmann::json causeOf(const HttpAnswer &answer)
    {
        const auto envelope = nlohmann::json::parse(answer.body.toStdString(), nullptr, false);
        return envelope.is_object() ? envelope["error"]["errorCause"] : nlohmann::json();
    }

    static ScriptedAnswer streamed(StreamedBody body)
    {
        ScriptedAnswer answer;
        answer.stream = body;
        return answer;
    }

    ScriptedServer server;
};

TEST_F(ApiAnswerLimitsTest, AnAnswerPastTheLimitIsRefusedBeforeItIsAllRead)
{
    struct Case
    {
        const char *name;
        StreamedBody body;
    };
    const std::vector<Case> cases{
        {"a gigabyte, its length declared", {qint64(1) << 30, false}},
        {"an endless chunked body", {-1, true}},
        {"a gigabyte in chunks", {qint64(1) << 30, true}},
    };
    for (const bool withBody : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withBody ? ", to a POST" : ", to a GET"));
            server.enqueue(streamed(c.body));
            resetLargestAnswerRoom();
            const QFuture<HttpAnswer> future = withBody ? ApiHelpers::post(url("/Huge"), "{}")
                                                        : ApiHelpers::get(url("/Huge"));
            ASSERT_TRUE(waitFor(future, 30s));
            const HttpAnswer answer = future.result();
            EXPECT_EQ(answer.statusCode, 500);
            EXPECT_EQ(causeOf(answer)["errorCode"], "ZAVO_INTERNET_001");
            EXPECT_EQ(causeOf(answer)["errorMessage"],
                      "The server's answer is too large: it was not read.");
            EXPECT_TRUE(waitUntil([&] { return server.streamClosedByClient(); }, 3s))
                << "the client went on reading";
            EXPECT_LT(server.streamedBytes(), kReadBeforeTheMainThreadsTurn + kInFlight);
            EXPECT_LE(largestAnswerRoom(), kLimit) << "the buffer outgrew the limit";
        }
}

// The scripted server runs in the main thread; a flood from a thread of its
// own goes on while the main thread builds a page for a second and a half,
// from the moment the request went (the head comes meanwhile) or once it is
// under way.
TEST_F(ApiAnswerLimitsTest, AFloodIsHeldToTheLimitWhileTheMainThreadIsBusy)
{
    FloodServer flood;
    for (const bool withBody : {false, true})
        for (const int busyAfterMs : {0, 30}) {
            SCOPED_TRACE(std::string(withBody ? "a POST" : "a GET")
                         + ", the main thread busy after " + std::to_string(busyAfterMs) + " ms");
            const QUrl huge(flood.baseUrl() + "/Huge");
            const QFuture<HttpAnswer> future = withBody ? ApiHelpers::post(huge, "{}")
                                                        : ApiHelpers::get(huge);
            QTimer::singleShot(busyAfterMs, [] { QThread::msleep(1500); });
            ASSERT_TRUE(waitFor(future, 30s));
            EXPECT_EQ(causeOf(future.result())["errorCode"], "ZAVO_INTERNET_001");
            EXPECT_TRUE(waitUntil([&] { return flood.closedByClient(); }, 3s))
                << "the client went on reading";
            EXPECT_LT(flood.sentBytes(),
                      kReadBeforeTheMainThreadsTurn + kHeldByAFloodsLastRead + kInFlight);
        }
}

TEST_F(ApiAnswerLimitsTest, AnAnswerComingPastTheTimeOutIsGivenUpWithItsConnection)
{
    ApiHelpers::setTimeoutScale(0.02); // 15 s -> 300 ms
    for (const bool write : {false, true}) {
        server.enqueue(streamed({-1, true, 1024, 20ms}));
        QElapsedTimer clock;
        clock.start();
        const QFuture<HttpAnswer> future = write ? ApiHelpers::post(url("/Slow"), "{}")
                                                 : ApiHelpers::get(url("/Slow"));
        ASSERT_TRUE(waitFor(future, 5s));
        EXPECT_GE(clock.elapsed(), 300);
        EXPECT_EQ(causeOf(future.result())["errorCode"], "ZAVO_TIMEOUT_001");
        EXPECT_EQ(causeOf(future.result())["errorMessage"], "Waiting time exceeded.");
        EXPECT_TRUE(waitUntil([&] { return server.streamClosedByClient(); }, 2s))
            << (write ? "write" : "read") << ": the answer was still being read";
    }
}

TEST_F(ApiAnswerLimitsTest, AnAnswerUnderTheLimitArrivesWhole)
{
    const QByteArray document(kLimit - 1024, 'A'); // a printed document, as Base64
    server.enqueueJson(200, R"({"response": ")" + document + R"("})");
    resetLargestAnswerRoom();
    const QFuture<HttpAnswer> future = ApiHelpers::get(url("/Print"));
    ASSERT_TRUE(waitFor(future, 10s));
    const HttpAnswer answer = future.result();
    ASSERT_EQ(answer.statusCode, 200);
    const auto envelope = nlohmann::json::parse(answer.body.toStdString(), nullptr, false);
    ASSERT_TRUE(envelope.is_object());
    EXPECT_EQ(envelope["response"].get<std::string>().size(), std::size_t(document.size()));
    // Taken in one buffer that grew to the answer and stayed within the limit.
    EXPECT_GE(largestAnswerRoom(), document.size());
    EXPECT_LE(largestAnswerRoom(), kLimit);
}

TEST(AnswerLimitSetting, AHundredAndTwentyEightMegabytesUnlessTheSettingSaysOtherwise)
{
    constexpr qint64 kMegabyte = 1024 * 1024;
    struct Case
    {
        const char *setting;
        qint64 limit;
    };
    const std::vector<Case> cases{
        {"", 128 * kMegabyte},
        {"512", 512 * kMegabyte},
        {" 64 ", 64 * kMegabyte},
        {"0", 128 * kMegabyte},
        {"-5", 128 * kMegabyte},
        {"1.5", 128 * kMegabyte},
        {"lots", 128 * kMegabyte},
        {"9223372036854775807", 128 * kMegabyte},
    };
    for (const Case &c : cases)
        EXPECT_EQ(answerLimitFromSetting(QString::fromLatin1(c.setting)), c.limit)
            << '"' << c.setting << '"';

    setMaxAnswerBytes(1000);
    EXPECT_EQ(maxAnswerBytes(), 1000);
    setMaxAnswerBytes(0);
    EXPECT_EQ(maxAnswerBytes(), answerLimitFromSetting(qEnvironmentVariable("ZAVO_MAX_ANSWER_MB")));
}

} // namespace
