#pragma once

#include <QtGlobal>

namespace zavo {

// The client clock's local calendar day, as days since 1970-01-01 in local
// time: the day of ClientClock::now(). Reading the local time asks the system
// for its zone (a file status on Linux) on every call; the day and its bounds
// are kept, and asked again once a second has passed or the day has ended.
qint64 clientClockLocalDay();

} // namespace zavo
