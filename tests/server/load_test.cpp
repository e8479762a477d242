/*
 * Runs several client threads against one HTTP server whose database is a file, and checks that
 * every request is answered with 200 and that each fruit the server confirmed can be listed
 * afterwards. Each thread keeps its own connection and cycles through a create, a search, a read
 * by id and a configuration read, so writes overlap with reads. The threads share an atomic
 * failure counter and a vector of code lists with one slot per thread. The final comparison is
 * valid only after every thread has been joined.
 */
#include "fruit_domain.h"
#include "http_fixture.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

namespace zavo::server::testing {
namespace {

std::string temporaryDatabase(const std::string &name)
{
    // The process id in the name keeps two test processes running at the same time from opening
    // one file.
    const auto path = std::filesystem::temp_directory_path()
                      / (name + "-" + std::to_string(::getpid()) + ".sqlite");
    // SQLite keeps its write-ahead log and shared memory beside the database, so all three go: a
    // stale log must not meet a new database. Removing a file that does not exist is no error.
    for (const char *suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path.string() + suffix);
    return path.string();
}

ServerOptions loadOptions()
{
    ServerOptions options = memoryOptions();
    options.db = temporaryDatabase("zavo-load");
    return options;
}

class LoadTest : public HttpServerTest
{
protected:
    LoadTest()
        : HttpServerTest(loadOptions(), {fruitDomain()})
    {}
};

// 8 clients on their own keep-alive connections, 2,000 mixed requests each.
TEST_F(LoadTest, ConcurrentClientsLoseNoRequestAndNoWrite)
{
    constexpr int kClients = 8;
    constexpr int kRequests = 2000;
    std::atomic<int> failures{0};
    // Sized before any thread starts, so the outer vector never reallocates and each thread
    // appends to its own slot without a lock.
    std::vector<std::vector<std::string>> created(kClients);
    std::vector<std::thread> threads;

    const auto start = std::chrono::steady_clock::now();
    for (int clientIndex = 0; clientIndex < kClients; ++clientIndex) {
        // The index is captured by value because the loop changes it while the thread runs. The
        // rest is captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, clientIndex] {
            auto c = client(10);
            c->set_keep_alive(true);
            long long lastId = 0;
            for (int i = 0; i < kRequests; ++i) {
                HttpAnswer answer;
                // Each kind gets a quarter of the requests, 500 per client. The create comes first
                // in the cycle, so request 2 already reads the id that request 0 stored.
                switch (i % 4) {
                case 0: {
                    const std::string code = "C" + std::to_string(clientIndex) + "-"
                                             + std::to_string(i);
                    answer
                        = call("POST",
                               "/Fruit/New",
                               json{{"code", code}, {"name", "load " + code}, {"stock", i}}.dump(),
                               true,
                               c.get());
                    const json envelope = answer.envelope();
                    // A code counts as created only once the server has answered 200 and echoed
                    // it; the later comparison is therefore with confirmed writes.
                    if (answer.status == 200 && envelope["response"]["code"] == code) {
                        created[clientIndex].push_back(code);
                        lastId = envelope["response"]["id"];
                    }
                    break;
                }
                case 1:
                    answer = call("POST",
                                  "/Fruit/Search",
                                  json{{"_Page", i % 7 + 1},
                                       {"_Take", 10},
                                       {"_SortBy", {{"id", "DESC"}}}}
                                      .dump(),
                                  true,
                                  c.get());
                    break;
                case 2:
                    answer = call("GET",
                                  "/Fruit/GetById?id=" + std::to_string(lastId),
                                  {},
                                  true,
                                  c.get());
                    break;
                default:
                    answer = call("GET", "/Configuration/Get/Sale", {}, true, c.get());
                    break;
                }
                if (answer.status != 200)
                    ++failures;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perSecond = kClients * kRequests / seconds;
    std::printf("[ load     ] %d requests in %.2f s: %.0f requests per second\n",
                kClients * kRequests,
                seconds,
                perSecond);
    RecordProperty("requests_per_second", static_cast<int>(perSecond));

    EXPECT_EQ(failures.load(), 0);
    std::set<std::string> expected;
    for (const auto &codes : created) {
        EXPECT_EQ(codes.size(), static_cast<std::size_t>(kRequests / 4));
        expected.insert(codes.begin(), codes.end());
    }
    const json all = json::parse(call("GET", "/Fruit/GetAll").body)["response"];
    std::set<std::string> stored;
    for (const auto &fruit : all["dataList"])
        stored.insert(fruit["code"].get<std::string>());
    // 8 * 2000 / 4 gives 4000 rows. The count catches a fruit stored twice, which comparing the
    // two sets would hide.
    EXPECT_EQ(all["totalListCount"], kClients * kRequests / 4);
    EXPECT_EQ(stored, expected);
}

} // namespace
} // namespace zavo::server::testing
