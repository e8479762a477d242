#pragma once

#include "clock.h"
#include "http_types.h"
#include "server_options.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zavo::server {

// Where a sign-in comes from: the client's address, and the device that
// signed in to the login before, named by the cookie it was given then;
// empty for a device without one (a stranger). Every local client shares
// the loopback address: only their cookies tell them apart.
struct SignInSource
{
    std::string address;
    std::string device;
};

// A sign-in's place among those to one login: its password is checked now,
// or later, once the brake names its ticket (its request waits meanwhile
// without a thread, `latest` at most), or it is turned away unchecked.
struct SignInTurn
{
    enum class Kind { Now, Later, Busy };
    Kind kind = Kind::Now;
    std::uint64_t ticket = 0;
    std::chrono::steady_clock::time_point latest;
    // For a turn "later": the device it comes from, as its source names it
    // (empty: a stranger). Its request stands for that device while it waits.
    std::string device;
    // Set for a check the brake counts until its end is told (endTurn).
    std::string login;
};

// Brakes password guessing without keeping the login's owner out.
// - Wrong passwords in a row for one login from one source lock that source
//   out of that login for a while (a right password included); the lock ends
//   by itself, and each lock that follows another without a sign-in in
//   between lasts longer. A source is a device that signed in before,
//   wherever it connects from, or the devices without standing of one
//   address, together: a guesser cannot take another device's standing, nor
//   a fresh one by changing what it says of itself.
// - Wrong passwords from one address over any logins lock that address out
//   of every login, unless it is a loopback address: on this machine every
//   local user shares one, so it names no one.
// - The login as a whole, whatever the sources, is braked: past a few
//   failures its passwords are checked one at a time, a step apart (a step
//   that grows with each further failure), however many ask at once. Those
//   waiting take their turns in order, those from a device that signed in
//   before first, those from a source that failed last; one that waits too
//   long is turned away. The right password from a known device still gets
//   in within a step.
class SignInBrake
{
public:
    SignInBrake(const Clock &clock, SignInBrakeSettings settings);

    // When the lock on this login from this source ends (clock seconds), if one holds.
    std::optional<long long> lockedUntil(const std::string &login, const SignInSource &from);
    // The step between two password checks of this login (0: not braked).
    std::chrono::milliseconds turnStep(const std::string &login);
    void failed(const std::string &login, const SignInSource &from);
    // A right password forgets the failures and locks of this login from
    // this source (unless it stands for every stranger of the loopback
    // address), and the address's failures (not a lock that holds it).
    // What brakes the login is left to fade: the guesser may go on.
    void succeeded(const std::string &login, const SignInSource &from);

    // The turn of a sign-in to `login`; `ticket` is that of an earlier
    // answer "later" for the same request, 0 on its first asking. A source
    // locked out goes at once: it is refused without a check.
    SignInTurn takeTurn(const std::string &login, const SignInSource &from, std::uint64_t ticket);
    // The tickets whose turn came, or whose wait ran out, since last asked.
    std::vector<std::uint64_t> dueTurns();
    // A waiting sign-in whose client went.
    void forgetTurn(std::uint64_t ticket);
    // The check a turn "now" allowed is over (its failure, if any, counted).
    void endTurn(const SignInTurn &turn);

    static bool isLoopback(const std::string &address);

private:
    using SteadyClock = std::chrono::steady_clock;

    struct Tally
    {
        int failures = 0;
        int locks = 0;
        long long until = 0;       // a lock's end
        long long lastFailure = 0; // for the login as a whole
    };
    struct Waiting
    {
        std::string login;
        SignInSource from;
        SteadyClock::time_point expires;
        bool granted = false;
    };
    struct Turns
    {
        SteadyClock::time_point next;
        std::deque<std::uint64_t> waiting; // in arrival order
    };

    std::optional<long long> lockedUntilLocked(const std::string &login,
                                               const SignInSource &from,
                                               long long now) const;
    std::chrono::milliseconds stepLocked(const std::string &login, long long now) const;
    SignInTurn checkNow(const std::string &login);
    // 0 a known device, 1 a stranger, 2 a source that failed before.
    int rankOf(const std::string &login, const SignInSource &from) const;
    void releaseLockedOut(Turns &turns, long long now, std::vector<std::uint64_t> &due);
    void grantTurns(Turns &turns, const std::string &login, std::vector<std::uint64_t> &due);
    void dropWaiting(std::uint64_t ticket);
    void count(const std::string &key, int limit, long long now);
    void forgetPast(long long now);

    const Clock &clock_;
    const SignInBrakeSettings settings_;
    std::mutex mutex_;
    std::map<std::string, Tally> tallies_;
    std::map<std::string, Turns> turns_;
    // Checks under way for each login: until they end, each counts as a
    // failure, so that sign-ins coming all at once are braked as well.
    std::map<std::string, int> checking_;
    std::unordered_map<std::uint64_t, Waiting> waiting_;
    std::uint64_t lastTicket_ = 0;
};

} // namespace zavo::server
