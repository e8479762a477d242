#include "sign_in_brake.h"

#include <algorithm>

namespace zavo::server {

namespace {

// Logins are told apart as the sign-in tells them apart: exactly. An address
// holds no line break, so the two parts of a pair's key stay apart.
std::string pairKey(const std::string &login, const std::string &address)
{
    return "pair:" + address + "\n" + login;
}

std::string loginKey(const std::string &login)
{
    return "login:" + login;
}

std::string addressKey(const std::string &address)
{
    return "address:" + address;
}

// Past this many tallies, those that neither lock nor slow anything are
// dropped: guessed logins and changing addresses cannot grow the table
// without end.
constexpr std::size_t kKeptBrakeTallies = 10000;

} // namespace

SignInBrake::SignInBrake(const Clock &clock, SignInBrakeSettings settings)
    : clock_(clock)
    , settings_(settings)
{}

bool SignInBrake::isLoopback(const std::string &address)
{
    return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

std::optional<long long> SignInBrake::lockedUntil(const std::string &login,
                                                  const std::string &address)
{
    const long long now = clock_.nowSeconds();
    std::lock_guard lock(mutex_);
    long long until = 0;
    for (const auto &key : {pairKey(login, address), addressKey(address)})
        if (const auto it = tallies_.find(key); it != tallies_.end())
            until = std::max(until, it->second.until);
    return until > now ? std::optional<long long>(until) : std::nullopt;
}

std::chrono::milliseconds SignInBrake::waitBeforeChecking(const std::string &login)
{
    const long long now = clock_.nowSeconds();
    std::lock_guard lock(mutex_);
    const auto it = tallies_.find(loginKey(login));
    if (it == tallies_.end() || now - it->second.lastFailure >= settings_.lockSeconds)
        return std::chrono::milliseconds(0);
    const int beyond = it->second.failures - std::max(settings_.loginFailures, 1);
    if (beyond < 0)
        return std::chrono::milliseconds(0);
    long long wait = std::max(settings_.firstWaitMs, 0LL);
    for (int i = 0; i < beyond && wait < settings_.longestWaitMs; ++i)
        wait *= 2;
    return std::chrono::milliseconds(std::min(wait, std::max(settings_.longestWaitMs, 0LL)));
}

void SignInBrake::failed(const std::string &login, const std::string &address)
{
    const long long now = clock_.nowSeconds();
    std::lock_guard lock(mutex_);
    if (tallies_.size() > kKeptBrakeTallies)
        forgetPast(now);
    count(pairKey(login, address), settings_.loginFailures, now);
    if (!address.empty() && !isLoopback(address))
        count(addressKey(address), settings_.addressFailures, now);
    Tally &whole = tallies_[loginKey(login)];
    if (now - whole.lastFailure >= settings_.lockSeconds)
        whole.failures = 0;
    ++whole.failures;
    whole.lastFailure = now;
}

void SignInBrake::succeeded(const std::string &login, const std::string &address)
{
    std::lock_guard lock(mutex_);
    tallies_.erase(pairKey(login, address));
    if (const auto it = tallies_.find(addressKey(address)); it != tallies_.end())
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

void SignInBrake::forgetPast(long long now)
{
    for (auto it = tallies_.begin(); it != tallies_.end();) {
        const bool slows = now - it->second.lastFailure < settings_.lockSeconds;
        it = it->second.until <= now && !slows ? tallies_.erase(it) : std::next(it);
    }
}

} // namespace zavo::server
