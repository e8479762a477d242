#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>
#include <string_view>

class QDate;
class QDateTime;

namespace zavo {

// A date-time to the microsecond that remembers whether it is UTC or local
// wall-clock time (QDateTime keeps milliseconds only). A local value holds the
// wall-clock reading itself, so reading and writing it never shifts it.
class ZavoDateTime
{
public:
    ZavoDateTime() = default; // 1970-01-01T00:00:00.000Z

    static ZavoDateTime fromUtcMicros(qint64 microsSinceEpoch);
    // Wall-clock reading as microseconds since 1970-01-01T00:00 local time.
    static ZavoDateTime fromLocalMicros(qint64 wallMicros);
    static ZavoDateTime utc(int year,
                            int month,
                            int day,
                            int hour = 0,
                            int minute = 0,
                            int second = 0,
                            int microsecond = 0);
    static ZavoDateTime local(int year,
                              int month,
                              int day,
                              int hour = 0,
                              int minute = 0,
                              int second = 0,
                              int microsecond = 0);
    static ZavoDateTime fromQDateTime(const QDateTime &value);
    static ZavoDateTime currentLocal();

    // ISO 8601: "2024-01-02", "2024-01-02T03:04", "2024-01-02 03:04:05.1234567",
    // compact "20240102T030405"; zone "Z", "+02:00", "+0200", "+02" (converted
    // to UTC) or none (local time). Any number of fraction digits; digits past
    // the microsecond are dropped. Nothing for text that is not a valid date,
    // or whose instant lies outside 0001-01-01T00:00 to 9999-12-31T23:59:59.999999.
    static std::optional<ZavoDateTime> parse(std::string_view text);
    static std::optional<ZavoDateTime> parse(QStringView text);

    bool isUtc() const { return m_utc; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int microsecond() const; // 0..999, below the millisecond

    // Raw reading: UTC micros since the epoch, or the local wall-clock reading.
    qint64 rawMicros() const { return m_micros; }
    // The instant, a local reading placed by the system time zone.
    qint64 microsSinceEpoch() const;

    ZavoDateTime toUtc() const;
    ZavoDateTime toLocal() const;
    // The day a clerk here sees: a local reading keeps its day, a UTC moment
    // takes the day the local clock showed at that instant.
    QDate localDate() const;
    QDateTime toQDateTime() const; // the sub-millisecond part is dropped

    // "2024-01-02T03:04:05.123456" (".123" when no microseconds), "Z" for UTC.
    QString toIso8601String() const;
    // "2024-01-02 03:04:05.123456", "Z" for UTC.
    QString toString() const;
    // "2024-01-02".
    QString toDateString() const;

    // Same reading and same kind; a UTC and a local value are never equal.
    bool operator==(const ZavoDateTime &) const = default;
    // Orders by instant.
    std::weak_ordering operator<=>(const ZavoDateTime &other) const;
    bool isAtSameMomentAs(const ZavoDateTime &other) const
    {
        return microsSinceEpoch() == other.microsSinceEpoch();
    }

private:
    ZavoDateTime(qint64 micros, bool utc)
        : m_micros(micros)
        , m_utc(utc)
    {}

    qint64 m_micros = 0;
    bool m_utc = true;
};

inline QString toString(const ZavoDateTime &value)
{
    return value.toString();
}

} // namespace zavo
