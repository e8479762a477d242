#include "sign_in_brake.h"

#include <algorithm>

namespace zavo::server {

namespace {

// A device with standing is itself wherever it connects from; those without
// are told apart by their address alone. Neither holds a line break, so the
// parts of a key stay apart.
std::string sourceKey(const SignInSource &from)
{
    return from.device.empty() ? "stranger\n" + from.address : "device\n" + from.device;
}

// Logins are told apart as the sign-in tells them apart: exactly.
std::string pairKey(const std::string &login, const SignInSource &from)
{
    return "pair:" + sourceKey(from) + "\n" + login;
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
// dropped: guessed logins and changing sources cannot grow the table
// without end.
constexpr std::size_t kKeptBrakeTallies = 10000;

SignInTurn turnOf(SignInTurn::Kind kind)
{
    SignInTurn turn;
    turn.kind = kind;
    return turn;
}

SignInTurn laterTurn(std::uint64_t ticket,
                     std::chrono::steady_clock::time_point latest,
                     const SignInSource &from)
{
    SignInTurn turn = turnOf(SignInTurn::Kind::Later);
    turn.ticket = ticket;
    turn.latest = latest;
    turn.device = from.device;
    return turn;
}

} // namespace

SignInBrake::SignInBrake(const Clock &clock, SignInBrakeSettings settings)
    : clock_(clock)
    , settings_(settings)
{}

bool SignInBrake::isLoopback(const std::string &address)
{
    return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

std::optional<long long> SignInBrake::lockedUntil(const std::string &login, const SignInSource &from)
{
    const long long now = clock_.nowSeconds();
    std::lock_guard lock(mutex_);
    return lockedUntilLocked(login, from, now);
}

std::optional<long long> SignInBrake::lockedUntilLocked(const std::string &login,
                                                        const SignInSource &from,
                                                        long long now) const
{
    long long until = 0;
    for (const auto &key : {pairKey(login, from), addressKey(from.address)})
        if (const auto it = tallies_.find(key); it != tallies_.end())
            until = std::max(until, it->second.until);
    return until > now ? std::optional<long long>(until) : std::nullopt;
}

std::chrono::milliseconds SignInBrake::turnStep(const std::string &login)
{
    const long long now = clock_.nowSeconds();
    std::lock_guard lock(mutex_);
    return stepLocked(login, now);
}

std::chrono::milliseconds SignInBrake::stepLocked(const std::string &login, long long now) const
{
    const auto it = tallies_.find(loginKey(login));
    const bool recent = it != tallies_.end()
                        && now - it->second.lastFailure < settings_.lockSeconds;
    const auto checking = checking_.find(login);
    const int failures = (recent ? it->second.failures : 0)
                         + (checking == checking_.end() ? 0 : checking->second);
    const int beyond = failures - std::max(settings_.loginFailures, 1);
    if (beyond < 0)
        return std::chrono::milliseconds(0);
    long long step = std::max(settings_.firstWaitMs, 0LL);
    for (int i = 0; i < beyond && step < settings_.longestWaitMs; ++i)
        step *= 2;
    return std::chrono::milliseconds(std::min(step, std::max(settings_.longestWaitMs, 0LL)));
}

void SignInBrake::failed(const std::string &login, const SignInSource &from)
{
    const long long now = clock_.nowSeconds();
    std::lock_guard lock(mutex_);
    if (tallies_.size() > kKeptBrakeTallies)
        forgetPast(now);
    count(pairKey(login, from), settings_.loginFailures, now);
    if (!from.address.empty() && !isLoopback(from.address))
        count(addressKey(from.address), settings_.addressFailures, now);
    Tally &whole = tallies_[loginKey(login)];
    if (now - whole.lastFailure >= settings_.lockSeconds)
        whole.failures = 0;
    ++whole.failures;
    whole.lastFailure = now;
}

void SignInBrake::succeeded(const std::string &login, const SignInSource &from)
{
    std::lock_guard lock(mutex_);
    if (!from.device.empty() || !isLoopback(from.address))
        tallies_.erase(pairKey(login, from));
    if (const auto it = tallies_.find(addressKey(from.address)); it != tallies_.end())
        it->second.failures = 0;
}

int SignInBrake::rankOf(const std::string &login, const SignInSource &from) const
{
    if (!from.device.empty())
        return 0;
    const auto failures = tallies_.find(pairKey(login, from));
    return failures != tallies_.end() && failures->second.failures > 0 ? 2 : 1;
}

SignInTurn SignInBrake::takeTurn(const std::string &login,
                                 const SignInSource &from,
                                 std::uint64_t ticket)
{
    const auto now = SteadyClock::now();
    const long long clockNow = clock_.nowSeconds();
    std::lock_guard lock(mutex_);
    if (ticket) {
        const auto it = waiting_.find(ticket);
        if (it == waiting_.end())
            return turnOf(SignInTurn::Kind::Busy);
        if (it->second.granted) {
            const SignInSource waited = it->second.from;
            waiting_.erase(it);
            // Locked out while it waited: refused without a check.
            if (lockedUntilLocked(login, waited, clockNow))
                return turnOf(SignInTurn::Kind::Now);
            return checkNow(login);
        }
        if (now >= it->second.expires) {
            dropWaiting(ticket);
            return turnOf(SignInTurn::Kind::Busy);
        }
        return laterTurn(ticket, it->second.expires, it->second.from);
    }
    if (lockedUntilLocked(login, from, clockNow))
        return turnOf(SignInTurn::Kind::Now);
    const auto step = stepLocked(login, clockNow);
    Turns &turns = turns_[login];
    if (turns.waiting.empty() && (step.count() == 0 || now >= turns.next)) {
        turns.next = now + step;
        return checkNow(login);
    }
    const std::uint64_t issued = ++lastTicket_;
    const auto expires = now
                         + std::chrono::milliseconds(std::max(settings_.longestTurnWaitMs, 0LL));
    waiting_[issued] = Waiting{login, from, expires, false};
    turns.waiting.push_back(issued);
    return laterTurn(issued, expires, from);
}

SignInTurn SignInBrake::checkNow(const std::string &login)
{
    ++checking_[login];
    SignInTurn turn;
    turn.login = login;
    return turn;
}

void SignInBrake::endTurn(const SignInTurn &turn)
{
    if (turn.kind != SignInTurn::Kind::Now || turn.login.empty())
        return;
    std::lock_guard lock(mutex_);
    const auto it = checking_.find(turn.login);
    if (it != checking_.end() && --it->second <= 0)
        checking_.erase(it);
}

std::vector<std::uint64_t> SignInBrake::dueTurns()
{
    const auto now = SteadyClock::now();
    std::vector<std::uint64_t> due;
    std::lock_guard lock(mutex_);
    for (auto it = turns_.begin(); it != turns_.end();) {
        Turns &turns = it->second;
        // Those whose wait ran out are run again, to be turned away.
        for (const std::uint64_t ticket : turns.waiting)
            if (now >= waiting_.at(ticket).expires)
                due.push_back(ticket);
        std::erase_if(turns.waiting,
                      [&](std::uint64_t ticket) { return now >= waiting_.at(ticket).expires; });
        releaseLockedOut(turns, clock_.nowSeconds(), due);
        grantTurns(turns, it->first, due);
        it = turns.waiting.empty() && now >= turns.next ? turns_.erase(it) : std::next(it);
    }
    return due;
}

// Those waiting whose source was locked out meanwhile (guessers that came
// all at once, before their fifth failure) are refused at once, without a
// check: they take no turn from those behind them.
void SignInBrake::releaseLockedOut(Turns &turns, long long now, std::vector<std::uint64_t> &due)
{
    std::erase_if(turns.waiting, [&](std::uint64_t ticket) {
        Waiting &waiting = waiting_.at(ticket);
        if (!lockedUntilLocked(waiting.login, waiting.from, now))
            return false;
        waiting.granted = true;
        due.push_back(ticket);
        return true;
    });
}

// Grants the login's turns that came: the best ranked first, then the
// earliest. Ranks and the step are read at each grant, as the failures they
// count grow.
void SignInBrake::grantTurns(Turns &turns, const std::string &login, std::vector<std::uint64_t> &due)
{
    const auto now = SteadyClock::now();
    const long long clockNow = clock_.nowSeconds();
    while (!turns.waiting.empty() && now >= turns.next) {
        const auto rank = [&](std::uint64_t ticket) {
            return rankOf(login, waiting_.at(ticket).from);
        };
        const auto best = std::min_element(turns.waiting.begin(),
                                           turns.waiting.end(),
                                           [&](std::uint64_t a, std::uint64_t b) {
                                               return rank(a) < rank(b);
                                           });
        const std::uint64_t ticket = *best;
        turns.waiting.erase(best);
        waiting_.at(ticket).granted = true;
        due.push_back(ticket);
        turns.next = now + stepLocked(login, clockNow);
    }
}

void SignInBrake::forgetTurn(std::uint64_t ticket)
{
    std::lock_guard lock(mutex_);
    dropWaiting(ticket);
}

void SignInBrake::dropWaiting(std::uint64_t ticket)
{
    const auto it = waiting_.find(ticket);
    if (it == waiting_.end())
        return;
    if (const auto turns = turns_.find(it->second.login); turns != turns_.end())
        std::erase(turns->second.waiting, ticket);
    waiting_.erase(it);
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
