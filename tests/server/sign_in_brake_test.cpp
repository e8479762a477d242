// Wrong passwords lock the device they come from out of a login (a device
// that signed in before, named by the cookie it was given; else the devices
// without one of that address, together), and a client address out of every
// login, for a while, and slow the login down everywhere; the tests move the
// server's clock instead of waiting.

#include "http_fixture.h"
#include "raw_client.h"
#include "server_fixture.h"
#include "time_zone_guard.h"
#include "wait_for.h"

#include <QDateTime>

#include <poll.h>

#include <algorithm>
#include <map>
#include <regex>
#include <thread>

namespace zavo::server::testing {
namespace {

class SignInBrakeTest : public EngineTest
{
protected:
    explicit SignInBrakeTest(ServerOptions options = memoryOptions())
        : EngineTest({}, std::move(options))
    {}

    Answer attempt(const std::string &login,
                   const std::string &password,
                   const std::string &address = {},
                   const std::string &cookie = {})
    {
        HttpRequest request;
        request.method = "POST";
        request.path = "/Login";
        request.headers = applicationHeaders();
        request.peerAddress = address;
        json body{{"login", login},
                  {"encryptedPassword", demoDigest(password)},
                  {"application", "ZAVO_ERP"}};
        if (!cookie.empty())
            body["deviceCookie"] = cookie;
        request.body = body.dump();
        return sendRaw(request);
    }

    static std::string cookieOf(const Answer &answer)
    {
        return answer.status == 200 ? answer.response()["deviceCookie"].get<std::string>()
                                    : std::string();
    }

    long long stepBetweenChecks(const std::string &login)
    {
        return engine.state().signInBrake.turnStep(login).count();
    }

    void moveClock(long long seconds)
    {
        Clock &clock = engine.state().clock;
        clock.setOffsetSeconds(clock.offsetSeconds() + seconds);
    }

