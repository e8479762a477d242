#include "../integration/local_server_process.h"
#include "sanitizer_build.h"
#include "server_fixture.h"
#include "wait_for.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

namespace zavo::server::testing {
namespace {

using zavo::testing::LocalServerProcess;

class ServerProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (LocalServerProcess::executable().isEmpty())
            GTEST_SKIP() << "ZAVO_LOCAL_SERVER is not set";
        database = (std::filesystem::temp_directory_path()
                    / ("zavo-restart-" + std::to_string(::getpid()) + ".sqlite"))
                       .string();
        removeDatabase();
    }
    void TearDown() override { removeDatabase(); }
    void removeDatabase()
    {
        for (const char *suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(database + suffix);
    }

    struct Reply
    {
        int status = 0;
        json body;
    };
    static Reply send(int port,
                      const std::string &method,
                      const std::string &path,
                      const json &body,
                      const std::string &token)
    {
        httplib::Client client("127.0.0.1", port);
        // A page of every line of the demo's past takes a while on a loaded machine.
        client.set_read_timeout(60, 0);
        HeaderMap headers = applicationHeaders();
        if (!token.empty())
            headers.emplace("ZAVO-Token-Value", token);
        httplib::Headers h;
        for (const auto &[k, v] : headers)
            h.emplace(k, v);
        const std::string text = body.is_null() ? std::string() : body.dump();
        auto result = method == "GET"    ? client.Get(path.c_str(), h)
                      : method == "POST" ? client.Post(path.c_str(), h, text, "application/json")
                                         : client.Put(path.c_str(), h, text, "application/json");
        if (!result)
            return {};
        return {result->status, json::parse(result->body, nullptr, false)};
    }
    static std::string signIn(int port)
    {
        const Reply reply = send(port,
                                 "POST",
                                 "/Login",
                                 {{"login", "admin"},
                                  {"encryptedPassword", demoDigest("admin")},
                                  {"application", "ZAVO_ERP"}},
                                 "");
        return reply.status == 200 ? reply.body["response"]["token"].get<std::string>()
                                   : std::string();
    }

    std::string database;
};

TEST_F(ServerProcessTest, StartsInUnderASecondAndStopsCleanlyOnSignals)
{
    // A start on a busy machine may be slow once: the fastest of three counts. When other
    // work holds every core, the clock measures the queue; the server's own processor time
    // then stands for its start.
    qint64 fastest = std::numeric_limits<qint64>::max();
    qint64 fastestCpu = std::numeric_limits<qint64>::max();
    // Replaying the demo seed costs about 0.75 s of processor; later starts copy its snapshot.
    const qint64 limitMs = 1000 * zavo::test::kSlowdown;
    for (int attempt = 0; attempt < 3 && fastest >= limitMs; ++attempt) {
        LocalServerProcess trial;
        ASSERT_TRUE(trial.start({"--db", ":memory:", "--seed", "demo"}))
            << trial.standardError().toStdString();
        fastest = std::min(fastest, trial.startupMs());
        if (trial.startupCpuMs() >= 0)
            fastestCpu = std::min(fastestCpu, trial.startupCpuMs());
        EXPECT_EQ(trial.stop(SIGTERM), 0);
    }
    double load[1] = {0};
    // Against the cores this run may use (a run pinned to two of the machine's
    // cores is busy once its load passes two), as Qt counts them.
    const bool busy = ::getloadavg(load, 1) == 1 && load[0] > QThread::idealThreadCount();
    std::printf("[ startup  ] first line after %lld ms (%lld ms of processor, load %.1f)\n",
                static_cast<long long>(fastest),
                static_cast<long long>(fastestCpu),
                load[0]);
    EXPECT_LT(busy ? std::min(fastest, fastestCpu) : fastest, limitMs);

    LocalServerProcess server;
    ASSERT_TRUE(server.start({"--db", ":memory:", "--seed", "demo"}))
        << server.standardError().toStdString();
    EXPECT_TRUE(server.firstLine().startsWith("listening on http://127.0.0.1:"))
        << server.firstLine().toStdString();
    EXPECT_FALSE(signIn(server.port()).empty());
    EXPECT_EQ(server.stop(SIGINT), 0);

    LocalServerProcess second;
    ASSERT_TRUE(second.start({"--db", ":memory:", "--seed", "empty"}));
    EXPECT_TRUE(signIn(second.port()).empty()); // no demo users
    EXPECT_EQ(second.stop(SIGTERM), 0);
}

// The server's resident memory, in MiB.
double residentMiB(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// A large answer leaves its memory free, not held: clients that come and go
// are each served by whichever thread is free, and each thread's heap kept
// the largest answer it had built, so a few dozen pages held hundreds of MiB.
TEST_F(ServerProcessTest, LargeAnswersLeaveTheResidentSetNearItsRest)
{
    ZAVO_SKIP_IN_SANITIZER_BUILD("the server's resident set after large answers");
    LocalServerProcess server;
    ASSERT_TRUE(server.start({"--db", ":memory:", "--seed", "demo", "--test-admin"}))
        << server.standardError().toStdString();
    const std::string token = signIn(server.port());
    ASSERT_FALSE(token.empty());
    const json everyLine{{"_Page", 1}, {"_Take", 50}};
    // Each request on a connection of its own.
    const auto askPage = [&] {
        return send(server.port(), "POST", "/Sale/Detail/Search", everyLine, token).body;
    };
    const auto asked = std::chrono::steady_clock::now();
    const json first = askPage();
    std::printf("[ memory   ] first page of %zu bytes in %lld ms\n", first.dump().size(),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - asked).count()));
    ASSERT_GT(first.dump().size(), 1u << 20) << "the page is no large answer";
    const double rest = residentMiB(server.processId());
    for (int i = 0; i < 24; ++i)
        ASSERT_TRUE(askPage()["error"].is_null());
    const double after = residentMiB(server.processId());
    std::printf("[ memory   ] %.1f MiB at rest, %.1f MiB after 24 large answers\n", rest, after);
    EXPECT_LT(after, 2 * rest);
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

// The threads the process runs now, from /proc/<pid>/status.
int threadsOf(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return 0;
}

// Two hundred connections asking for pages at once make the server start a
// thread for each and read on many database connections; once the burst is
// over those go, and the memory they held comes back (it stayed, the threads
// and their heaps with it: 196 MiB grew to 1,220 MiB).
TEST_F(ServerProcessTest, ABurstOfConnectionsLeavesTheServerNearItsSizeBeforeOnceOver)
{
    ZAVO_SKIP_IN_SANITIZER_BUILD("the server's resident set after a burst");
    LocalServerProcess server;
    ASSERT_TRUE(server.start({"--db", ":memory:", "--seed", "demo"}))
        << server.standardError().toStdString();
    const std::string token = signIn(server.port());
    ASSERT_FALSE(token.empty());
    const std::vector<std::string> lists{"/Sale/Search", "/Customer/Search", "/Product/Search",
                                         "/Sale/Detail/Search"};
    const auto ask = [&](int n) {
        const json page{{"_Page", 1 + n % 5}, {"_Take", n % 4 == 3 ? 10 : 100}};
        return send(server.port(), "POST", lists[std::size_t(n) % lists.size()], page, token).status;
    };
    // Every page of the burst once, so that what the server keeps of them is kept before.
    for (int n = 0; n < 20; ++n)
        ASSERT_EQ(ask(n), 200) << n;
    const int threadsBefore = threadsOf(server.processId());
    const double before = residentMiB(server.processId());

    constexpr int kConnections = 200;
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kConnections; ++i)
        clients.emplace_back([&, i] {
            for (int k = 0; k < 3; ++k)
                answered += ask(i + k) == 200;
        });
    const auto burst = std::chrono::steady_clock::now();
    for (auto &client : clients)
        client.join();
    EXPECT_EQ(answered, 3 * kConnections);
    const auto burstMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - burst)
                             .count();
    const int threadsAtTheEnd = threadsOf(server.processId());
    const double atTheEnd = residentMiB(server.processId());

    const bool threadsWent = zavo::test::waitUntil(
        [&] { return threadsOf(server.processId()) <= threadsBefore; },
        std::chrono::milliseconds(30000));
    EXPECT_TRUE(threadsWent) << threadsOf(server.processId()) << " threads, " << threadsBefore
                             << " before";
    // The memory is handed back once a second; the page caches of the
    // database connections that stay hold a little more than before.
    double after = residentMiB(server.processId());
    EXPECT_TRUE(zavo::test::waitUntil(
        [&] {
            after = residentMiB(server.processId());
            return after < 1.5 * before + 160;
        },
        std::chrono::milliseconds(5000)))
        << "not so within 5 s";
    std::printf("[ memory   ] %d threads and %.1f MiB before, %d and %.1f MiB at the end of the "
                "burst (%lld ms), %d and %.1f MiB once it was over\n",
                threadsBefore,
                before,
                threadsAtTheEnd,
                atTheEnd,
                static_cast<long long>(burstMs),
                threadsOf(server.processId()),
                after);
    EXPECT_LT(after, 1.5 * before + 160);
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

