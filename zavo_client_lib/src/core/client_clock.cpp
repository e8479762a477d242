#include "core/client_clock.h"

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

} // namespace zavo
