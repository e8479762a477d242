/*
 * Converts between calendar fields, ISO 8601 text, QDateTime and one signed microsecond count with
 * a UTC flag. Factories and the parser build the count through compose, and the getters take it
 * apart again with floor division, so readings before 1970 work too. For a local value the count
 * is the wall-clock reading, not an instant; the system time zone comes in only when a value
 * crosses between the two kinds or its instant is asked for. QDateTime does that step but holds
 * milliseconds, so the last three digits are carried around it by hand.
 */
#include "models/json/zavo_date_time.h"

#include "core/client_clock.h"

#include <QDateTime>
#include <QTimeZone>

namespace zavo {
namespace {

constexpr qint64 kMicrosPerDay = 86'400'000'000LL;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // The year is counted from March, which puts the leap day last: January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds down to a 400-year block for negative years as well, which keeps the year within the
    // block in 0..399 and so fit for unsigned.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the March-based year, from 0. Each five months from March hold 153 days: 1 March
    // gives 0, 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the sum is 4 * 146097 + 135080 = 719468, so the subtraction makes that day 0.
    return era * 146097 + qint64(doe) - 719468;
}

struct Civil
{
    qint64 year;
    unsigned month, day;
};

// The inverse of daysFromCivil, with the same March-based years and 400-year blocks of 146097
// days.
constexpr Civil civilFromDays(qint64 z)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term matters on the block's final
    // day only: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 y = qint64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

constexpr bool isLeap(qint64 y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be 1..12, because it indexes the table.
constexpr unsigned daysInMonth(qint64 y, unsigned m)
{
    constexpr unsigned table[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : table[m - 1];
}

// Rounds towards minus infinity, where plain division rounds towards zero: -1 microsecond falls on
// day -1 (1969-12-31), not on day 0. The divisor must not be zero.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
// Without the product floorDiv(a, b) * b, which leaves the range near its ends.
qint64 floorMod(qint64 a, qint64 b)
{
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

// Does no range checks. An hour of 24 simply runs into the next day, which parse relies on for
// "24:00".
constexpr qint64 compose(qint64 y, int mo, int d, int h, int mi, int s, qint64 us)
{
    return daysFromCivil(y, unsigned(mo), unsigned(d)) * kMicrosPerDay
           + ((qint64(h) * 60 + mi) * 60 + s) * 1'000'000 + us;
}

// The readings parse accepts: 0001-01-01T00:00 to 9999-12-31T23:59:59.999999,
// the server's own range. A year beyond about 292,000 would not even fit the
// microsecond count.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr qint64 kFirstMicros = compose(kFirstYear, 1, 1, 0, 0, 0, 0);
constexpr qint64 kLastMicros = compose(kLastYear, 12, 31, 23, 59, 59, 999'999);

// A cursor over text it does not own, so the text must outlive it. Reading methods check the end
// themselves; skip does not, so callers skip only what peek or runOfDigits has just seen.
class Scanner
{
public:
    explicit Scanner(std::string_view text)
        : m_text(text)
    {}

    bool atEnd() const { return m_pos == m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    bool accept(char c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    // Exactly `count` digits.
    bool digits(int count, int &out)
    {
        if (m_pos + size_t(count) > m_text.size())
            return false;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = m_text[m_pos + size_t(i)];
            if (!isDigit(c))
                return false;
            value = value * 10 + (c - '0');
        }
        // Position and result change only after every digit has matched, so a failed call leaves
        // both as they were.
        m_pos += size_t(count);
        out = value;
        return true;
    }
    size_t runOfDigits() const
    {
        size_t n = 0;
        while (m_pos + n < m_text.size() && isDigit(m_text[m_pos + n]))
            ++n;
        return n;
    }
    void skip(size_t n) { m_pos += n; }
    std::string_view rest(size_t n) const { return m_text.substr(m_pos, n); }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

} // namespace

ZavoDateTime ZavoDateTime::fromUtcMicros(qint64 micros)
{
    return ZavoDateTime(micros, true);
}
ZavoDateTime ZavoDateTime::fromLocalMicros(qint64 micros)
{
    return ZavoDateTime(micros, false);
}

ZavoDateTime ZavoDateTime::utc(
    int year, int month, int day, int hour, int minute, int second, int microsecond)
{
    return ZavoDateTime(compose(year, month, day, hour, minute, second, microsecond), true);
}

ZavoDateTime ZavoDateTime::local(
    int year, int month, int day, int hour, int minute, int second, int microsecond)
{
    return ZavoDateTime(compose(year, month, day, hour, minute, second, microsecond), false);
}

// A local value is copied field by field, which keeps its wall-clock reading without going through
// the time zone. Other time specs are reduced to their instant and become UTC.
ZavoDateTime ZavoDateTime::fromQDateTime(const QDateTime &value)
{
    if (value.timeSpec() == Qt::LocalTime) {
        const QDate d = value.date();
        const QTime t = value.time();
        return local(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec() * 1000);
    }
    return fromUtcMicros(value.toMSecsSinceEpoch() * 1000);
}

ZavoDateTime ZavoDateTime::currentLocal()
{
    return fromQDateTime(ClientClock::now());
}

std::optional<ZavoDateTime> ZavoDateTime::parse(QStringView text)
{
    // The scanner works on bytes, so this buffer has to live until the parse returns; the result
    // keeps no reference to it.
    const QByteArray utf8 = text.toUtf8();
    return parse(std::string_view(utf8.constData(), size_t(utf8.size())));
}

std::optional<ZavoDateTime> ZavoDateTime::parse(std::string_view text)
{
    Scanner s(text);
    // Year: four digits, or a sign and four to six.
    int sign = 1;
    const bool signedYear = s.peek() == '+' || s.peek() == '-';
    if (signedYear) {
        sign = s.peek() == '-' ? -1 : 1;
        s.skip(1);
    }
    const size_t yearRun = s.runOfDigits();
    // Compact form "20240102": the year is what precedes the last four digits.
    size_t yearDigits = 4;
    // A signed run of 4 to 6 digits is the year alone. One of 8 to 10 is the compact form:
    // "+0020240102" has ten digits, so six are year and "0102" remains for month and day.
    if (signedYear && yearRun >= 4 && yearRun <= 6)
        yearDigits = yearRun;
    else if (signedYear && yearRun >= 8 && yearRun <= 10)
        yearDigits = yearRun - 4;
    if (yearRun < 4)
        return std::nullopt;
    int year = 0;
    if (!s.digits(int(yearDigits), year))
        return std::nullopt;
    year *= sign;
    int month = 0, day = 0;
    // Dashes come in both places or in neither: "2024-0102" and "202401-02" are refused.
    const bool dashed = s.accept('-');
    if (!s.digits(2, month))
        return std::nullopt;
    if (dashed && !s.accept('-'))
        return std::nullopt;
    if (!s.digits(2, day))
        return std::nullopt;
    if (year < kFirstYear || year > kLastYear)
        return std::nullopt;
    // The month is tested first, so daysInMonth never sees one outside 1..12.
    if (month < 1 || month > 12 || day < 1 || unsigned(day) > daysInMonth(year, unsigned(month)))
        return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    qint64 micro = 0;
    bool hasTime = false;
    if (s.peek() == 'T' || s.peek() == 't' || s.peek() == ' ') {
        s.skip(1);
        hasTime = true;
        if (!s.digits(2, hour))
            return std::nullopt;
        const bool colon = s.accept(':');
        if (colon || Scanner::isDigit(s.peek())) {
            if (!s.digits(2, minute))
                return std::nullopt;
            const bool colon2 = s.accept(':');
            // Seconds may not bring in a colon that the minutes did not have: "0304:05" is
            // refused.
            if (colon2 != colon && colon2)
                return std::nullopt;
            if (colon2 || Scanner::isDigit(s.peek())) {
                if (!s.digits(2, second))
                    return std::nullopt;
                if (s.accept('.') || s.accept(',')) {
                    const size_t run = s.runOfDigits();
                    if (run == 0)
                        return std::nullopt;
                    const std::string_view frac = s.rest(run);
                    // Reads exactly six places, filling short fractions with zeros and ignoring
                    // further digits: ".5" gives 500000, ".1234567" gives 123456.
                    for (size_t i = 0; i < 6; ++i)
                        micro = micro * 10 + (i < frac.size() ? frac[i] - '0' : 0);
                    s.skip(run);
                }
            }
        }
        // Hour 24 is allowed only as exactly 24:00:00, meaning midnight at the start of the next
        // day.
        const bool endOfDay = hour == 24 && minute == 0 && second == 0 && micro == 0;
        if ((hour > 23 && !endOfDay) || minute > 59 || second > 59)
            return std::nullopt;
    }

    bool utc = false;
    qint64 offsetMinutes = 0;
    // A zone is read only after a time, so "2024-01-02Z" fails the end-of-text check below.
    if (hasTime) {
        s.accept(' ');
        if (s.accept('Z') || s.accept('z')) {
            utc = true;
        } else if (s.peek() == '+' || s.peek() == '-') {
            const int offsetSign = s.peek() == '-' ? -1 : 1;
            s.skip(1);
            int oh = 0, om = 0;
            if (!s.digits(2, oh))
                return std::nullopt;
            const bool colon = s.accept(':');
            if (colon || Scanner::isDigit(s.peek())) {
                if (!s.digits(2, om))
                    return std::nullopt;
            }
            if (oh > 23 || om > 59)
                return std::nullopt;
            utc = true;
            offsetMinutes = offsetSign * (oh * 60 + om);
        }
    }
    if (!s.atEnd())
        return std::nullopt;

    qint64 micros = compose(year, month, day, hour, minute, second, micro);
    // The offset is how far the written clock runs ahead of UTC, so it is subtracted: 03:04+02:00
    // becomes 01:04 UTC. It is zero for "Z" and for local readings.
    micros -= offsetMinutes * 60'000'000;
    // An offset or "24:00" can still carry the first or last day over the edge.
    if (micros < kFirstMicros || micros > kLastMicros)
        return std::nullopt;
    return ZavoDateTime(micros, utc);
}

int ZavoDateTime::year() const
{
    return int(civilFromDays(floorDiv(m_micros, kMicrosPerDay)).year);
}
int ZavoDateTime::month() const
{
    return int(civilFromDays(floorDiv(m_micros, kMicrosPerDay)).month);
}
int ZavoDateTime::day() const
{
    return int(civilFromDays(floorDiv(m_micros, kMicrosPerDay)).day);
}
int ZavoDateTime::hour() const
{
    return int(floorMod(m_micros, kMicrosPerDay) / 3'600'000'000LL);
}
int ZavoDateTime::minute() const
{
    // An hour divides a day evenly, so the day need not be removed first. The floored remainder is
    // never negative: -1 microsecond reads as 23:59:59.999999.
    return int(floorMod(m_micros, 3'600'000'000LL) / 60'000'000);
}
int ZavoDateTime::second() const
{
    return int(floorMod(m_micros, 60'000'000) / 1'000'000);
}
int ZavoDateTime::millisecond() const
{
    return int(floorMod(m_micros, 1'000'000) / 1000);
}
int ZavoDateTime::microsecond() const
{
    return int(floorMod(m_micros, 1000));
}

qint64 ZavoDateTime::microsSinceEpoch() const
{
    if (m_utc)
        return m_micros;
    // QDateTime places the local reading in the system time zone but drops the part below the
    // millisecond, which is added back here.
    return toQDateTime().toMSecsSinceEpoch() * 1000 + microsecond();
}

QDateTime ZavoDateTime::toQDateTime() const
{
    const QDate date(year(), month(), day());
    const QTime time(hour(), minute(), second(), millisecond());
    if (m_utc)
        return QDateTime(date, time, Qt::UTC);
    const QDateTime local(date, time, Qt::LocalTime);
    if (local.isValid())
        return local;
    // A reading the clocks skip as summer time starts (02:30 on the last
    // Sunday of March in Paris), which QDateTime holds as invalid, names the
    // moment as far past the hour the clocks left: 03:30, as the server reads it.
    return QDateTime(date.addDays(-1), time, Qt::LocalTime).addDays(1);
}

ZavoDateTime ZavoDateTime::toUtc() const
{
    return m_utc ? *this : fromUtcMicros(microsSinceEpoch());
}

ZavoDateTime ZavoDateTime::toLocal() const
{
    if (!m_utc)
        return *this;
    // Rounds down to match microsecond(), which is counted up from that millisecond. For -1 this
    // gives millisecond -1 plus 999 microseconds, which is -1 again; truncating would give 999.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(floorDiv(m_micros, 1000), Qt::LocalTime);
    ZavoDateTime out = fromQDateTime(local);
    out.m_micros += microsecond();
    return out;
}

QDate ZavoDateTime::localDate() const
{
    const ZavoDateTime local = toLocal();
    return QDate(local.year(), local.month(), local.day());
}

namespace {

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

// Years outside 0..9999 get a sign and at least six digits, as in "-000005". Such values can come
// from the factories, but parse does not read them back.
QString yearText(int year)
{
    if (year >= 0 && year <= 9999)
        return QString::number(year).rightJustified(4, QLatin1Char('0'));
    return (year < 0 ? QLatin1String("-") : QLatin1String("+"))
           + QString::number(qAbs(year)).rightJustified(6, QLatin1Char('0'));
}

} // namespace

QString ZavoDateTime::toDateString() const
{
    const Civil c = civilFromDays(floorDiv(m_micros, kMicrosPerDay));
    return yearText(int(c.year)) + QLatin1Char('-') + twoDigits(int(c.month)) + QLatin1Char('-')
           + twoDigits(int(c.day));
}

// Milliseconds are always written, microseconds only when not zero: 123 and 7 give ".123007". The
// "Z" is what lets parse restore the kind, as text without a zone is read as local. parse accepts
// both separators.
static QString timeText(const ZavoDateTime &v, QChar separator)
{
    QString out = v.toDateString() + separator + twoDigits(v.hour()) + QLatin1Char(':')
                  + twoDigits(v.minute()) + QLatin1Char(':') + twoDigits(v.second())
                  + QLatin1Char('.')
                  + QString::number(v.millisecond()).rightJustified(3, QLatin1Char('0'));
    if (v.microsecond())
        out += QString::number(v.microsecond()).rightJustified(3, QLatin1Char('0'));
    if (v.isUtc())
        out += QLatin1Char('Z');
    return out;
}

QString ZavoDateTime::toIso8601String() const
{
    return timeText(*this, QLatin1Char('T'));
}
QString ZavoDateTime::toString() const
{
    return timeText(*this, QLatin1Char(' '));
}

std::weak_ordering ZavoDateTime::operator<=>(const ZavoDateTime &other) const
{
    // Values of one kind compare by their counts, with no time zone lookup; mixed kinds compare by
    // instant. A UTC and a local value of the same moment are therefore equivalent here yet
    // unequal under ==, which is why the ordering is weak.
    if (m_utc == other.m_utc)
        return m_micros <=> other.m_micros;
    return microsSinceEpoch() <=> other.microsSinceEpoch();
}

} // namespace zavo
