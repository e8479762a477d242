#pragma once

#include <QtGlobal>

class QDate;
class QDateTime;
class QString;

namespace zavo::ZavoDatetimeExtension {

// 100-nanosecond units from 0001-01-01 00:00:00 UTC to 1970-01-01 00:00:00 UTC.
inline constexpr qint64 kUnixEpochTicks = 621355968000000000LL;

// The instant in 100-nanosecond units since 0001-01-01 00:00:00 UTC. The instant is
// used whatever the time spec, so the count is always a UTC count.
qint64 ticks(const QDateTime &dateTime);
// The same count for an instant held as microseconds since the Unix epoch.
qint64 ticksFromEpochMicroseconds(qint64 microseconds);

// Formats the wall-clock reading with a CLDR date pattern ("dd/MM/yyyy",
// "EEEE d MMMM yyyy", "HH:mm"...). Day and month names are always US English.
QString toStringFormatted(const QDateTime &dateTime, const QString &pattern);
QString toStringFormatted(const QDate &date, const QString &pattern);

} // namespace zavo::ZavoDatetimeExtension