TEST_F(ServerProcessTest, ServesHttpsWithTheGivenCertificate)
{
    const auto folder = std::filesystem::temp_directory_path()
                        / ("zavo-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string cert = (folder / "cert.pem").string();
    const std::string key = (folder / "key.pem").string();
    QProcess openssl;
    openssl.start("openssl",
                  {"req",
                   "-x509",
                   "-newkey",
                   "rsa:2048",
                   "-nodes",
                   "-days",
                   "1",
                   "-subj",
                   "/CN=127.0.0.1",
                   "-keyout",
                   QString::fromStdString(key),
                   "-out",
                   QString::fromStdString(cert)});
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0)
        GTEST_SKIP() << "openssl cannot make a test certificate";

    LocalServerProcess server;
    ASSERT_TRUE(server.start({"--db",
                              ":memory:",
                              "--seed",
                              "empty",
                              "--tls",
                              QString::fromStdString(cert),
                              QString::fromStdString(key)}))
        << server.standardError().toStdString();
    EXPECT_TRUE(server.firstLine().startsWith("listening on https://127.0.0.1:"));
    httplib::SSLClient client("127.0.0.1", server.port());
    client.enable_server_certificate_verification(false);
    auto result = client.Get("/_Info/Health");
    ASSERT_TRUE(result);
    EXPECT_EQ(json::parse(result->body)["response"], true);
    EXPECT_EQ(server.stop(), 0);

    LocalServerProcess broken;
    EXPECT_FALSE(broken.start({"--tls", QString::fromStdString(key), QString::fromStdString(cert)}));
    std::filesystem::remove_all(folder);
}

