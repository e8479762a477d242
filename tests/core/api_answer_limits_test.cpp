// What a server can make the client hold: an answer past the limit is
// refused before it is all read, a timed-out answer is given up with its
// connection, and an answer under the limit still arrives whole. Checked by
// what the scripted server managed to send before the client closed.

#include "core/http_helper.h"
#include "helpers/answer_limit.h"
#include "helpers/api_helpers.h"
#include "scripted_server.h"
#include "translations/zavo_package_localizations.h"
#include "wait_for.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kLimit = 32 * 1024 * 1024;
// What may be on its way when the client stops reading: the network stack's
// read-ahead, the system's socket buffers and the server's own.
constexpr qint64 kInFlight = 16 * 1024 * 1024;
// The ERP server's answers are told how far to read ahead once their head is
// in (told before, a small answer would hold its connection until read out,
// and a request with a body forgets it when it starts): until the main
// thread's turn comes, the network thread reads on, which a loaded machine
// makes tens, at times hundreds of megabytes: the bound holds the client to
// under half of the gigabyte. A file host's answers are told at once.
constexpr qint64 kReadUntilTheHeadIsHandled = 464 * 1024 * 1024;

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
    // A request with a body starts later than one without, and whether the
    // network stack has started it when told how far to read ahead is a
    // race: both kinds are held, the later one on a few tries.
    for (const bool withBody : {false, true})
        for (int attempt = 0; attempt < (withBody ? 3 : 1); ++attempt)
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
                EXPECT_LT(server.streamedBytes(),
                          kLimit + kInFlight + kReadUntilTheHeadIsHandled);
                EXPECT_LE(largestAnswerRoom(), kLimit) << "the buffer outgrew the limit";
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
