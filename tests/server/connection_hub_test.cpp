// The connection hub at a full address: a new connection gets the room of
// those that are over, whatever the hub learnt of them last, before any live
// one is pushed out or the new one refused. The hub thread is held inside
// its sweep while connections end, so that it learns of their end and of the
// new connection in the same turn, as a busy machine makes it do.

#include "connection_hub.h"

#include "raw_client.h"
#include "sanitizer_build.h"
#include "wait_for.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zavo::server::testing {
namespace {

using namespace std::chrono_literals;

const std::string kRequest = "GET /a HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
const std::string kAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

// A door that threads wait at while it is shut.
class Door
{
public:
    void shut()
    {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    void passThrough()
    {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        --waiting_;
    }
    int waiting()
    {
        std::lock_guard lock(mutex_);
        return waiting_;
    }
    // Until `count` threads wait at the shut door, or a few seconds pass.
    bool waitForWaiting(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s * zavo::test::kSlowdown, [&] {
            return waiting_ >= count;
        });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int waiting_ = 0;
};

class HubAtAFullAddressTest : public ::testing::Test
{
protected:
    static constexpr std::size_t kRoom = 4;

    void SetUp() override
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listener, 16), 0);
        socklen_t size = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size);
        port = ntohs(address.sin_port);
    }

    void TearDown() override
    {
        sweepDoor.open();
        runDoor.open();
        hub.reset();
        for (const int fd : clients)
            ::close(fd);
        ::close(listener);
    }

    void startHub(bool closeAfterAnswer)
    {
        limits.maxConnectionsPerAddress = kRoom;
        limits.linger = 0us; // every connection comes back to the hub after its answer
        const RequestRunner runner = [this, closeAfterAnswer](const RequestJob &job) {
            {
                std::lock_guard lock(runMutex);
                const std::string_view line = job.bytes.substr(0, job.bytes.find(' ', 4));
                runs.emplace_back(line.substr(line.find('/')));
            }
            runDoor.passThrough();
            RequestOutcome outcome;
            outcome.answer = kAnswer;
            outcome.close = closeAfterAnswer;
            outcome.holder = 1;
            return outcome;
        };
        HubCallbacks callbacks;
        // Asked on the hub thread, at each sweep.
        callbacks.turns.due = [this] {
            sweepDoor.passThrough();
            return std::vector<std::uint64_t>{};
        };
        hub = std::make_unique<ConnectionHub>(limits, runner, callbacks, nullptr);
    }

    // A client's new connection, handed to the hub as the listener does;
    // `accepted` is the hub's end of it.
    int connectClient(int *accepted = nullptr)
    {
        const int fd = connectTo(port);
        const int taken = ::accept(listener, nullptr, nullptr);
        if (fd < 0 || taken < 0)
            return -1;
        clients.push_back(fd);
        if (accepted)
            *accepted = taken;
        hub->adopt(taken);
        return fd;
    }

    // Holds the hub thread at its next sweep until the door opens.
    bool holdTheHub()
    {
        sweepDoor.shut();
        return sweepDoor.waitForWaiting(1);
    }

    // The answers to `count` requests sent on `fd`, whole, within a few seconds.
    static bool answerCame(int fd, std::size_t count = 1)
    {
        timeval limit{5 * zavo::test::kSlowdown, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        std::string got;
        char buffer[256];
        while (got.size() < count * kAnswer.size()) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        std::string expected;
        for (std::size_t i = 0; i < count; ++i)
            expected += kAnswer;
        return got == expected;
    }
    static bool answered(int fd) { return sendAll(fd, kRequest) && answerCame(fd); }

    int listener = -1;
    int port = 0;
    ConnectionLimits limits;
    std::mutex runMutex;
    std::vector<std::string> runs; // the paths of the requests run, in turn
    Door runDoor;
    Door sweepDoor;
    std::unique_ptr<ConnectionHub> hub;
    std::vector<int> clients;
};

// Each request closes its connection once answered; the answers went out
// and their runs ended while the hub was held.
TEST_F(HubAtAFullAddressTest, ANewConnectionTakesTheRoomOfRunsThatEnded)
{
    startHub(true);
    runDoor.shut();
    std::vector<int> first;
    for (std::size_t i = 0; i < kRoom; ++i) {
        first.push_back(connectClient());
        ASSERT_GE(first.back(), 0);
        ASSERT_TRUE(sendAll(first.back(), kRequest));
    }
    ASSERT_TRUE(runDoor.waitForWaiting(int(kRoom))) << "every request is being run";
    ASSERT_TRUE(holdTheHub());
    std::vector<std::thread> readers;
    std::atomic<int> answers{0};
    for (const int fd : first)
        readers.emplace_back([fd, &answers] { answers += answerCame(fd) ? 1 : 0; });
    runDoor.open();
    for (auto &reader : readers)
        reader.join();
    ASSERT_EQ(answers, int(kRoom));
    // Each worker hands its connection back right after its answer went: a
    // second is a wide margin for that, on a busy machine too.
    std::this_thread::sleep_for(1s * zavo::test::kSlowdown);
    const int newcomer = connectClient();
    sweepDoor.open();
    EXPECT_TRUE(answered(newcomer)) << "the new connection was refused";
}

