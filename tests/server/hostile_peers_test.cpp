// The server program against a hostile local process: connections that
// trickle or idle by the thousand, and passwords guessed in parallel from
// many addresses or from the user's own. Meanwhile a signed-in user is
// answered at once and the real user signs in.

#include "../integration/local_server_process.h"
#include "connection_attack.h"
#include "sanitizer_build.h"
#include "server_fixture.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

namespace zavo::server::testing {
namespace {

using zavo::testing::LocalServerProcess;
using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What the user's client says of itself: its device identifier (a user name
// and a machine id any local process can read).
constexpr const char *kUserDevice = "TEST-DEVICE";

struct Exchange
{
    int status = 0; // 0: no answer
    std::string cause; // the error's code, or why no answer came
    json body;
    milliseconds took{0};
};

// Where a request comes from, and how long its client waits for the answer.
struct From
{
    std::string address; // empty: the system's choice, 127.0.0.1
    std::string device = kUserDevice;
    int timeoutSeconds = 5;
    std::string cookie = {}; // the device cookie a sign-in sends
};

// Waits for the attack to reach the state a verdict is taken in, `within`
// at most: a wait's deadline, never a verdict.
bool reaches(const std::function<bool()> &condition, milliseconds within = milliseconds(20000))
{
    const auto until = SteadyClock::now() + within;
    while (!condition()) {
        if (SteadyClock::now() > until)
            return false;
        std::this_thread::sleep_for(milliseconds(20));
    }
    return true;
}

class HostilePeersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (LocalServerProcess::executable().isEmpty())
            GTEST_SKIP() << "ZAVO_LOCAL_SERVER is not set";
        ASSERT_TRUE(server.start({"--db", ":memory:", "--seed", "demo"}))
            << server.standardError().toStdString();
    }

    Exchange send(const std::string &method,
                  const std::string &path,
                  const json &body,
                  const std::string &token,
                  const From &from)
    {
        httplib::Client client("127.0.0.1", server.port());
        client.set_connection_timeout(2, 0);
        client.set_read_timeout(from.timeoutSeconds * zavo::test::kSlowdown, 0);
        if (!from.address.empty())
            client.set_interface(from.address);
        HeaderMap headers = applicationHeaders();
        headers.erase("ZAVO-Device-Identifier");
        headers.emplace("ZAVO-Device-Identifier", from.device);
        if (!token.empty())
            headers.emplace("ZAVO-Token-Value", token);
        httplib::Headers h(headers.begin(), headers.end());
        const auto started = SteadyClock::now();
        const std::string text = body.is_null() ? std::string() : body.dump();
        auto result = method == "GET" ? client.Get(path.c_str(), h)
                                      : client.Post(path.c_str(), h, text, "application/json");
        Exchange exchange;
        exchange.took = std::chrono::duration_cast<milliseconds>(SteadyClock::now() - started);
        if (!result) {
            exchange.cause = httplib::to_string(result.error());
            return exchange;
        }
        exchange.status = result->status;
        exchange.body = json::parse(result->body, nullptr, false);
        if (exchange.body.is_object() && exchange.body["error"].is_object())
            exchange.cause = exchange.body["error"]["errorCause"]["errorCode"].get<std::string>();
        return exchange;
    }

    Exchange signIn(const std::string &login, const std::string &password, const From &from = {})
    {
        json body{{"login", login},
                  {"encryptedPassword", demoDigest(password)},
                  {"application", "ZAVO_ERP"}};
        if (!from.cookie.empty())
            body["deviceCookie"] = from.cookie;
        return send("POST", "/Login", body, "", from);
    }

    // A guess at a password, counted when the server checked it (a braked
    // login's passwords are checked one at a time, a step apart), and its
    // guesser counted the first time one is refused unchecked (`refused`):
    // its source is locked out, and none of its checks is under way.
    Exchange guess(const std::string &login,
                   const std::string &password,
                   const From &from,
                   bool *refused = nullptr)
    {
        Exchange answer = signIn(login, password, from);
        if (answer.cause == "LOGIN_FAILED")
            ++checkedGuesses;
        else if (answer.cause == "LOGIN_LOCKED" && refused && !*refused) {
            *refused = true;
            ++lockedOutGuessers;
        }
        return answer;
    }

    // Waits until `guessers` more guessers were locked out than `before`:
    // the turns a sign-in waits among them are counted from there.
    bool guessersLockedOut(int guessers, int before) const
    {
        return reaches([&] { return lockedOutGuessers - before >= guessers; });
    }

