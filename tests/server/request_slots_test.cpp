// The server answers a bounded number of requests at once. A writer that
// waits for the writers' turn does no work meanwhile: it lends its slot, so
// that reads go on while writes queue behind a long one.
#include "database.h"
#include "local_server.h"
#include "server_fixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace zavo::server::testing {
namespace {

Domain waitingDomain(std::atomic<bool> &writerEntered)
{
    Domain domain;
    Route write;
    write.verb = Verb::Get;
    write.path = "/_Test/Slots/Write";
    write.access = Access::Admin;
    write.handler = [&writerEntered](RequestContext &context) -> json {
        writerEntered = true;
        context.state.database.transaction([] {});
        return "written";
    };
    Route read = write;
    read.path = "/_Test/Slots/Read";
    read.handler = [](RequestContext &) -> json { return "read"; };
    domain.routes = {write, read};
    return domain;
}

TEST(RequestSlots, AWriterWaitingForItsTurnLendsItsSlotToAReader)
{
    std::atomic<bool> writerEntered{false};
    ServerOptions options = memoryOptions("");
    options.concurrentRequests = 1; // one slot: held by the waiting writer
    LocalServer server(options, {waitingDomain(writerEntered)});
    const int port = server.start();
    Database &database = server.engine().state().database;
    const long long writesBefore = database.writerTally().transactions;

    // The writers' turn held from outside any request, until the read is answered.
    std::promise<void> held, readAnswered;
    std::thread holder([&] {
        database.transaction([&] {
            held.set_value();
            readAnswered.get_future().wait_for(std::chrono::seconds(30));
        });
    });
    held.get_future().wait();
    std::future<int> write = std::async(std::launch::async, [port] {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(60, 0);
        const auto result = client.Get("/_Test/Slots/Write");
        return result ? result->status : -1;
    });
    while (!writerEntered)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    httplib::Client reader("127.0.0.1", port);
    reader.set_read_timeout(10, 0);
    const auto read = reader.Get("/_Test/Slots/Read");
    const bool writeStillWaiting = write.wait_for(std::chrono::seconds(0))
                                   == std::future_status::timeout;
    readAnswered.set_value();
    holder.join();
    ASSERT_TRUE(read) << "the read found no slot while the writer waited";
    EXPECT_EQ(read->status, 200);
    EXPECT_TRUE(writeStillWaiting);
    EXPECT_EQ(write.get(), 200) << "the writer had its turn and its slot back";
    // The holder's turn and the request's.
    EXPECT_EQ(database.writerTally().transactions - writesBefore, 2);
    server.stop();
}

// Writes that queue behind a long one are run by the thread that holds the
// writers' turn, each in a transaction of its own: one that fails is rolled
// back alone and its own thread sees its failure.
TEST(RequestSlots, QueuedWritesCommitEachOnItsOwnAndFailAlone)
{
    Database database(":memory:");
    database.execute("CREATE TABLE fruit (n INTEGER)");
    const long long commitsBefore = database.writerTally().commits;
    std::promise<void> held, release;
    std::shared_future<void> released = release.get_future().share();
    std::thread holder([&] {
        database.transaction([&] {
            held.set_value();
            released.wait();
        });
    });
    held.get_future().wait();
    constexpr int kWriters = 6;
    std::vector<std::string> failures(kWriters);
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i)
        writers.emplace_back([&, i] {
            try {
                database.transaction([&] {
                    database.execute("INSERT INTO fruit (n) VALUES (?)", {(long long) i});
                    if (i == 2)
                        throw std::runtime_error("refused");
                });
            } catch (const std::exception &error) {
                failures[std::size_t(i)] = error.what();
            }
        });
    // Let them queue; whether all did or not, the outcome is the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    release.set_value();
    holder.join();
    for (auto &writer : writers)
        writer.join();
    std::vector<long long> stored;
    database.query("SELECT n FROM fruit ORDER BY n", {}, [&](const Row &row) {
        stored.push_back(row.integer(0));
    });
    EXPECT_EQ(stored, (std::vector<long long>{0, 1, 3, 4, 5}));
    for (int i = 0; i < kWriters; ++i)
        EXPECT_EQ(failures[std::size_t(i)], i == 2 ? "refused" : "") << "writer " << i;
    EXPECT_EQ(database.writerTally().commits - commitsBefore, kWriters) << "the holder's and five";
}

} // namespace
} // namespace zavo::server::testing