// Kept-alive connections wait at the hub; one of them is closed by its
// client as a new one comes.
TEST_F(HubAtAFullAddressTest, ANewConnectionTakesTheRoomOfOneItsClientClosed)
{
    startHub(false);
    std::vector<int> first;
    std::vector<int> accepted(kRoom, -1);
    for (std::size_t i = 0; i < kRoom; ++i) {
        first.push_back(connectClient(&accepted[i]));
        ASSERT_TRUE(answered(first.back()));
    }
    ASSERT_TRUE(zavo::test::waitUntil([&] { return hub->tally().backToHub == long(kRoom); }))
        << "every connection waits at the hub";
    ASSERT_TRUE(holdTheHub());
    const int newcomer = connectClient();
    const int closing = 1;
    ::close(first[closing]);
    clients.erase(std::find(clients.begin(), clients.end(), first[closing]));
    pollfd hubEnd{accepted[closing], POLLRDHUP, 0};
    ASSERT_EQ(::poll(&hubEnd, 1, 5000), 1) << "the close reached the hub's socket";
    sweepDoor.open();
    EXPECT_TRUE(answered(newcomer)) << "the new connection was refused";
    for (std::size_t i = 0; i < kRoom; ++i)
        if (int(i) != closing)
            EXPECT_TRUE(answered(first[i])) << "connection " << i << " was pushed out";
}

// A process holds every connection of the address, each asking for work
// that does not end: one request of the address is run at a time, the
// others wait, one of those (with a second request sent behind it) gives
// its room to a new connection, whose single request is run before those
// sent in a row (every worker was held; the new connection was refused).
TEST_F(HubAtAFullAddressTest, ARunningAddressLeavesRoomAndATurnForANewConnection)
{
    limits.maxRunningPerAddress = 1;
    limits.fewConnections = 0;
    startHub(false);
    runDoor.shut();
    const auto twoRequests = [](const std::string &name) {
        return "GET /" + name + "1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\nGET /" + name
               + "2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    };
    const int running = connectClient();
    ASSERT_TRUE(sendAll(running, twoRequests("a")));
    ASSERT_TRUE(runDoor.waitForWaiting(1));
    std::vector<int> waiting;
    for (const std::string name : {"b", "c"}) {
        waiting.push_back(connectClient());
        ASSERT_TRUE(sendAll(waiting.back(), twoRequests(name)));
    }
    waiting.push_back(connectClient());
    ASSERT_TRUE(sendAll(waiting.back(), "GET /d HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    std::this_thread::sleep_for(300ms * zavo::test::kSlowdown); // the hub read them all
    EXPECT_EQ(runDoor.waiting(), 1) << "one request of the address is run at a time";

    const int newcomer = connectClient();
    ASSERT_TRUE(sendAll(newcomer, "GET /new HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    std::this_thread::sleep_for(300ms * zavo::test::kSlowdown);
    char head[32] = {};
    timeval limit{5 * zavo::test::kSlowdown, 0};
    ::setsockopt(waiting[0], SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ASSERT_GT(::recv(waiting[0], head, sizeof head - 1, 0), 0) << "the oldest waiting one went";
    EXPECT_EQ(std::string(head).substr(0, 12), "HTTP/1.1 503");
    runDoor.open();
    EXPECT_TRUE(answerCame(newcomer));
    EXPECT_TRUE(answerCame(running, 2));
    EXPECT_TRUE(answerCame(waiting[1], 2));
    EXPECT_TRUE(answerCame(waiting[2]));
    std::lock_guard lock(runMutex);
    const auto at = [this](const std::string &path) {
        return std::find(runs.begin(), runs.end(), path) - runs.begin();
    };
    EXPECT_LT(at("/new"), at("/c1")) << ::testing::PrintToString(runs);
    EXPECT_LT(at("/new"), at("/a2")) << ::testing::PrintToString(runs);
    EXPECT_EQ(at("/b1"), long(runs.size())) << "its requests were not run";
}

} // namespace
} // namespace zavo::server::testing
