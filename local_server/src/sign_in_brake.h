#pragma once

#include "clock.h"
#include "server_options.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace zavo::server {

// Brakes password guessing without locking the login's owner out.
// - Wrong passwords in a row for one login from one client address lock that
//   address out of that login for a while (a right password included); the
//   lock ends by itself, and each lock that follows another without a sign-in
//   in between lasts longer. The same login from another address is not locked.
// - Wrong passwords from one address over any logins lock that address out of
//   every login, unless it is a loopback address: on this machine every local
//   user shares one, so it names no one.
// - The login as a whole, whatever the addresses, is only slowed down: past a
//   few failures each sign-in to it waits a little longer before it is
//   checked, and the right password still gets in.
class SignInBrake
{
public:
    SignInBrake(const Clock &clock, SignInBrakeSettings settings);

    // When the lock on this login from this address ends (clock seconds), if one holds.
    std::optional<long long> lockedUntil(const std::string &login, const std::string &address);
    // How long a sign-in to this login waits before its password is checked.
    std::chrono::milliseconds waitBeforeChecking(const std::string &login);
    void failed(const std::string &login, const std::string &address);
    // A right password forgets the failures and locks of this login from
    // this address, and the address's failures (not a lock that holds it).
    // What slows the login down is left to fade: the guesser may go on.
    void succeeded(const std::string &login, const std::string &address);

    static bool isLoopback(const std::string &address);

private:
    struct Tally
    {
        int failures = 0;
        int locks = 0;
        long long until = 0;       // a lock's end
        long long lastFailure = 0; // for the login as a whole
    };
    void count(const std::string &key, int limit, long long now);
    void forgetPast(long long now);

    const Clock &clock_;
    const SignInBrakeSettings settings_;
    std::mutex mutex_;
    std::map<std::string, Tally> tallies_;
};

} // namespace zavo::server