    // A sign-in, and the guesses checked while it waited: the turns it
    // waited for, as the checks go one at a time.
    struct Turn
    {
        Exchange answer;
        int checkedMeanwhile = 0;
    };
    Turn takingItsTurn(const std::function<Exchange()> &signInNow)
    {
        const int before = checkedGuesses;
        Turn turn{signInNow()};
        turn.checkedMeanwhile = checkedGuesses - before;
        return turn;
    }

    // The user signs in from his client, which keeps the cookie each
    // successful sign-in gives it and sends it with the next one.
    Exchange userSignIn(const std::string &login, int timeoutSeconds = 5)
    {
        std::string &cookie = userCookies[login];
        const Exchange answer = signIn(login, login, From{"", kUserDevice, timeoutSeconds, cookie});
        if (answer.status == 200)
            cookie = answer.body["response"].value("deviceCookie", std::string());
        return answer;
    }

    struct UserSteps
    {
        int answered = 0;
        milliseconds slowest{0};
        int fewestHeld = 0; // of the attack's connections, as each round was answered
        std::string unanswered;
    };
    UserSteps userStepsBeside(const ConnectionAttack &attack);

    static std::string tokenOf(const Exchange &exchange)
    {
        return exchange.status == 200 ? exchange.body["response"]["token"].get<std::string>()
                                      : std::string();
    }

    LocalServerProcess server;
    std::map<std::string, std::string> userCookies;
    std::atomic<int> checkedGuesses{0};
    std::atomic<int> lockedOutGuessers{0};
};

// A sign-in that takes the next turn of its braked login sees at most two
// guesses checked while it waits, on a loaded machine too: the one under
// way when it came, and one granted a step after its own whose answer
// crossed its own. One that waits behind the guessers sees as many as the
// turns it waits, or is turned away.
constexpr int kCheckedBesideTheNextTurn = 2;

// The user's client waits this long for each answer. A step takes tens of
// milliseconds, and a second or so on two loaded cores; a request held
// behind the connections waits until they end, and a server that holds
// each on a thread of its own never ends a trickle of a byte a second.
constexpr int kUserPatienceSeconds = 30;

// What a signed-in user does, three times, while the attack holds its
// connections: the health probe, a sign-in and the first page of the sales
// list. The rounds stop at the first step left unanswered.
HostilePeersTest::UserSteps HostilePeersTest::userStepsBeside(const ConnectionAttack &attack)
{
    const From patient{"", kUserDevice, kUserPatienceSeconds};
    UserSteps steps;
    steps.fewestHeld = attack.held();
    for (int round = 0; round < 3 && steps.unanswered.empty(); ++round) {
        const Exchange health = send("GET", "/_Info/Health", nullptr, "", patient);
        const Exchange signedIn = userSignIn("admin", kUserPatienceSeconds);
        const Exchange sales = send("POST",
                                    "/Sale/Search",
                                    {{"_Page", 1}, {"_Take", 20}},
                                    tokenOf(signedIn),
                                    patient);
        steps.fewestHeld = std::min(steps.fewestHeld, attack.held());
        const std::pair<const char *, const Exchange *> answers[] = {{"health", &health},
                                                                     {"sign-in", &signedIn},
                                                                     {"sales", &sales}};
        for (const auto &[name, step] : answers) {
            steps.slowest = std::max(steps.slowest, step->took);
            if (step->status == 200) {
                ++steps.answered;
                continue;
            }
            steps.unanswered += "\n  round " + std::to_string(round) + ", " + name + ": "
                                + std::to_string(step->status) + " " + step->cause + " after "
                                + std::to_string(step->took.count()) + " ms";
        }
        std::this_thread::sleep_for(milliseconds(700));
    }
    return steps;
}

// Each of the user's nine steps is answered while the attack holds its
// connections open: none waits for them to end.
TEST_F(HostilePeersTest, ASignedInUserIsAnsweredWhileConnectionsTrickleOrIdle)
{
    struct Case
    {
        const char *name;
        ConnectionAttack::Plan plan;
    };
    const std::vector<Case> cases{
        {"bodies trickling from the user's own address", {1100, 1, true}},
        {"idle connections from the user's own address", {1100, 1, false}},
        {"bodies trickling from a hundred addresses", {1100, 100, true}},
    };
    if (!ConnectionAttack::roomFor(1100))
        GTEST_SKIP() << "this process may not open 1,100 sockets";
    for (const Case &c : cases) {
        ConnectionAttack attack(server.port(), c.plan);
        attack.start();
        std::this_thread::sleep_for(milliseconds(1500)); // every connection is being read
        const UserSteps steps = userStepsBeside(attack);
        EXPECT_EQ(steps.answered, 9) << c.name << steps.unanswered;
        EXPECT_GE(steps.fewestHeld, c.plan.connections * 9 / 10)
            << c.name << ": the attack held its connections while the user was answered";
        std::printf("[ attack   ] %s: %d held, %d renewed; %d of 9 user steps answered, the "
                    "slowest after %lld ms\n",
                    c.name,
                    attack.held(),
                    attack.renewed(),
                    steps.answered,
                    static_cast<long long>(steps.slowest.count()));
        attack.stop();
    }
}

