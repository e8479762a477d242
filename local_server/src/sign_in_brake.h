#pragma once

#include "clock.h"
#include "server_options.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace zavo::server {

// Counts the failed sign-ins of each login and of each client address.
// After too many, that login (or address) is locked for a while, a right
// password included; the lock ends by itself, and each lock that follows
// another without a sign-in in between lasts longer.
class SignInBrake
{
public:
    SignInBrake(const Clock &clock, SignInBrakeSettings settings);

    // When the lock on this login or address ends (clock seconds), if one holds.
    std::optional<long long> lockedUntil(const std::string &login, const std::string &address);
    void failed(const std::string &login, const std::string &address);
    // A right password forgets the login's failures and locks, and the
    // address's failures (not a lock that holds it).
    void succeeded(const std::string &login, const std::string &address);

private:
    struct Tally
    {
        int failures = 0;
        int locks = 0;
        long long until = 0;
    };
    void count(const std::string &key, int limit, long long now);
    void forgetEndedLocks(long long now);

    const Clock &clock_;
    const SignInBrakeSettings settings_;
    std::mutex mutex_;
    std::map<std::string, Tally> tallies_;
};

} // namespace zavo::server
