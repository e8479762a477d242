#pragma once

#include <QDate>
#include <QDateTime>

namespace zavo {

// The one place the client reads the current date and time. A test sets it
// to a chosen moment, from which it goes on as the wall clock does; `reset`
// goes back to the wall clock.
class ClientClock
{
public:
    // Local time.
    static QDateTime now();
    static QDate today();

    static void setNow(const QDateTime &moment);
    static void reset();
};

// Sets the client clock for the life of the guard.
class ScopedClientClock
{
public:
    explicit ScopedClientClock(const QDateTime &moment) { ClientClock::setNow(moment); }
    ~ScopedClientClock() { ClientClock::reset(); }
    ScopedClientClock(const ScopedClientClock &) = delete;
    ScopedClientClock &operator=(const ScopedClientClock &) = delete;
};

} // namespace zavo