// A local process holds all the connections one address may: each signed
// in to a session of its own account (while it guesses the user's password
// with his client's device identifier, too), or more than that many each
// stalled on pipelined map tiles it never reads, opened again as soon as one
// closes. The real client, from the same address, still connects, signs in
// and reads the sales list while the process holds its connections, his
// sign-in taking the next turn (a process holding signed-in connections shut
// every new one out; stalled answers kept most probes waiting or cut; the
// guesses locked the user out).
TEST_F(HostilePeersTest, TheRealClientGetsInBesideAProcessHoldingAllItsAddresssConnections)
{
    constexpr int kHeld = 256;
    constexpr int kStalled = 400;
    if (!ConnectionAttack::roomFor(kStalled + 64))
        GTEST_SKIP() << "this process may not open that many sockets";
    ASSERT_EQ(userSignIn("admin").status, 200) << "the user signed in before";
    const std::string token = tokenOf(signIn("operator", "operator"));
    ASSERT_FALSE(token.empty());
    std::string signedIn = "GET /Module/GetAll HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto &[name, value] : applicationHeaders())
        signedIn += name + ": " + value + "\r\n";
    signedIn += "ZAVO-Token-Value: " + token + "\r\n\r\n";
    std::string tiles;
    for (int i = 0; i < 10; ++i)
        tiles += "GET /_Geo/tiles/15/" + std::to_string(16000 + i)
                 + "/11000.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    struct Case
    {
        const char *name;
        ConnectionAttack::Plan plan;
        bool guessing;
    };
    const std::vector<Case> cases{
        {"signed-in connections of one session", {kHeld, 1, false, signedIn, true, 0}, false},
        {"signed-in connections, guesses with the user's device identifier",
         {kHeld, 1, false, signedIn, true, 0},
         true},
        {"connections stalled on map tiles they never read",
         {kStalled, 1, false, tiles, false, 1024},
         false},
    };
    for (const Case &c : cases) {
        ConnectionAttack flood(server.port(), c.plan);
        flood.start();
        std::atomic<bool> stop{false};
        const int lockedOutBefore = lockedOutGuessers;
        const int guessing = c.guessing ? 20 : 0;
        std::vector<std::thread> guessers;
        for (int i = 0; i < guessing; ++i)
            guessers.emplace_back([&] {
                bool refused = false;
                while (!stop)
                    guess("admin", "guess", From{"", kUserDevice, 5}, &refused);
            });
        std::this_thread::sleep_for(milliseconds(1500)); // the server holds every one
        EXPECT_TRUE(guessersLockedOut(guessing, lockedOutBefore)) << c.name;
        const int held = std::min(c.plan.connections,
                                  static_cast<int>(ServerOptions{}.maxConnectionsPerAddress));
        milliseconds slowest{0};
        int failed = 0;
        int fewestHeld = held;
        int mostCheckedMeanwhile = 0;
        std::string failures;
        for (int probe = 0; probe < 6; ++probe) {
            const Exchange health = send("GET", "/_Info/Health", nullptr, "", {});
            const Turn user = takingItsTurn([&] { return userSignIn("admin"); });
            const Exchange sales = send("POST",
                                        "/Sale/Search",
                                        {{"_Page", 1}, {"_Take", 20}},
                                        tokenOf(user.answer),
                                        {});
            fewestHeld = std::min(fewestHeld, flood.held());
            mostCheckedMeanwhile = std::max(mostCheckedMeanwhile, user.checkedMeanwhile);
            const std::pair<const char *, const Exchange *> steps[] = {{"health", &health},
                                                                       {"sign-in", &user.answer},
                                                                       {"sales", &sales}};
            for (const auto &[stepName, step] : steps) {
                slowest = std::max(slowest, step->took);
                if (step->status == 200)
                    continue;
                ++failed;
                failures += "\n  probe " + std::to_string(probe) + ", " + stepName + ": "
                            + std::to_string(step->status) + " " + step->cause + " after "
                            + std::to_string(step->took.count()) + " ms";
            }
        }
        stop = true;
        for (auto &guesser : guessers)
            guesser.join();
        EXPECT_EQ(failed, 0) << c.name << failures;
        EXPECT_GE(fewestHeld, held * 9 / 10)
            << c.name << ": the process held its connections while the user was answered";
        EXPECT_LE(mostCheckedMeanwhile, kCheckedBesideTheNextTurn)
            << c.name << ": guesses checked while the user's sign-in waited";
        std::printf("[ flood    ] %d %s held (%d renewed, %d at the fewest): the user's slowest "
                    "step %lld ms, %d of 18 failed, %d guesses checked while he waited\n",
                    flood.held(),
                    c.name,
                    flood.renewed(),
                    fewestHeld,
                    static_cast<long long>(slowest.count()),
                    failed,
                    mostCheckedMeanwhile);
        flood.stop();
    }
}

