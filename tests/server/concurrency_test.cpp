#include "http_fixture.h"
#include "raw_client.h"
#include "wait_for.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace zavo::server::testing {
namespace {

using SteadyClock = std::chrono::steady_clock;

class SlowClientsTest : public HttpServerTest
{};

// The thread that runs a request sends its answer and runs the next one
// that is there already: requests sent in a row on one connection go to a
// worker once and come back once, whatever their number, and the hub sends
// none of their answers itself (each request went through the hub and back,
// the answer written by the hub, a hand-off of a millisecond under load).
TEST_F(SlowClientsTest, RequestsInARowAreRunAndAnsweredByOneWorkerWithoutTheHub)
{
    constexpr int kRequests = 40;
    std::string inARow;
    for (int i = 0; i < kRequests; ++i)
        inARow += "GET /_Info/Health HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                  + std::string(i + 1 == kRequests ? "Connection: close\r\n" : "") + "\r\n";
    const HubTally before = settledTally();
    const int fd = connectTo(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, inARow));
    const RawReply reply = readUntilClosed(fd, 10);
    ::close(fd);
    EXPECT_EQ(answerCount(reply.bytes), kRequests);
    const HubTally after = settledTally();
    EXPECT_EQ(after.requests - before.requests, kRequests);
    EXPECT_EQ(after.toWorkers - before.toWorkers, 1);
    EXPECT_EQ(after.backToHub - before.backToHub, 1);
    EXPECT_EQ(after.answersSentByHub - before.answersSentByHub, 0);

    // One request at a time on a kept-alive connection: at most one trip
    // there and back each, often none (the worker waits a moment for the
    // next one), and every answer sent by the worker that made it.
    auto client = this->client();
    client->set_keep_alive(true);
    const HubTally sequential = server.connectionTally();
    for (int i = 0; i < kRequests; ++i)
        ASSERT_EQ(call("GET", "/Module/GetAll", {}, true, client.get()).status, 200);
    client.reset(); // the worker waiting for a next request hands the connection back
    const HubTally done = settledTally();
    EXPECT_EQ(done.requests - sequential.requests, kRequests);
    EXPECT_LE(done.toWorkers - sequential.toWorkers, kRequests);
    EXPECT_EQ(done.answersSentByHub - sequential.answersSentByHub, 0);
    std::printf("[ hand-off ] %d requests in a row: %lld to a worker; %d one at a time: %lld to a "
                "worker, %lld taken by a waiting worker\n",
                kRequests,
                after.toWorkers - before.toWorkers,
                kRequests,
                done.toWorkers - sequential.toWorkers,
                done.lingered - sequential.lingered);
}

// A client takes a moment between an answer and its next request (it reads
// the answer, shows it, asks for the next): the worker that ran the last one
// waits for it, so most requests of a kept-alive connection are not handed
// to the hub and back (a trip that costs a millisecond under load). Every
// one of them was handed off when the worker waited 2 ms.
TEST_F(SlowClientsTest, AKeptAliveClientsNextRequestIsTakenByItsWorker)
{
    constexpr int kRequests = 40;
    const auto pause = std::chrono::milliseconds(3);
    auto client = this->client();
    client->set_keep_alive(true);
    const HubTally before = settledTally();
    for (int i = 0; i < kRequests; ++i) {
        ASSERT_EQ(call("GET", "/Module/GetAll", {}, true, client.get()).status, 200);
        std::this_thread::sleep_for(pause);
    }
    client.reset();
    const HubTally after = settledTally();
    EXPECT_EQ(after.requests - before.requests, kRequests);
    // Wide of the 1 a quiet machine shows: a loaded one may keep the client
    // from its next request for longer than the worker waits.
    EXPECT_LE(after.toWorkers - before.toWorkers, kRequests / 2);
    EXPECT_GE(after.lingered - before.lingered, kRequests / 2);
    std::printf("[ hand-off ] %d requests %lld ms apart: %lld to a worker, %lld taken by a "
                "waiting worker\n",
                kRequests,
                static_cast<long long>(pause.count()),
                after.toWorkers - before.toWorkers,
                after.lingered - before.lingered);
}