    // The wait a lock answer announces, in seconds; -1 when it names none.
    static long long announcedWait(const Answer &answer)
    {
        static const std::regex wait(
            R"(from this device: signing in is locked until (\d\d):(\d\d):(\d\d)\. Try again in (\d+) seconds\.)");
        const std::string message
            = answer.body["error"]["errorCause"]["errorMessage"].get<std::string>();
        std::smatch found;
        return std::regex_search(message, found, wait) ? std::stoll(found[4].str()) : -1;
    }
};

TEST_F(SignInBrakeTest, TwoHundredWrongPasswordsLockOnlyTheirAddressOutOfTheLogin)
{
    const std::string attacker = "10.0.0.66";
    int failed = 0;
    int locked = 0;
    Answer last;
    for (int i = 0; i < 200; ++i) {
        last = attempt("admin", "guess" + std::to_string(i), attacker);
        failed += last.cause() == "LOGIN_FAILED";
        locked += last.cause() == "LOGIN_LOCKED";
    }
    EXPECT_EQ(failed, 4) << "the fifth wrong password locks the address out";
    EXPECT_EQ(locked, 196);
    EXPECT_EQ(last.status, 401);
    const long long wait = announcedWait(last);
    EXPECT_GE(wait, 55) << last.body.dump();
    EXPECT_LE(wait, 60) << last.body.dump();

    EXPECT_EQ(attempt("admin", "admin", attacker).cause(), "LOGIN_LOCKED")
        << "the right password waits too, from that address";
    EXPECT_EQ(attempt("admin", "admin", "10.0.0.5").status, 200)
        << "the administrator signs in from his own address meanwhile";
    EXPECT_EQ(attempt("operator", "operator", attacker).status, 200) << "other logins are not locked";

    moveClock(wait - 2);
    EXPECT_EQ(attempt("admin", "admin", attacker).cause(), "LOGIN_LOCKED");
    moveClock(3);
    EXPECT_EQ(attempt("admin", "admin", attacker).status, 200) << "the lock ended by itself";
}

// The lock answer's time of day: the local time at which it ends.
std::string lockEndOf(const Answer &answer)
{
    static const std::regex until(R"(locked until (\d\d:\d\d:\d\d)\.)");
    const std::string message = answer.body["error"]["errorCause"]["errorMessage"].get<std::string>();
    std::smatch found;
    return std::regex_search(message, found, until) ? found[1].str() : std::string();
}

// The time of day of an instant in India, five and a half hours past UTC
// all year: a lock told in UTC, or in another zone, reads otherwise.
std::string indianTimeOfDay(long long seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
        .addSecs(5 * 3600 + 1800)
        .toString(QStringLiteral("HH:mm:ss"))
        .toStdString();
}

// A local process guesses with everything the real client says of itself
// (its device identifier is a user name and a world-readable machine id):
// the devices without standing of the loopback address are locked out,
// the client that signed in before, named by the cookie it was given, is
// not, and a guesser that makes up cookies gains nothing.
TEST_F(SignInBrakeTest, ADeviceThatSignedInBeforeKeepsItsStandingWhateverGuessersSayOfThemselves)
{
    const zavo::test::TimeZoneGuard india{"Asia/Kolkata"};
    const std::string loopback = "127.0.0.1";
    const Answer first = attempt("admin", "admin", loopback);
    const std::string cookie = cookieOf(first);
    ASSERT_EQ(cookie.size(), 64u) << first.body.dump();
    const std::string operatorCookie = cookieOf(attempt("operator", "operator", loopback));

    std::map<std::string, int> causes;
    Answer last;
    for (int i = 0; i < 40; ++i) {
        // No cookie, one made up, or another login's.
        const std::string claimed = i % 3 == 0   ? std::string()
                                    : i % 3 == 1 ? sha256Hex("made up " + std::to_string(i))
                                                 : operatorCookie;
        last = attempt("admin", "guess" + std::to_string(i), loopback, claimed);
        ++causes[last.cause()];
    }
    EXPECT_EQ(causes["LOGIN_FAILED"], 4) << "five guesses lock the devices without standing";
    EXPECT_EQ(causes["LOGIN_LOCKED"], 36);
    EXPECT_EQ(attempt("admin", "admin", loopback).cause(), "LOGIN_LOCKED")
        << "a new device waits for the lock too";

    const Answer known = attempt("admin", "admin", loopback, cookie);
    EXPECT_EQ(known.status, 200) << "the device that signed in before is not locked out";
    EXPECT_EQ(cookieOf(known), cookie) << "it keeps its cookie";
    EXPECT_EQ(attempt("admin", "admin", "10.8.0.1", cookie).status, 200)
        << "wherever it connects from";

    // The lock says it holds for this device, until a local time of day.
    const long long wait = announcedWait(last);
    ASSERT_GT(wait, 0) << last.body.dump();
    const long long ends = engine.state().clock.nowSeconds() + wait;
    const std::string said = lockEndOf(last);
    EXPECT_TRUE(said == indianTimeOfDay(ends) || said == indianTimeOfDay(ends - 1)
                || said == indianTimeOfDay(ends + 1))
        << said << " for " << indianTimeOfDay(ends);

    // The device's own wrong passwords lock it, and only it.
    for (int i = 0; i < 5; ++i)
        last = attempt("operator", "nope", loopback, operatorCookie);
    EXPECT_EQ(last.cause(), "LOGIN_LOCKED");
    EXPECT_EQ(attempt("operator", "operator", loopback, operatorCookie).cause(), "LOGIN_LOCKED");
    EXPECT_EQ(attempt("operator", "operator", loopback).status, 200)
        << "the devices without standing are another source";
}

// The server keeps each cookie's digest alone, and the latest devices of a login.
TEST_F(SignInBrakeTest, TheServerKeepsNoCookieItGaveAndForgetsALoginsOldestDevices)
{
    const std::string oldest = cookieOf(attempt("claire", "claire", "10.7.0.1"));
    ASSERT_EQ(oldest.size(), 64u);
    std::string latest;
    for (int device = 0; device < 16; ++device) {
        moveClock(1);
        latest = cookieOf(attempt("claire", "claire", "10.7.0.1"));
    }
    std::string stored;
    engine.state().database.query("SELECT group_concat(digest, ' ') FROM device_cookies",
                                  {},
                                  [&](const Row &row) { stored = row.text(0); });
    EXPECT_EQ(stored.find(oldest), std::string::npos);
    EXPECT_EQ(stored.find(latest), std::string::npos);
    EXPECT_NE(stored.find(sha256Hex(latest)), std::string::npos);

    // The oldest device lost its standing: it is a stranger again, given a new cookie.
    EXPECT_NE(cookieOf(attempt("claire", "claire", "10.7.0.1", oldest)), oldest);
    EXPECT_EQ(cookieOf(attempt("claire", "claire", "10.7.0.1", latest)), latest);
}

// An attacker who takes a new address every four guesses is never locked
// out, but the login he guesses answers ever more slowly, from every
// address; the real user, slowed as much, still signs in each time.
TEST_F(SignInBrakeTest, AnAttackerChangingAddressesSlowsTheLoginButTheRightPasswordGetsIn)
{
    std::vector<long long> waits;
    for (int round = 0; round < 10; ++round) {
        const std::string address = "10.9.0." + std::to_string(round);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(attempt("admin", "guess", address).cause(), "LOGIN_FAILED") << address;
        waits.push_back(stepBetweenChecks("admin"));
        EXPECT_EQ(attempt("admin", "admin", "10.0.0.5").status, 200) << "round " << round;
    }
    EXPECT_EQ(stepBetweenChecks("operator"), 0) << "another login is not slowed";
    EXPECT_EQ(waits.front(), 0) << "four wrong passwords are a user's typing, not an attack";
    EXPECT_GE(waits[1], 250);
    EXPECT_TRUE(std::is_sorted(waits.begin(), waits.end()));
    EXPECT_EQ(waits.back(), 4000) << "the wait grows up to its longest, no further";

    moveClock(61);
    EXPECT_EQ(stepBetweenChecks("admin"), 0) << "a minute without guesses lets the slowing go";
}

TEST_F(SignInBrakeTest, EachLockThatFollowsAnotherLastsTwiceAsLong)
{
    long long expected = 60;
    for (int lock = 0; lock < 3; ++lock) {
        Answer answer;
        for (int i = 0; i < 5; ++i)
            answer = attempt("claire", "nope");
        ASSERT_EQ(answer.cause(), "LOGIN_LOCKED") << "lock " << lock;
        EXPECT_GT(announcedWait(answer), expected - 5) << answer.body.dump();
        EXPECT_LE(announcedWait(answer), expected) << answer.body.dump();
        moveClock(expected + 1);
        expected *= 2;
    }
    // A right password forgets the past locks: the next one is short again.
    ASSERT_EQ(attempt("claire", "claire").status, 200);
    Answer answer;
    for (int i = 0; i < 5; ++i)
        answer = attempt("claire", "nope");
    EXPECT_LE(announcedWait(answer), 60) << answer.body.dump();
}

TEST_F(SignInBrakeTest, OneAddressTryingManyLoginsIsLockedUnlessItIsTheLoopback)
{
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(attempt("user" + std::to_string(i), "nope", "10.0.0.7").cause(), "LOGIN_FAILED");
    EXPECT_EQ(attempt("user19", "nope", "10.0.0.7").cause(), "LOGIN_LOCKED");
    EXPECT_EQ(attempt("marc", "marc", "10.0.0.7").cause(), "LOGIN_LOCKED");
    EXPECT_EQ(attempt("marc", "marc", "10.0.0.8").status, 200) << "another address signs in";
    moveClock(61);
    EXPECT_EQ(attempt("marc", "marc", "10.0.0.7").status, 200);

    // Every local user shares the loopback address: guesses over many
    // logins from it lock none of the others.
    for (const std::string loopback : {"127.0.0.1", "::1"}) {
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(attempt("user" + std::to_string(i), "nope", loopback).cause(), "LOGIN_FAILED")
                << loopback;
        EXPECT_EQ(attempt("marc", "marc", loopback).status, 200) << loopback;
    }
}

ServerOptions strictBrake()
{
    ServerOptions options = memoryOptions();
    options.signInBrake.loginFailures = 2;
    options.signInBrake.lockSeconds = 10;
    return options;
}

class StrictSignInBrakeTest : public SignInBrakeTest
{
protected:
    StrictSignInBrakeTest()
        : SignInBrakeTest(strictBrake())
    {}
};

TEST_F(StrictSignInBrakeTest, TheServersSettingsChooseHowManyFailuresAndHowLong)
{
    EXPECT_EQ(attempt("admin", "nope").cause(), "LOGIN_FAILED");
    const Answer locked = attempt("admin", "nope");
    EXPECT_EQ(locked.cause(), "LOGIN_LOCKED");
    EXPECT_LE(announcedWait(locked), 10);
    moveClock(11);
    EXPECT_EQ(attempt("admin", "admin").status, 200);
}

// Over the network the server tells clients apart by the address they
// connect from: each client here binds its own loopback address.
ServerOptions quickWaits()
{
    ServerOptions options = memoryOptions();
    options.signInBrake.firstWaitMs = 100;
    options.signInBrake.longestWaitMs = 200;
    return options;
}

class SignInBrakeOverHttpTest : public HttpServerTest
{
protected:
    SignInBrakeOverHttpTest()
        : HttpServerTest(quickWaits())
    {}

