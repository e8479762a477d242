#include "sign_in_brake.h"

#include <algorithm>

namespace zavo::server {

namespace {

// Logins are told apart as the sign-in tells them apart: exactly.
std::string brakeLoginKey(const std::string &login)
{
    return "login:" + login;
}

std::string brakeAddressKey(const std::string &address)
{
    return "address:" + address;
}

// Past this many tallies, those without a running lock are dropped: guessed
// logins cannot grow the table without end.
constexpr std::size_t kKeptBrakeTallies = 10000;

} // namespace

SignInBrake::SignInBrake(const Clock &clock, SignInBrakeSettings settings)
    : clock_(clock)
    , settings_(settings)
{}

std::optional<long long> SignInBrake::lockedUntil(const std::string &login,
                                                  const std::string &address)
{
    const long long now = clock_.nowSeconds();
    std::lock_guard lock(mutex_);
    long long until = 0;
    for (const auto &key : {brakeLoginKey(login), brakeAddressKey(address)})
        if (const auto it = tallies_.find(key); it != tallies_.end())
            until = std::max(until, it->second.until);
    return until > now ? std::optional<long long>(until) : std::nullopt;
}

void SignInBrake::failed(const std::string &login, const std::string &address)
{
    const long long now = clock_.nowSeconds();
    std::lock_guard lock(mutex_);
    if (tallies_.size() > kKeptBrakeTallies)
        forgetEndedLocks(now);
    count(brakeLoginKey(login), settings_.loginFailures, now);
    if (!address.empty())
        count(brakeAddressKey(address), settings_.addressFailures, now);
}

void SignInBrake::succeeded(const std::string &login, const std::string &address)
{
    std::lock_guard lock(mutex_);
    tallies_.erase(brakeLoginKey(login));
    if (const auto it = tallies_.find(brakeAddressKey(address)); it != tallies_.end())
        it->second.failures = 0;
}

void SignInBrake::count(const std::string &key, int limit, long long now)
{
    Tally &tally = tallies_[key];
    if (++tally.failures < std::max(limit, 1))
        return;
    long long seconds = std::max<long long>(settings_.lockSeconds, 1);
    for (int i = 0; i < tally.locks && seconds < settings_.longestLockSeconds; ++i)
        seconds *= 2;
    tally.until = now + std::min(seconds, std::max(settings_.longestLockSeconds, 1LL));
    tally.failures = 0;
    ++tally.locks;
}

void SignInBrake::forgetEndedLocks(long long now)
{
    for (auto it = tallies_.begin(); it != tallies_.end();)
        it = it->second.until <= now ? tallies_.erase(it) : std::next(it);
}

} // namespace zavo::server