// Forty clients trickle their request headers, a byte at a time, for longer
// than a worker would wait between two bytes: the health check is answered
// while every one of them is still connected and trickling (a server that
// gave each a worker answered it only once their head deadline had closed
// them).
TEST_F(SlowClientsTest, SlowSendersDoNotDelayOtherClients)
{
    constexpr int kSlowClients = 40;
    const auto trickleAtMost = std::chrono::seconds(30);
    std::vector<int> sockets;
    for (int i = 0; i < kSlowClients; ++i) {
        const int fd = connectTo(port);
        ASSERT_GE(fd, 0);
        sockets.push_back(fd);
    }
    std::atomic<bool> answered{false};
    std::thread trickler([&] {
        const std::string request = "GET /_Info/Health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "
                                    + std::string(200, 'x') + "\r\n\r\n";
        const auto end = SteadyClock::now() + trickleAtMost;
        for (std::size_t sent = 0; !answered && SteadyClock::now() < end && sent < request.size();
             ++sent) {
            for (int fd : sockets)
                ::send(fd, request.data() + sent, 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // every slow client is being read

    auto c = client(20);
    const auto result = c->Get("/_Info/Health");
    // Still held: the server neither closed it nor answered it.
    const auto stillHeld = std::count_if(sockets.begin(), sockets.end(), [](int fd) {
        char byte = 0;
        return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0
               && (errno == EAGAIN || errno == EWOULDBLOCK);
    });
    answered = true;
    trickler.join();
    for (int fd : sockets)
        ::close(fd);

    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(stillHeld, kSlowClients) << "answered while every slow client was still trickling";
}

// A client that stops half-way through its request headers is let go, not waited for.
TEST_F(SlowClientsTest, StalledRequestIsClosed)
{
    const int fd = connectTo(port);
    ASSERT_GE(fd, 0);
    const std::string partial = "GET /_Info/Health HTTP/1.1\r\nHost: 127";
    ASSERT_EQ(::send(fd, partial.data(), partial.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(partial.size()));
    timeval limit{20, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    const auto started = SteadyClock::now();
    char buffer[512];
    ssize_t received = 0;
    do
        received = ::recv(fd, buffer, sizeof buffer, 0);
    while (received > 0); // an error answer may come first; then the connection ends
    const auto waited = SteadyClock::now() - started;
    ::close(fd);
    EXPECT_EQ(received, 0) << "the server kept the connection open";
    EXPECT_LT(waited, std::chrono::seconds(15));
}

// A kept-alive answer tells how long the server keeps the connection idle,
// and how many requests it takes: a client keeps it by that, so the server
// must not close it sooner, and does close it then.
TEST_F(SlowClientsTest, AKeptAliveConnectionLastsTheIdleTimeItsAnswerTold)
{
    const int fd = connectTo(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, "GET /_Info/Health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    const RawReply answer = readUntilClosed(fd, 1);
    ASSERT_FALSE(answer.closed);
    const auto told = answer.bytes.find("Keep-Alive: timeout=");
    ASSERT_NE(told, std::string::npos) << answer.bytes;
    const int seconds = std::atoi(answer.bytes.c_str() + told + std::strlen("Keep-Alive: timeout="));
    ASSERT_EQ(seconds, 5);
    EXPECT_NE(answer.bytes.find(", max=100000\r\n", told), std::string::npos) << answer.bytes;

    // Still open two seconds before the time told (the second read above
    // included), closed soon after it.
    const RawReply beforeTheTime = readUntilClosed(fd, seconds - 3);
    EXPECT_FALSE(beforeTheTime.closed);
    const auto waitedFrom = SteadyClock::now();
    const RawReply afterIt = readUntilClosed(fd, 20);
    ::close(fd);
    EXPECT_TRUE(afterIt.closed);
    EXPECT_TRUE(afterIt.bytes.empty()) << afterIt.bytes;
    EXPECT_LT(SteadyClock::now() - waitedFrom, std::chrono::seconds(15));
}

class ConcurrentSalesTest : public HttpServerTest
{
protected:
    static json newSale(long long customerId)
    {
        return {{"customerId", customerId},
                {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                {"state", "O"},
                {"documentLanguageIdentifier", nullptr}};
    }

    static json newLine(long long headerId)
    {
        return {{"headerId", headerId},
                {"productId", 1},
                {"status", "N"},
                {"label1", ""},
                {"label2", ""},
                {"tare", 0.0},
                {"box", 1.0},
                {"unit", 2.0},
                {"weight", 3.0},
                {"volume", 0.0},
                {"priceEntry", 4.5},
                {"isNetWeightPrice", false},
                {"isFree", false},
                {"discount", 0.0},
                {"entryMode", "UNIT"}};
    }
};

// Clients creating sales and lines side by side: every creation the server
// acknowledged reads back, each sale got a number of its own, and the
// document search counts them all.
TEST_F(ConcurrentSalesTest, AcknowledgedWritesReadBackWithUniqueNumbers)
{
    constexpr int kClients = 8;
    constexpr int kSalesEach = 12;
    const long long before = call("POST", "/Sale/Search", json{{"_Take", 1}}.dump())
                                 .envelope()["response"]["totalListCount"]
                                 .get<long long>();
    std::mutex lock;
    std::vector<std::pair<long long, std::string>> sales; // id, number
    std::vector<std::pair<long long, long long>> lines;   // id, sale id
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int index = 0; index < kClients; ++index)
        threads.emplace_back([&, index] {
            auto c = client(30);
            c->set_keep_alive(true);
            for (int i = 0; i < kSalesEach; ++i) {
                const HttpAnswer sale
                    = call("POST", "/Sale/New", newSale(1 + (index + i) % 5).dump(), true, c.get());
                const json created = sale.envelope()["response"];
                if (sale.status != 200 || !created.is_object()) {
                    ++failures;
                    continue;
                }
                const HttpAnswer line
                    = call("POST", "/Sale/Detail/New", newLine(created["id"]).dump(), true, c.get());
                const json made = line.envelope()["response"];
                std::lock_guard guard(lock);
                sales.emplace_back(created["id"].get<long long>(),
                                   created["header"].get<std::string>());
                if (line.status == 200 && made.is_object())
                    lines.emplace_back(made["id"].get<long long>(), created["id"].get<long long>());
                else
                    ++failures;
            }
        });
    for (auto &thread : threads)
        thread.join();

    EXPECT_EQ(failures, 0);
    ASSERT_EQ(sales.size(), std::size_t(kClients * kSalesEach));
    std::set<std::string> numbers;
    for (const auto &[id, number] : sales) {
        numbers.insert(number);
        const json read
            = call("GET", "/Sale/GetById?id=" + std::to_string(id)).envelope()["response"];
        EXPECT_EQ(read["header"], number) << "sale " << id;
    }
    EXPECT_EQ(numbers.size(), sales.size()) << "two sales share a number";
    for (const auto &[id, saleId] : lines) {
        const json read
            = call("GET", "/Sale/Detail/GetById?id=" + std::to_string(id)).envelope()["response"];
        EXPECT_EQ(read["headerId"], saleId) << "line " << id;
    }
    const json found
        = call("POST", "/Sale/Search", json{{"_Take", 1}}.dump()).envelope()["response"];
    EXPECT_EQ(found["totalListCount"], before + kClients * kSalesEach);
}

} // namespace
} // namespace zavo::server::testing