// The password checks the brake lets through in `elapsed` from the start
// of an attack: the failures before it brakes, those asked at that very
// moment, then one a step apart, the step doubling from the first to the
// longest (the server's defaults).
int checksAllowedWithin(milliseconds elapsed)
{
    const SignInBrakeSettings brake;
    int checks = brake.loginFailures + 1;
    long long step = brake.firstWaitMs;
    for (long long at = step; at <= elapsed.count(); at += step) {
        ++checks;
        step = std::min(step * 2, brake.longestWaitMs);
    }
    return checks;
}

TEST_F(HostilePeersTest, AParallelSprayOverManyAddressesIsCheckedAtTheBrakesPace)
{
    ASSERT_EQ(userSignIn("admin").status, 200) << "the user signed in before";
    constexpr int kGuessers = 200;
    const auto sprayFor = milliseconds(4000);
    std::atomic<int> nextAddress{0};
    std::mutex mutex;
    std::map<std::string, int> causes;
    const auto started = SteadyClock::now();
    std::vector<std::thread> guessers;
    for (int i = 0; i < kGuessers; ++i)
        guessers.emplace_back([&] {
            while (SteadyClock::now() - started < sprayFor) {
                const int n = nextAddress++;
                const From from{"127.2." + std::to_string(n / 250) + "."
                                    + std::to_string(1 + n % 250),
                                "SPRAY",
                                15};
                const Exchange guessed = guess("admin", "guess" + std::to_string(n), from);
                std::lock_guard lock(mutex);
                ++causes[guessed.status == 0 ? "no answer" : guessed.cause];
            }
        });
    std::this_thread::sleep_for(milliseconds(2000));
    const SignInBrakeSettings brake;
    EXPECT_TRUE(reaches([&] { return checkedGuesses >= brake.loginFailures; }))
        << "the guesses checked before the brake held answered";
    const Turn user = takingItsTurn([&] { return userSignIn("admin"); });
    for (auto &guesser : guessers)
        guesser.join();
    const auto elapsed = std::chrono::duration_cast<milliseconds>(SteadyClock::now() - started);

    EXPECT_EQ(user.answer.status, 200) << user.answer.body.dump();
    EXPECT_LE(user.checkedMeanwhile, kCheckedBesideTheNextTurn) << "the user takes the next turn";
    const int checks = causes["LOGIN_FAILED"] + 1;
    EXPECT_LE(checks, checksAllowedWithin(elapsed) + 1) << "the user's own check counts too";
    EXPECT_EQ(causes["LOGIN_LOCKED"], 0) << "no address guessed twice";
    EXPECT_EQ(causes["no answer"], 0) << "every guess had an answer before the client gave up";
    std::printf("[ spray    ] %d guesses from %d addresses in %lld ms: %d checked (%.0f a minute), "
                "%d turned away; the user signed in after %lld ms, %d checked meanwhile\n",
                nextAddress.load(),
                nextAddress.load(),
                static_cast<long long>(elapsed.count()),
                checks,
                checks * 60000.0 / static_cast<double>(elapsed.count()),
                causes["SIGN_IN_BUSY"],
                static_cast<long long>(user.answer.took.count()),
                user.checkedMeanwhile);
}

