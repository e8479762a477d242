#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace zavo::server {

// Wall clock with an offset that tests move forward to expire sessions, or
// set to a given moment from which it goes on.
class Clock
{
public:
    std::chrono::system_clock::time_point now() const
    {
        return std::chrono::system_clock::now() + std::chrono::seconds(offsetSeconds_.load());
    }
    long long nowSeconds() const
    {
        return std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
    }
    void setOffsetSeconds(long long offset) { offsetSeconds_ = offset; }
    void setNow(std::chrono::system_clock::time_point moment)
    {
        using namespace std::chrono;
        offsetSeconds_ = duration_cast<seconds>(moment - system_clock::now()).count();
    }
    long long offsetSeconds() const { return offsetSeconds_; }

    // UTC ISO 8601 with microseconds, e.g. "2026-12-15T05:46:38.123456Z".
    std::string isoNow() const { return iso(now()); }
    static std::string iso(std::chrono::system_clock::time_point instant);
    // The wall-clock reading in this machine's time zone, without a zone.
    static std::string localIso(std::chrono::system_clock::time_point instant);

private:
    std::atomic<long long> offsetSeconds_{0};
};

} // namespace zavo::server
