// Large answers are decoded on a worker thread: the window's thread keeps
// running its timers while they are read, and every call still completes on
// that thread, in the order the answers arrived.
#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "models/configuration/configuration.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <optional>

using namespace zavo;
using namespace zavo::test;

namespace {

class LargeAnswerTest : public ApiTestFixture
{};

// `count` configuration rows as the server writes them.
QByteArray configurationRows(int count)
{
    QByteArray body = R"({"response": [)";
    for (int i = 0; i < count; ++i) {
        if (i)
            body += ',';
        body += R"({"id": )" + QByteArray::number(i)
                + R"(, "createDate": "2024-01-02T03:04:05.123456Z", "createUser": 1,
                   "key": "sale.input.type.)"
                + QByteArray::number(i) + R"(", "comment": "a setting of the sale screens",
                   "valueComment": "STANDARD|FAST", "defaultValue": "STANDARD", "value": null})";
    }
    body += R"(], "information": null, "error": null})";
    return body;
}

// Counts the ticks of a 5 ms timer on this thread until `done` holds.
void tickUntil(const std::function<bool()> &done, std::atomic<int> &ticks)
{
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start();
    EXPECT_TRUE(waitUntil(done, 60s));
}

using Rows = QList<Configuration>;

// The answer has arrived (the scripted server shares this thread, so the
// transfer itself is left out): its decoding, as serviceCall does it, must
// not hold up the timer.
TEST_F(LargeAnswerTest, DecodingAnAnswerOfMegabytesLeavesTheWindowThreadResponsive)
{
    constexpr int kRows = 40000;
    ServiceOutcome answered;
    answered.kind = ServiceOutcome::Kind::Answered;
    answered.body = configurationRows(kRows);
    ASSERT_GT(answered.body.size(), 8 << 20);

    // The decoder holds back until this thread has run its timer a few times:
    // decoded on this thread, it would wait for ticks that cannot come. A
    // busy machine only makes the wait longer, never the outcome different.
    std::atomic<int> ticks = 0;
    std::atomic<bool> tickedWhileDecoding = false;
    std::optional<ZavoResponseDTO<Rows>> result;
    QThread *decodedOn = nullptr;
    QThread *completedOn = nullptr;
    detail::decodeInArrivalOrder(answered, [&](const ServiceOutcome &outcome) {
        decodedOn = QThread::currentThread();
        QElapsedTimer patience;
        patience.start();
        while (ticks < 3 && patience.elapsed() < 5000)
            QThread::msleep(1);
        tickedWhileDecoding = ticks >= 3;
        auto decoded = std::make_shared<detail::DecodedAnswer<Rows>>(
            detail::decodeAnswer<Rows>(outcome.body, &json::Payload<Rows>::read));
        return CompletionStep([&, decoded] {
            result = decoded->envelope;
            completedOn = QThread::currentThread();
        });
    });
    tickUntil([&] { return completedOn != nullptr; }, ticks);
    EXPECT_NE(decodedOn, QThread::currentThread());
    EXPECT_TRUE(tickedWhileDecoding);
    ASSERT_TRUE(result && result->response);
    EXPECT_EQ(result->response->size(), kRows);
    EXPECT_EQ(completedOn, QThread::currentThread());

    EXPECT_EQ(parseResponse<Rows>(answered.body).response->size(), kRows);
}

TEST_F(LargeAnswerTest, ALargeAnswerCompletesItsCallOnTheCallersThread)
{
    constexpr int kRows = 8000; // about 1.7 MB
    server.enqueueJson(200, configurationRows(kRows));
    QThread *completedOn = nullptr;
    QObject context;
    QFuture<ZavoResponseDTO<Rows>> call
        = serviceCall<Rows>("TestService", "rows", ServiceRequest::get("/Configuration/Get/Sale"));
    QFuture<void> continued = call.then(&context, [&](const ZavoResponseDTO<Rows> &) {
        completedOn = QThread::currentThread();
    });
    ASSERT_TRUE(waitFor(continued, 60s));
    ASSERT_TRUE(call.result().response) << call.result().getErrorMessage().toStdString();
    EXPECT_EQ(call.result().response->size(), kRows);
    EXPECT_EQ(completedOn, QThread::currentThread());
}

TEST_F(LargeAnswerTest, CallsCompleteInTheOrderTheirAnswersArrived)
{
    ServiceOutcome large;
    large.kind = ServiceOutcome::Kind::Answered;
    large.body = QByteArray(kOffThreadDecodeBytes + 1, ' ');
    ServiceOutcome small = large;
    small.body = "{}";
    ServiceOutcome failed;
    failed.kind = ServiceOutcome::Kind::Failed;

    QStringList completed;
    QList<QThread *> completedOn;
    QThread *largeDecodedOn = nullptr;
    const auto completion = [&](const QString &name) -> std::function<void()> {
        return [&completed, &completedOn, name] {
            completed.append(name);
            completedOn.append(QThread::currentThread());
        };
    };
    detail::decodeInArrivalOrder(large, [&](const ServiceOutcome &) {
        largeDecodedOn = QThread::currentThread();
        QThread::msleep(100);
        return completion("large");
    });
    detail::decodeInArrivalOrder(small, [&](const ServiceOutcome &) { return completion("small"); });
    detail::decodeInArrivalOrder(failed,
                                 [&](const ServiceOutcome &) { return completion("failed"); });
    EXPECT_TRUE(completed.isEmpty()) << "the answers after the large one wait for it";

    ASSERT_TRUE(waitUntil([&] { return completed.size() == 3; }));
    EXPECT_EQ(completed, QStringList({"large", "small", "failed"}));
    EXPECT_NE(largeDecodedOn, QThread::currentThread());
    for (QThread *thread : completedOn)
        EXPECT_EQ(thread, QThread::currentThread());

    // Small answers alone complete at once, as they arrive.
    detail::decodeInArrivalOrder(small, [&](const ServiceOutcome &) { return completion("alone"); });
    EXPECT_EQ(completed.last(), "alone");
}

TEST_F(LargeAnswerTest, ACallCancelledWhileItsAnswerIsReadGetsNoResult)
{
    server.enqueueJson(200, configurationRows(5000));
    QFuture<ZavoResponseDTO<QList<Configuration>>> call
        = serviceCall<QList<Configuration>>("TestService",
                                            "rows",
                                            ServiceRequest::get("/Configuration/Get/Sale"));
    ASSERT_TRUE(waitUntil([&] { return server.answersSent() == 1; }));
    call.cancel();
    ASSERT_TRUE(waitUntil([&] { return call.isFinished(); }));
    EXPECT_TRUE(call.isCanceled());
    EXPECT_EQ(call.resultCount(), 0);
}

} // namespace
