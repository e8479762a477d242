// The turns of a braked login's sign-ins: one check a step apart however
// many ask at once, a device that signed in before first, a wait that runs
// out turned away. The brake alone, without the listener that parks the
// requests meanwhile.

#include "sign_in_brake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace zavo::server::testing {
namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Drives the brake through the life of a sign-in: failures brake a login, takeTurn with ticket 0
// asks for a turn, and the answer is Now or Later with a ticket. Tickets that come due are polled
// from dueTurns and handed back to takeTurn, which decides what becomes of them. The tests close a
// check with endTurn before they wait for further grants. The fixture runs on real time, so the
// steps and waits in the settings are really slept through.
constexpr long long kStepMs = 100;

// Two failures are enough to brake a login, and the first and longest waits are equal, so the step
// stays at 100 ms however many failures follow. Eight queued sign-ins need about 800 ms, well
// inside the 5000 ms they may wait.
SignInBrakeSettings quickTurns()
{
    SignInBrakeSettings settings;
    settings.loginFailures = 2;
    settings.firstWaitMs = kStepMs;
    settings.longestWaitMs = kStepMs;
    settings.longestTurnWaitMs = 5000;
    return settings;
}

class SignInTurnsTest : public ::testing::Test
{
protected:
    // Takes the settings as a parameter so that a derived fixture can run the same helpers on a
    // brake with other waits.
    explicit SignInTurnsTest(SignInBrakeSettings settings = quickTurns())
        : brake(clock, settings)
    {}

    // A device without standing, of an address of its own.
    static SignInSource source(int n) { return {"10.1.0." + std::to_string(n), ""}; }

    void fail(const SignInSource &from, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            brake.failed("admin", from);
    }

    // Grants until `count` tickets came or `limit` passed; each with its moment.
    std::vector<std::pair<std::uint64_t, SteadyClock::time_point>> grants(std::size_t count,
                                                                          milliseconds limit)
    {
        std::vector<std::pair<std::uint64_t, SteadyClock::time_point>> granted;
        const auto until = SteadyClock::now() + limit;
        // The count is looked at only between polls, and one poll may bring several tickets, so
        // more than `count` can come back. Tests that compare the size exactly would notice such
        // extra grants.
        while (granted.size() < count && SteadyClock::now() < until) {
            for (const std::uint64_t ticket : brake.dueTurns())
                granted.emplace_back(ticket, SteadyClock::now());
            std::this_thread::sleep_for(milliseconds(5));
        }
        return granted;
    }

    static long countOf(const std::vector<SignInTurn> &turns, SignInTurn::Kind kind)
    {
        return std::count_if(turns.begin(), turns.end(), [kind](const SignInTurn &turn) {
            return turn.kind == kind;
        });
    }

    // Declared before the brake, which is constructed from it: members are built in this order and
    // destroyed in reverse.
    Clock clock;
    SignInBrake brake;
};

TEST_F(SignInTurnsTest, ABrakedLoginIsCheckedOneStepApartHoweverManyAskAtOnce)
{
    fail(source(0), 2);
    std::vector<SignInTurn> asked;
    for (int i = 1; i <= 8; ++i)
        asked.push_back(brake.takeTurn("admin", source(i), 0));
    const long later = countOf(asked, SignInTurn::Kind::Later);
    EXPECT_GE(later, 7) << "at most the first goes at once";
    // A turn given at once is ended first, so that no check is still under way while the queue is
    // polled.
    for (const SignInTurn &turn : asked)
        if (turn.kind == SignInTurn::Kind::Now)
            brake.endTurn(turn);

    const auto granted = grants(static_cast<std::size_t>(later), milliseconds(5000));
    ASSERT_EQ(granted.size(), static_cast<std::size_t>(later));
    for (std::size_t i = 1; i < granted.size(); ++i)
        EXPECT_GE(granted[i].second - granted[i - 1].second, milliseconds(kStepMs)) << i;
    for (const auto &[ticket, at] : granted) {
        // The ticket is redeemed from source(1) whichever source drew it, and is still expected to
        // be checked.
        const SignInTurn turn = brake.takeTurn("admin", source(1), ticket);
        EXPECT_EQ(turn.kind, SignInTurn::Kind::Now) << "a granted ticket is checked";
        brake.endTurn(turn);
    }
    EXPECT_EQ(brake.takeTurn("operator", source(1), 0).kind, SignInTurn::Kind::Now)
        << "another login is not braked";
}

TEST_F(SignInTurnsTest, SignInsComingAllAtOnceAreBrakedBeforeAnyOfThemFailed)
{
    std::vector<SignInTurn> asked;
    // No failure is recorded and no turn is ended here, so only the checks still open can hold the
    // later ones back.
    for (int i = 1; i <= 20; ++i)
        asked.push_back(brake.takeTurn("admin", source(i), 0));
    const long now = countOf(asked, SignInTurn::Kind::Now);
    EXPECT_LE(now, 3) << "the checks under way count as failures to come";
}