    HttpAnswer signInFrom(const std::string &address,
                          const std::string &login,
                          const std::string &password)
    {
        auto bound = client(10);
        bound->set_interface(address);
        const json body{{"login", login},
                        {"encryptedPassword", demoDigest(password)},
                        {"application", "ZAVO_ERP"}};
        return call("POST", "/Login", body.dump(), false, bound.get());
    }
};

TEST_F(SignInBrakeOverHttpTest, TheRealUserSignsInFromHisAddressWhileAnAttackerGuesses)
{
    std::vector<std::string> attackerCauses;
    std::thread attacker([&] {
        for (int address = 2; address < 7; ++address)
            for (int i = 0; i < 4; ++i)
                attackerCauses.push_back(
                    signInFrom("127.0.0." + std::to_string(address), "admin", "guess").cause());
    });
    std::vector<int> realStatuses;
    for (int i = 0; i < 3; ++i) {
        realStatuses.push_back(signInFrom("127.0.0.99", "admin", "admin").status);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    attacker.join();
    EXPECT_EQ(realStatuses, std::vector<int>(3, 200));
    EXPECT_EQ(attackerCauses, std::vector<std::string>(20, "LOGIN_FAILED"))
        << "four guesses from each address lock none";

    // The guesses brake the login from every address: its passwords are
    // checked a step apart, however many come at once, and the right one
    // gets in each time.
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> together;
    std::vector<int> statuses(3, 0);
    for (int &status : statuses)
        together.emplace_back([&] { status = signInFrom("127.0.0.99", "admin", "admin").status; });
    for (auto &thread : together)
        thread.join();
    EXPECT_EQ(statuses, std::vector<int>(3, 200));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2 * 200));