// Guessers on the user's own machine say of themselves what his client
// says (its device identifier), or something new at each guess, or send
// cookies they made up: the user, whose client signed in before, still signs
// in at the next turn.
TEST_F(HostilePeersTest, AnAttackFromTheUsersOwnAddressDelaysHisSignInByAtMostTheStep)
{
    struct Case
    {
        const char *login;
        const char *guessers;
    };
    for (const Case &c : {Case{"admin", "the user's device identifier"},
                          Case{"claire", "a new device identifier each guess"},
                          Case{"marc", "a made-up cookie each guess"}}) {
        ASSERT_EQ(userSignIn(c.login).status, 200) << "the user signed in before";
        const std::string kind = c.guessers;
        std::atomic<bool> stop{false};
        std::atomic<int> guesses{0};
        const int lockedOutBefore = lockedOutGuessers;
        std::vector<std::thread> attackers;
        for (int i = 0; i < 20; ++i)
            attackers.emplace_back([&, i] {
                bool refused = false;
                for (int n = 0; !stop; ++n) {
                    From from{"", kUserDevice, 3};
                    const std::string unique = std::to_string(i * 100000 + n);
                    if (kind == "a new device identifier each guess")
                        from.device = "ATTACKER-" + unique;
                    else if (kind == "a made-up cookie each guess")
                        from.cookie = sha256Hex("made up " + unique);
                    guess(c.login, "guess", from, &refused);
                    ++guesses;
                    std::this_thread::sleep_for(milliseconds(20));
                }
            });
        std::this_thread::sleep_for(milliseconds(1000));
        EXPECT_TRUE(guessersLockedOut(20, lockedOutBefore)) << c.guessers;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Turn user = takingItsTurn([&] { return userSignIn(c.login); });
            EXPECT_EQ(user.answer.status, 200) << c.login << ": " << user.answer.body.dump();
            EXPECT_LE(user.checkedMeanwhile, kCheckedBesideTheNextTurn) << c.login;
            std::printf(
                "[ own addr ] %s, guessers sending %s: the user signed in after %lld ms, %d "
                "guesses checked meanwhile (%d guesses so far)\n",
                c.login,
                c.guessers,
                static_cast<long long>(user.answer.took.count()),
                user.checkedMeanwhile,
                guesses.load());
            std::this_thread::sleep_for(milliseconds(500));
        }
        stop = true;
        for (auto &attacker : attackers)
            attacker.join();
    }
}

// Two hundred guessers on the user's machine send what his client says of
// itself and no cookie: the devices without standing there are locked out at
// the fifth guess, and every guess after it is refused at once, unchecked. A
// client that never signed in, on a machine of its own, waits its turn among
// them: the next one, never turned away at the end of its wait.
TEST_F(HostilePeersTest, AClientThatNeverSignedInWaitsItsTurnWhileTwoHundredGuess)
{
    constexpr int kGuessers = 200;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::map<std::string, int> causes;
    std::vector<std::thread> guessers;
    for (int i = 0; i < kGuessers; ++i)
        guessers.emplace_back([&, i] {
            bool refused = false;
            for (int n = 0; !stop; ++n) {
                const Exchange guessed = guess("admin",
                                               "guess" + std::to_string(i) + "-" + std::to_string(n),
                                               From{"", kUserDevice, 15},
                                               &refused);
                {
                    std::lock_guard lock(mutex);
                    ++causes[guessed.status == 0 ? "no answer" : guessed.cause];
                }
                std::this_thread::sleep_for(milliseconds(100));
            }
        });
    EXPECT_TRUE(guessersLockedOut(kGuessers, 0));
    std::vector<Turn> strangers;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::this_thread::sleep_for(milliseconds(attempt == 0 ? 300 : 700));
        strangers.push_back(takingItsTurn([&] {
            return signIn("admin", "admin", From{"127.0.0.99", "NEW-PC", 15});
        }));
    }
    stop = true;
    for (auto &guesser : guessers)
        guesser.join();
    for (const Turn &stranger : strangers) {
        EXPECT_EQ(stranger.answer.status, 200) << stranger.answer.body.dump();
        EXPECT_LE(stranger.checkedMeanwhile, kCheckedBesideTheNextTurn);
    }
    EXPECT_GE(causes["LOGIN_LOCKED"], kGuessers) << "the guessers locked their devices out";
    std::printf("[ strangers] %d locked, %d checked, %d turned away, %d unanswered; the new client "
                "signed in after %lld, %lld and %lld ms, %d, %d and %d checked meanwhile\n",
                causes["LOGIN_LOCKED"],
                causes["LOGIN_FAILED"],
                causes["SIGN_IN_BUSY"],
                causes["no answer"],
                static_cast<long long>(strangers[0].answer.took.count()),
                static_cast<long long>(strangers[1].answer.took.count()),
                static_cast<long long>(strangers[2].answer.took.count()),
                strangers[0].checkedMeanwhile,
                strangers[1].checkedMeanwhile,
                strangers[2].checkedMeanwhile);
}

} // namespace
} // namespace zavo::server::testing