// What makes a run of this program the test process the next test kills.
constexpr const char *kHoldServerVariable = "ZAVO_TEST_HOLD_A_SERVER";

// Whether the process runs (a zombie whose parent never reaps it does not).
bool processRuns(qint64 pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Run only by the test below, as its own test process: starts a server,
// tells its process id and waits to be killed.
TEST(KilledTestProcess, HoldsAServerUntilItIsKilled)
{
    if (qEnvironmentVariableIsEmpty(kHoldServerVariable))
        GTEST_SKIP() << "the process a test kills, run by ServerProcessTest";
    LocalServerProcess server;
    ASSERT_TRUE(server.start({"--db", ":memory:", "--seed", "empty"}));
    std::printf("server pid %lld\n", static_cast<long long>(server.processId()));
    std::fflush(stdout);
    QThread::sleep(120);
}

// A test killed midway (SIGKILL: nothing of it runs any more) takes its server along.
TEST_F(ServerProcessTest, AServerEndsWithTheTestProcessThatStartedItWhenThatIsKilled)
{
    QProcess test;
    test.setProgram(QCoreApplication::applicationFilePath());
    test.setArguments({"--gtest_filter=KilledTestProcess.HoldsAServerUntilItIsKilled"});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kHoldServerVariable, "1");
    test.setProcessEnvironment(environment);
    test.start();
    ASSERT_TRUE(test.waitForStarted(10000));
    qint64 serverPid = 0;
    QElapsedTimer waited;
    waited.start();
    while (serverPid == 0 && waited.elapsed() < 30000 * zavo::test::kSlowdown
           && test.state() == QProcess::Running) {
        if (!test.canReadLine() && !test.waitForReadyRead(100))
            continue;
        const QByteArray line = test.readLine().trimmed();
        if (line.startsWith("server pid "))
            serverPid = line.mid(11).toLongLong();
    }
    ASSERT_GT(serverPid, 0) << test.readAllStandardError().toStdString();
    ASSERT_TRUE(processRuns(serverPid));

    ::kill(static_cast<pid_t>(test.processId()), SIGKILL);
    ASSERT_TRUE(test.waitForFinished(10000));
    const bool ended = zavo::test::waitUntil([&] { return !processRuns(serverPid); },
                                             std::chrono::milliseconds(10000)
                                                 * zavo::test::kSlowdown);
    if (!ended)
        ::kill(static_cast<pid_t>(serverPid), SIGKILL); // the server this test left
    EXPECT_TRUE(ended) << "the server of the killed test still runs";
}

