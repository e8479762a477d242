// What a burst of requests took is let go once it is over: the threads
// beyond the kept ones, and the database's read connections beyond a few,
// end after a while unused; the kept ones stay.
#include "database.h"
#include "worker_threads.h"

#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <thread>

namespace zavo::server::testing {
namespace {

using namespace std::chrono_literals;

bool eventually(const std::function<bool()> &condition, std::chrono::milliseconds within = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

TEST(WorkerThreads, ThreadsBeyondTheKeptOnesEndOnceIdleAndTheKeptOnesStay)
{
    WorkerThreads workers(2, 16, 100ms);
    EXPECT_EQ(workers.threadCount(), 2u);
    constexpr int kBurst = 10;
    std::barrier together(kBurst);
    std::atomic<int> done{0};
    for (int i = 0; i < kBurst; ++i)
        workers.run([&] {
            together.arrive_and_wait(); // every job holds a thread at once
            ++done;
        });
    ASSERT_TRUE(eventually([&] { return done == kBurst; }));
    // The kept ones may not have been waiting yet when the burst came.
    const std::size_t peak = workers.threadCount();
    EXPECT_GE(peak, std::size_t(kBurst));
    ASSERT_TRUE(eventually([&] { return workers.threadCount() == 2; }))
        << workers.threadCount() << " threads left";
    EXPECT_EQ(workers.endedIdle(), peak - 2);

    // What is left still runs jobs, and a new burst takes threads again.
    std::atomic<int> later{0};
    for (int i = 0; i < 3; ++i)
        workers.run([&] { ++later; });
    ASSERT_TRUE(eventually([&] { return later == 3; }));
    workers.shutdown();
    EXPECT_EQ(workers.threadCount(), 0u);
}

TEST(WorkerThreads, ABusyThreadIsNeverEndedAndTheKeptOnesNeverAre)
{
    WorkerThreads workers(3, 8, 20ms);
    std::atomic<bool> release{false};
    std::atomic<bool> ran{false};
    workers.run([&] {
        while (!release)
            std::this_thread::sleep_for(5ms);
        ran = true;
    });
    std::this_thread::sleep_for(200ms); // ten idle limits
    EXPECT_GE(workers.threadCount(), 3u);
    release = true;
    ASSERT_TRUE(eventually([&] { return ran.load(); })) << "the busy thread ran to its end";
    ASSERT_TRUE(eventually([&] { return workers.threadCount() == 3; }));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(workers.threadCount(), 3u);
}

TEST(DatabaseConnections, ReadConnectionsIdleLongEnoughCloseBeyondTheKeptOnes)
{
    Database database(":memory:");
    database.execute("CREATE TABLE rows (id INTEGER PRIMARY KEY)");
    // Eight readers at once each take a connection of their own.
    constexpr int kReaders = 8;
    std::barrier together(kReaders);
    std::vector<std::thread> readers;
    for (int i = 0; i < kReaders; ++i)
        readers.emplace_back([&] {
            database.snapshot([&] {
                together.arrive_and_wait();
                database.query("SELECT COUNT(*) FROM rows", {}, [](const Row &) {});
            });
        });
    for (auto &reader : readers)
        reader.join();
    const std::size_t opened = database.readConnectionCount();
    ASSERT_GE(opened, std::size_t(kReaders));

    EXPECT_EQ(database.closeIdleConnections(1h, 2), 0u) << "none has been idle an hour";
    EXPECT_EQ(database.readConnectionCount(), opened);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(database.closeIdleConnections(10ms, 2), opened - 2);
    EXPECT_EQ(database.readConnectionCount(), 2u);
    EXPECT_EQ(database.closeIdleConnections(0ms, 2), 0u) << "the kept ones stay";

    // The kept connections serve on, and a reader finds one again.
    long long rows = -1;
    database.query("SELECT COUNT(*) FROM rows", {}, [&](const Row &row) { rows = row.integer(0); });
    EXPECT_EQ(rows, 0);
}

} // namespace
} // namespace zavo::server::testing
