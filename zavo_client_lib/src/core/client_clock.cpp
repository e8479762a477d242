/*
 * Gives the client's time as the wall clock plus one shared offset in milliseconds, which setNow
 * sets and reset returns to 0. The offset is atomic, so threads can read it while another sets it.
 */
#include "core/client_clock.h"
#include "core/client_clock_day.h"

#include <atomic>

namespace zavo {

namespace {

std::atomic<qint64> offsetMs{0};

} // namespace

QDateTime ClientClock::now()
{
    const qint64 offset = offsetMs.load();
    const QDateTime wall = QDateTime::currentDateTime();
    return offset == 0 ? wall : wall.addMSecs(offset);
}

QDate ClientClock::today()
{
    return now().date();
}

void ClientClock::setNow(const QDateTime &moment)
{
    offsetMs = moment.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
}

void ClientClock::reset()
{
    offsetMs = 0;
}

// Each thread keeps its own last answer, so no lock is needed.
qint64 clientClockLocalDay()
{
    struct Kept
    {
        qint64 checkedMs = 0;
        qint64 fromMs = 0;
        // An end before the start makes the first call miss the kept day.
        qint64 untilMs = -1;
        qint64 day = 0;
    };
    constexpr qint64 kRecheckMs = 1000;
    thread_local Kept kept;
    const qint64 instant = QDateTime::currentMSecsSinceEpoch() + offsetMs.load();
    // An instant earlier than the last check also misses, which covers a clock set back.
    if (instant >= kept.fromMs && instant < kept.untilMs && instant >= kept.checkedMs
        && instant - kept.checkedMs < kRecheckMs)
        return kept.day;
    const QDate date = QDateTime::fromMSecsSinceEpoch(instant, Qt::LocalTime).date();
    kept.checkedMs = instant;
    kept.fromMs = date.startOfDay().toMSecsSinceEpoch();
    // Taken from the next date's start, not by adding 24 hours, since a day with a daylight saving
    // change is shorter or longer.
    kept.untilMs = date.addDays(1).startOfDay().toMSecsSinceEpoch();
    kept.day = date.toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    return kept.day;
}

} // namespace zavo
