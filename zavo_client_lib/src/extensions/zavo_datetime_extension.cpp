/*
 * Turns dates into tick counts and into text laid out by a pattern. The formatter walks the
 * pattern once: quoted parts and characters that are not ASCII letters are copied, while each run
 * of one repeated letter goes to field, which picks the value and its width. Both public
 * formatters feed that same walk, and a date without a time is read as midnight.
 */
#include "extensions/zavo_datetime_extension.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace zavo::ZavoDatetimeExtension {

qint64 ticksFromEpochMicroseconds(qint64 microseconds)
{
    // One microsecond is ten ticks, so microsecond 1 gives 621355968000000010. An instant before
    // 1970 comes in negative and lowers the count below the epoch's.
    return microseconds * 10 + kUnixEpochTicks;
}

qint64 ticks(const QDateTime &dateTime)
{
    // Qt gives whole milliseconds here, so the count is a multiple of 10000.
    return ticksFromEpochMicroseconds(dateTime.toMSecsSinceEpoch() * 1000);
}

namespace {

QString padded(qint64 number, qsizetype width)
{
    // The sign is set aside and not counted in the width: -5 at width 3 gives "-005". A number
    // longer than the width is kept whole.
    const QString digits = QString::number(qAbs(number));
    const QString body = digits.size() < width ? QString(width - digits.size(), u'0') + digits
                                               : digits;
    return number < 0 ? u'-' + body : body;
}

// One run of a CLDR pattern letter, e.g. "MMMM" -> ('M', 4).
QString field(QChar letter, qsizetype count, const QDate &date, const QTime &time)
{
    // Names follow the fixed formatting locale, never the UI language.
    static const QLocale names(QLocale::English, QLocale::UnitedStates);
    const int hour = time.hour();
    switch (letter.unicode()) {
    case 'y':
    case 'u':
        // Only a run of two cuts the year: for 2024, "yy" gives 24, "y" gives 2024 and "yyyyy"
        // gives 02024.
        if (count == 2)
            return padded(date.year() % 100, 2);
        return padded(date.year(), count);
    case 'M':
    case 'L':
        if (count >= 5)
            return names.standaloneMonthName(date.month(), QLocale::NarrowFormat);
        if (count == 4)
            return names.monthName(date.month(), QLocale::LongFormat);
        if (count == 3)
            return names.monthName(date.month(), QLocale::ShortFormat);
        return padded(date.month(), count);
    case 'd':
        return padded(date.day(), count);
    case 'D':
        return padded(date.dayOfYear(), count);
    case 'E':
    case 'c':
        if (count >= 5)
            return names.standaloneDayName(date.dayOfWeek(), QLocale::NarrowFormat);
        if (count == 4)
            return names.dayName(date.dayOfWeek(), QLocale::LongFormat);
        return names.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    case 'a':
        return hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    case 'H':
        return padded(hour, count);
    // The four hour letters differ at the ends of their ranges: midnight is 0 with H and K, 24
    // with k and 12 with h; noon is 0 with K.
    case 'k':
        return padded(hour == 0 ? 24 : hour, count);
    case 'h':
        return padded(hour % 12 == 0 ? 12 : hour % 12, count);
    case 'K':
        return padded(hour % 12, count);
    case 'm':
        return padded(time.minute(), count);
    case 's':
        return padded(time.second(), count);
    case 'S': {
        // Fraction of the second, truncated to `count` digits.
        QString fraction = padded(time.msec(), 3);
        // The padding comes first so that 7 ms reads "007": "S" then gives 0, "SSS" gives 007 and
        // "SSSSSS" gives 007000.
        if (count <= 3)
            return fraction.left(count);
        return fraction + QString(count - 3, u'0');
    }
    default:
        return QString(count, letter);
    }
}

QString format(const QDate &date, const QTime &time, const QString &pattern)
{
    QString out;
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    while (i < n) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // '' is a literal quote; '...' is literal text.
            if (i + 1 < n && pattern[i + 1] == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            // Inside quotes a doubled quote stands for one, so 'o''clock' gives o'clock. An
            // unclosed quote makes the rest of the pattern literal.
            ++i;
            while (i < n) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < n && pattern[i + 1] == u'\'') {
                        out += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += pattern[i++];
            }
            continue;
        }
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            qsizetype run = 1;
            while (i + run < n && pattern[i + run] == c)
                ++run;
            out += field(c, run, date, time);
            i += run;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

QString toStringFormatted(const QDateTime &dateTime, const QString &pattern)
{
    return format(dateTime.date(), dateTime.time(), pattern);
}

QString toStringFormatted(const QDate &date, const QString &pattern)
{
    return format(date, QTime(0, 0), pattern);
}

} // namespace zavo::ZavoDatetimeExtension
