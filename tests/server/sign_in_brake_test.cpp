// Wrong passwords lock a login (and a client address) for a while; the
// tests move the server's clock instead of waiting.

#include "server_fixture.h"

#include <regex>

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
                   const std::string &address = {})
    {
        HttpRequest request;
        request.method = "POST";
        request.path = "/Login";
        request.headers = applicationHeaders();
        request.peerAddress = address;
        request.body = json{{"login", login},
                            {"encryptedPassword", demoDigest(password)},
                            {"application", "ZAVO_ERP"}}
                           .dump();
        return sendRaw(request);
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
            R"(locked until (\d\d):(\d\d):(\d\d) UTC\. Try again in (\d+) seconds\.)");
        const std::string message
            = answer.body["error"]["errorCause"]["errorMessage"].get<std::string>();
        std::smatch found;
        return std::regex_search(message, found, wait) ? std::stoll(found[4].str()) : -1;
    }
};

TEST_F(SignInBrakeTest, TwoHundredWrongPasswordsLockTheLoginUntilTheAnnouncedTime)
{
    int failed = 0;
    int locked = 0;
    Answer last;
    for (int i = 0; i < 200; ++i) {
        last = attempt("admin", "guess" + std::to_string(i));
        failed += last.cause() == "LOGIN_FAILED";
        locked += last.cause() == "LOGIN_LOCKED";
    }
    EXPECT_EQ(failed, 4) << "the fifth wrong password locks the login";
    EXPECT_EQ(locked, 196);
    EXPECT_EQ(last.status, 401);
    const long long wait = announcedWait(last);
    EXPECT_GE(wait, 55) << last.body.dump();
    EXPECT_LE(wait, 60) << last.body.dump();

    EXPECT_EQ(attempt("admin", "admin").cause(), "LOGIN_LOCKED") << "the right password waits too";
    EXPECT_EQ(attempt("operator", "operator").status, 200) << "other logins are not locked";

    moveClock(wait - 2);
    EXPECT_EQ(attempt("admin", "admin").cause(), "LOGIN_LOCKED");
    moveClock(3);
    EXPECT_EQ(attempt("admin", "admin").status, 200) << "the lock ended by itself";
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

TEST_F(SignInBrakeTest, OneAddressTryingManyLoginsIsLockedToo)
{
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(attempt("user" + std::to_string(i), "nope", "10.0.0.7").cause(), "LOGIN_FAILED");
    EXPECT_EQ(attempt("user19", "nope", "10.0.0.7").cause(), "LOGIN_LOCKED");
    EXPECT_EQ(attempt("marc", "marc", "10.0.0.7").cause(), "LOGIN_LOCKED");
    EXPECT_EQ(attempt("marc", "marc", "10.0.0.8").status, 200) << "another address signs in";
    moveClock(61);
    EXPECT_EQ(attempt("marc", "marc", "10.0.0.7").status, 200);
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