    // The fifth guess from one address locks that address, and only it.
    EXPECT_EQ(signInFrom("127.0.0.2", "admin", "guess").cause(), "LOGIN_LOCKED");
    EXPECT_EQ(signInFrom("127.0.0.2", "admin", "admin").cause(), "LOGIN_LOCKED");
    EXPECT_EQ(signInFrom("127.0.0.99", "admin", "admin").status, 200);
}

// A small address share, and a braked login's step long enough for a
// sign-in to wait its turn while the address fills up.
ServerOptions crowdedAddress()
{
    ServerOptions options = memoryOptions();
    options.maxConnectionsPerAddress = 16;
    options.signInBrake.loginFailures = 2;
    options.signInBrake.firstWaitMs = 4000;
    options.signInBrake.longestWaitMs = 4000;
    return options;
}

class CrowdedAddressSignInTest : public HttpServerTest
{
protected:
    CrowdedAddressSignInTest()
        : HttpServerTest(crowdedAddress())
    {}

    static std::string signInRequest(const std::string &password, const std::string &cookie)
    {
        json body{{"login", "admin"},
                  {"encryptedPassword", demoDigest(password)},
                  {"application", "ZAVO_ERP"}};
        if (!cookie.empty())
            body["deviceCookie"] = cookie;
        std::string request = "POST /Login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                              "Content-Type: application/json\r\nConnection: close\r\n";
        for (const auto &[name, value] : applicationHeaders())
            request += name + ": " + value + "\r\n";
        const std::string text = body.dump();
        return request + "Content-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text;
    }