TEST_F(ServerProcessTest, BadArgumentsAreRefusedWithUsage)
{
    for (const QStringList &arguments : {QStringList{"--seed", "lots"},
                                         QStringList{"--token-ttl", "-1"},
                                         QStringList{"--tls", "only-one"},
                                         QStringList{"--now", "yesterday"},
                                         QStringList{"--demo-day", "2027-02-30"},
                                         QStringList{"--demo-day", "2027-05-10T10:00"},
                                         QStringList{"--what"}}) {
        QProcess process;
        process.start(LocalServerProcess::executable(), arguments);
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(process.readAllStandardError().contains("usage"));
    }
}

TEST_F(ServerProcessTest, ARestartOnTheSameDatabaseKeepsEveryWrite)
{
    const QStringList arguments{"--db", QString::fromStdString(database), "--seed", "demo"};
    std::string token;
    long long languageId = 0;
    {
        LocalServerProcess server;
        ASSERT_TRUE(server.start(arguments)) << server.standardError().toStdString();
        const int port = server.port();
        token = signIn(port);
        ASSERT_FALSE(token.empty());
        ASSERT_EQ(send(port,
                       "PUT",
                       "/Configuration/Update/Bulk",
                       {{"sale.history_delay_days", "12"}, {"new.key", "v"}},
                       token)
                      .status,
                  200);
        const Reply language
            = send(port, "POST", "/Configuration/Language/New", {{"name", "Italiano"}}, token);
        ASSERT_EQ(language.status, 200);
        languageId = language.body["response"]["id"];
        ASSERT_EQ(send(port, "PUT", "/Configuration/Crm/Update", {{"canChangePrice", true}}, token)
                      .status,
                  200);
        EXPECT_EQ(server.stop(SIGTERM), 0);
    }
    LocalServerProcess restarted;
    ASSERT_TRUE(restarted.start(arguments)) << restarted.standardError().toStdString();
    const int port = restarted.port();
    // The session itself survives the restart.
    const Reply setting
        = send(port, "GET", "/Configuration/GetByKey?key=sale.history_delay_days", nullptr, token);
    ASSERT_EQ(setting.status, 200) << setting.body.dump();
    EXPECT_EQ(setting.body["response"]["value"], "12");
    EXPECT_EQ(send(port, "GET", "/Configuration/GetByKey?key=new.key", nullptr, token)
                  .body["response"]["value"],
              "v");
    const Reply languages = send(port, "GET", "/Configuration/Language/GetAll", nullptr, token);
    EXPECT_EQ(languages.body["response"]["totalListCount"], 4); // demo data was not loaded twice
    EXPECT_EQ(languages.body["response"]["dataList"][3]["id"], languageId);
    EXPECT_EQ(send(port, "GET", "/Configuration/Crm/Get", nullptr, token)
                  .body["response"]["canChangePrice"],
              true);
    // Ids go on after the stored ones.
    EXPECT_EQ(send(port, "POST", "/Configuration/Language/New", {{"name", "Nederlands"}}, token)
                  .body["response"]["id"],
              languageId + 1);
    EXPECT_EQ(restarted.stop(), 0);
}

} // namespace
} // namespace zavo::server::testing