TEST_F(SignInTurnsTest, ADeviceThatSignedInBeforeTakesTheNextTurnAndASourceThatFailedTheLast)
{
    // The user's device, named by its cookie; a guesser of the same address has none.
    const SignInSource user{"127.0.0.1", "USER-PC"};
    const SignInSource guesser{"127.0.0.1", ""};
    // One failure each from two sources makes the two that brake "admin", and leaves the guesser's
    // source with a failure of its own.
    fail(guesser, 1);
    fail(source(0), 1);
    const SignInTurn first = brake.takeTurn("admin", source(0), 0); // takes the turn due now
    const SignInTurn failedBefore = brake.takeTurn("admin", guesser, 0);
    std::vector<std::uint64_t> fresh;
    for (int i = 1; i <= 4; ++i)
        fresh.push_back(brake.takeTurn("admin", source(i), 0).ticket);
    // The known device asks last and the failed source asked before the fresh ones, so arrival
    // order alone could not give the order expected below.
    const SignInTurn known = brake.takeTurn("admin", user, 0);
    ASSERT_EQ(first.kind, SignInTurn::Kind::Now);
    brake.endTurn(first);
    ASSERT_EQ(known.kind, SignInTurn::Kind::Later);

    const auto granted = grants(6, milliseconds(5000));
    ASSERT_EQ(granted.size(), 6u);
    EXPECT_EQ(granted.front().first, known.ticket) << "the user's device comes first";
    // Index 0 is the known device, hence the shift by one: fresh[0] is expected at granted[1],
    // fresh[3] at granted[4], and the failed source at granted[5].
    for (std::size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(granted[i + 1].first, fresh[i]) << "then in arrival order";
    EXPECT_EQ(granted.back().first, failedBefore.ticket) << "a source that failed waits last";
}

TEST_F(SignInTurnsTest, AForgottenSignInGivesItsTurnToTheNext)
{
    fail(source(0), 2);
    const SignInTurn now = brake.takeTurn("admin", source(1), 0);
    const SignInTurn gone = brake.takeTurn("admin", source(2), 0);
    const SignInTurn next = brake.takeTurn("admin", source(3), 0);
    ASSERT_EQ(now.kind, SignInTurn::Kind::Now);
    brake.endTurn(now);
    // Forgotten while still queued ahead of `next`, so the first grant must skip it.
    brake.forgetTurn(gone.ticket);
    const auto granted = grants(1, milliseconds(3000));
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted.front().first, next.ticket);
    // A forgotten ticket is answered Busy; it does not queue again as ticket 0 would.
    EXPECT_EQ(brake.takeTurn("admin", source(2), gone.ticket).kind, SignInTurn::Kind::Busy);
}

// Guessers that asked all at once wait in the queue; their fifth failure
// locks their source out, and they leave it at once, to be refused unchecked,
// instead of taking a step each from the client behind them.
TEST_F(SignInTurnsTest, SignInsWhoseSourceWasLockedOutWhileTheyWaitedTakeNoTurn)
{
    const SignInSource guessers{"127.0.0.1", ""};
    fail(source(0), 2);
    const SignInTurn first = brake.takeTurn("admin", guessers, 0);
    ASSERT_EQ(first.kind, SignInTurn::Kind::Now);
    std::vector<std::uint64_t> queued;
    for (int i = 0; i < 30; ++i)
        queued.push_back(brake.takeTurn("admin", guessers, 0).ticket);
    const SignInTurn stranger = brake.takeTurn("admin", source(7), 0);
    ASSERT_EQ(stranger.kind, SignInTurn::Kind::Later);
    fail(guessers, 2); // their source is locked out now
    brake.endTurn(first);

    // A step for each of the 31 tickets would take about 3 seconds. The limit is 100 * 3 / 2 = 150
    // ms, room for the stranger's one step only, so the 30 guessers must leave without using any.
    const auto granted = grants(queued.size() + 1, milliseconds(kStepMs * 3 / 2));
    ASSERT_EQ(granted.size(), queued.size() + 1) << "all within one step";
    for (const auto &[ticket, at] : granted) {
        const SignInTurn turn = brake.takeTurn("admin", ticket == stranger.ticket ? source(7)
                                                                                : guessers,
                                               ticket);
        EXPECT_EQ(turn.kind, SignInTurn::Kind::Now);
        // An empty login marks a turn that is let through with no password to check. Both sides
        // are booleans: true for a guesser's ticket, false for the stranger's.
        EXPECT_EQ(turn.login.empty(), ticket != stranger.ticket)
            << "only the stranger's password is checked";
        brake.endTurn(turn);
    }
}

SignInBrakeSettings shortPatience()
{
    SignInBrakeSettings settings = quickTurns();
    // With a step of a minute and a patience of 200 ms, a queued sign-in runs out of time long
    // before its turn could come.
    settings.firstWaitMs = settings.longestWaitMs = 60000;
    settings.longestTurnWaitMs = 200;
    return settings;
}

class ShortPatienceTest : public SignInTurnsTest
{
protected:
    ShortPatienceTest()
        : SignInTurnsTest(shortPatience())
    {}
};

TEST_F(ShortPatienceTest, ASignInWaitingPastTheLongestWaitIsTurnedAwayUnchecked)
{
    fail(source(0), 3);
    const SignInTurn checked = brake.takeTurn("admin", source(9), 0); // the step starts
    ASSERT_EQ(checked.kind, SignInTurn::Kind::Now);
    brake.endTurn(checked);
    const SignInTurn waiting = brake.takeTurn("admin", source(1), 0);
    ASSERT_EQ(waiting.kind, SignInTurn::Kind::Later);
    // `latest` is the moment the wait ends. Now is read after the turn was taken, so what remains
    // can only be 200 ms or less.
    EXPECT_LE(waiting.latest - SteadyClock::now(), milliseconds(200));
    EXPECT_EQ(brake.takeTurn("admin", source(1), waiting.ticket).kind, SignInTurn::Kind::Later)
        << "asked again before its turn, it waits on";
    // dueTurns also hands out tickets whose wait has run out, so a ticket from it is no promise of
    // a check. The next step is 60 seconds off, so within 3 seconds only the expired wait can
    // bring this one.
    const auto due = grants(1, milliseconds(3000));
    ASSERT_EQ(due.size(), 1u) << "its wait ran out: it is run again";
    EXPECT_EQ(brake.takeTurn("admin", source(1), waiting.ticket).kind, SignInTurn::Kind::Busy);
}

} // namespace
} // namespace zavo::server::testing