    static bool closedByServer(int fd)
    {
        pollfd watched{fd, POLLIN, 0};
        char byte = 0;
        return ::poll(&watched, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_PEEK) == 0;
    }
};

// The user's sign-in, with the cookie of his device, waits for the turn of
// a login strangers guess; meanwhile a process of his machine fills his
// address with connections that carry no session. The process's own
// connections are let go for its new ones; the user's waiting sign-in
// stands as his device and gets in at its turn (it was let go first, as
// the waiting sign-in of a stranger, and refused "SERVER_BUSY").
TEST_F(CrowdedAddressSignInTest, TheUsersWaitingSignInIsNotLetGoForAProcesssNewConnections)
{
    const HttpAnswer first = call("POST",
                                  "/Login",
                                  json{{"login", "admin"},
                                       {"encryptedPassword", demoDigest("admin")},
                                       {"application", "ZAVO_ERP"}}
                                      .dump(),
                                  false);
    const std::string cookie = first.envelope()["response"].value("deviceCookie", "");
    ASSERT_EQ(cookie.size(), 64u) << first.body;
    for (const std::string guesser : {"127.0.0.5", "127.0.0.6", "127.0.0.7"}) {
        const int fd = connectFrom(guesser, port);
        ASSERT_TRUE(sendAll(fd, signInRequest("guess", {})));
        EXPECT_NE(readUntilClosed(fd, 10).bytes.find("LOGIN_FAILED"), std::string::npos);
        ::close(fd);
    }

    const HubTally before = settledTally();
    const int user = connectFrom("127.0.0.1", port);
    ASSERT_TRUE(sendAll(user, signInRequest("admin", cookie)));
    ASSERT_TRUE(zavo::test::waitUntil([&] {
        const HubTally tally = server.connectionTally();
        return tally.requests > before.requests && tally.toWorkers == tally.backToHub;
    }));
    ASSERT_FALSE(closedByServer(user));
    pollfd answered{user, POLLIN, 0};
    ASSERT_EQ(::poll(&answered, 1, 0), 0) << "the sign-in waits for its turn";

    std::vector<int> crowd;
    for (int i = 0; i < 20; ++i) {
        crowd.push_back(connectFrom("127.0.0.1", port));
        ASSERT_GE(crowd.back(), 0);
    }
    // 20 new connections beside the waiting one, 16 at most: five go.
    EXPECT_TRUE(zavo::test::waitUntil([&] {
        return std::count_if(crowd.begin(), crowd.end(), closedByServer) == 5;
    })) << "closed: " << std::count_if(crowd.begin(), crowd.end(), closedByServer);

    const RawReply reply = readUntilClosed(user, 15);
    ::close(user);
    for (const int fd : crowd)
        ::close(fd);
    EXPECT_EQ(reply.bytes.rfind("HTTP/1.1 200", 0), 0u) << reply.bytes;
}

TEST(SignInBrakeOptions, TheLockIsSetOnTheCommandLineAndHasDefaults)
{
    const ServerOptions defaults;
    EXPECT_EQ(defaults.signInBrake.loginFailures, 5);
    EXPECT_EQ(defaults.signInBrake.lockSeconds, 60);

    const ParsedOptions parsed = parseServerOptions({"--sign-in-lock", "3", "30"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->signInBrake.loginFailures, 3);
    EXPECT_EQ(parsed.options->signInBrake.lockSeconds, 30);
    for (const std::vector<std::string> &refused :
         std::vector<std::vector<std::string>>{{"--sign-in-lock", "0", "30"},
                                               {"--sign-in-lock", "3", "0"},
                                               {"--sign-in-lock", "3"},
                                               {"--sign-in-lock", "x", "30"}})
        EXPECT_FALSE(parseServerOptions(refused).options) << refused[1];
}

} // namespace
} // namespace zavo::server::testing
