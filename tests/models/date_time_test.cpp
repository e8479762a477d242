// The microsecond date-time type: parsing, writing, conversions, order.
#include "models/json/zavo_date_time.h"
#include "time_zone_guard.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using zavo::ZavoDateTime;

// Holds borrowed pointers, so the text behind both members must outlive the table. Comparing the
// written form checks the fields and the UTC mark in one go, since a local value is written
// without the Z.
struct ParseCase
{
    const char *text;
    const char *iso; // toIso8601String of the result
};

TEST(ZavoDateTime, ParsesIsoForms)
{
    // The expected texts fix how fractions are written: three digits when nothing is left below
    // the millisecond, six otherwise, so .1 becomes .100 while .000001 stays whole. An offset is
    // folded into UTC and not kept: 01:04:05-0230 is 01:04:05 plus 2 h 30, written as 03:34:05
    // with a Z. 24:00:00 is taken as midnight of the next day, here carrying into 2025.
    const ParseCase cases[] = {
        {"2024-01-02T03:04:05.123456", "2024-01-02T03:04:05.123456"},
        {"2024-01-02T03:04:05.123456Z", "2024-01-02T03:04:05.123456Z"},
        {"2024-01-02T03:04:05Z", "2024-01-02T03:04:05.000Z"},
        {"2024-01-02T03:04:05.1Z", "2024-01-02T03:04:05.100Z"},
        {"2024-01-02T03:04:05.1234567891z", "2024-01-02T03:04:05.123456Z"}, // extra digits dropped
        {"2024-01-02T03:04:05,5", "2024-01-02T03:04:05.500"},
        {"2024-01-02 03:04:05.000001", "2024-01-02T03:04:05.000001"},
        {"2024-01-02", "2024-01-02T00:00:00.000"},
        {"2024-01-02T03:04", "2024-01-02T03:04:00.000"},
        {"2024-01-02T03", "2024-01-02T03:00:00.000"},
        {"20240102T030405", "2024-01-02T03:04:05.000"},
        {"2024-01-02T03:04:05+02:00", "2024-01-02T01:04:05.000Z"},
        {"2024-01-02T01:04:05-0230", "2024-01-02T03:34:05.000Z"},
        {"2024-01-02T01:04:05 +02", "2024-01-01T23:04:05.000Z"},
        {"2024-03-01T00:30:00+01:00", "2024-02-29T23:30:00.000Z"},
        {"2024-12-31T24:00:00", "2025-01-01T00:00:00.000"},
        {"1969-12-31T23:59:59.999999Z", "1969-12-31T23:59:59.999999Z"},
        {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00.000Z"},
        {"+002024-01-02T03:04:05Z", "2024-01-02T03:04:05.000Z"},
    };
    for (const ParseCase &c : cases) {
        const auto parsed = ZavoDateTime::parse(std::string_view(c.text));
        // Must be an ASSERT: it leaves the test on an empty optional, which the next lines
        // dereference.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->toIso8601String().toStdString(), c.iso) << c.text;
        // the written form reads back to the same value
        EXPECT_EQ(ZavoDateTime::parse(parsed->toIso8601String()), parsed) << c.text;
    }
}

TEST(ZavoDateTime, RejectsInvalidText)
{
    // Near misses of the accepted forms. 24:00:01 fails although 24:00:00 is read, 2023 has no 29
    // February, an offset needs two hour digits, a bare date takes no Z, and 2024-0102 mixes the
    // dashed and the compact form. The last entry is not valid UTF-8 and has to give an empty
    // result like the others.
    for (const char *text : {"",
                             "2024",
                             "2024-1-2",
                             "2024-01-32",
                             "2023-02-29",
                             "2024-13-01",
                             "2024-00-10",
                             "2024-01-02T25:00",
                             "2024-01-02T24:00:01",
                             "2024-01-02T03:60",
                             "2024-01-02T03:04:61",
                             "2024-01-02T03:04:05.",
                             "2024-01-02T03:04:05Q",
                             "2024-01-02T03:04:05+2",
                             "2024-01-02T03:04:05+24:00",
                             "2024-01-02Z",
                             "2024-01-02T",
                             "yesterday",
                             "2024-01-02T03:04:05Z trailing",
                             "2024-0102",
                             "\xff\xfe"}) {
        EXPECT_FALSE(ZavoDateTime::parse(std::string_view(text)).has_value()) << text;
    }
}

// Readings from 0001-01-01T00:00 to 9999-12-31T23:59:59.999999 only; beyond
// them the microsecond count would overflow (years past about 292,000) or
// the value would not be one the server keeps.
TEST(ZavoDateTime, RangeEdges)
{
    // Declared before the table because an entry keeps a pointer into its buffer. The 100,000
    // nines must be cut after the sixth digit: rounding up would carry the reading to 03:04:06.
    const std::string longFraction = "2024-01-02T03:04:05." + std::string(100000, '9') + "Z";
    // The limits apply to the moment after the offset is taken off. 00:30 at -01:00 on the first
    // day is 01:30 UTC, and 23:30 at +01:00 on the last day is 22:30 UTC, so both stay inside.
    const ParseCase accepted[] = {
        {"0001-01-01", "0001-01-01T00:00:00.000"},
        {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00.000Z"},
        {"0001-01-01T00:30:00-01:00", "0001-01-01T01:30:00.000Z"},
        {"9999-12-31", "9999-12-31T00:00:00.000"},
        {"9999-12-31T23:59:59.999999Z", "9999-12-31T23:59:59.999999Z"},
        {"9999-12-31T23:59:59.99999999999999999999999999Z", "9999-12-31T23:59:59.999999Z"},
        {"9999-12-31T23:30:00+01:00", "9999-12-31T22:30:00.000Z"},
        {"+009999-12-31T23:59:59Z", "9999-12-31T23:59:59.000Z"},
        {longFraction.c_str(), "2024-01-02T03:04:05.999999Z"},
    };
    for (const ParseCase &c : accepted) {
        const auto parsed = ZavoDateTime::parse(std::string_view(c.text));
        // Cut to 40 characters so that a failure on the long fraction does not print 100,000
        // digits.
        ASSERT_TRUE(parsed.has_value()) << std::string_view(c.text).substr(0, 40);
        EXPECT_EQ(parsed->toIso8601String().toStdString(), c.iso);
        EXPECT_EQ(ZavoDateTime::parse(parsed->toIso8601String()), parsed);
    }
    // Entries that miss the range by little as well as by far. 00:01 at -23:59 on the last day is
    // exactly midnight of the day after, one microsecond past the largest reading, and 00:30 at
    // +01:00 on the first day is 23:30 on the day before it.
    const char *const refused[] = {
        "0000-12-31", // the day before the first
        "0000-12-31T23:59:59.999999Z",
        "0001-01-01T00:30:00+01:00", // an offset carries it before the first day
        "0001-01-01T00:00:00+23:59",
        "+010000-01-01T00:00:00Z",   // the day after the last
        "9999-12-31T24:00:00",       // end of the last day is the next day
        "9999-12-31T23:30:00-01:00", // an offset carries it past the last day
        "9999-12-31T00:01:00-23:59",
        "-000001-06-15T12:00:00Z", // negative and huge years
        "+000000-01-01T00:00:00Z",
        "+999999-12-31T23:59:59.999999Z",
        "-999999-01-01T00:00:00Z",
        "+292278-01-01T00:00:00Z",
        "+1000000-01-01T00:00:00Z",
        "+99999999999999999999-01-01",
        "2024-01-02T03:04:05+99:99", // huge offsets
        "2024-01-02T03:04:05-9999",
        "2024-01-02T03:04:05+999999999999",
    };
    for (const char *text : refused)
        EXPECT_FALSE(ZavoDateTime::parse(std::string_view(text)).has_value()) << text;
}

TEST(ZavoDateTime, ExtremeReadingsGiveFieldsInRange)
{
    // These counts lie far outside the range that parse accepts, and fromUtcMicros takes them
    // without a check. The smallest ones matter most: in C++ the remainder of a negative number is
    // negative or zero, so an hour or microsecond taken from a plain remainder would fall below 0.
    for (const qint64 micros : {std::numeric_limits<qint64>::min(),
                                std::numeric_limits<qint64>::min() + 1,
                                std::numeric_limits<qint64>::max()}) {
        const auto t = ZavoDateTime::fromUtcMicros(micros);
        EXPECT_GE(t.hour(), 0) << micros;
        EXPECT_LE(t.hour(), 23) << micros;
        EXPECT_GE(t.microsecond(), 0) << micros;
        EXPECT_LE(t.microsecond(), 999) << micros;
    }
}

TEST(ZavoDateTime, FieldsAndTextForms)
{
    // The last argument is microseconds within the second, up to 999,999. 7008 splits into
    // millisecond 7 and microsecond 8, and reads .007008 in the text.
    const auto t = ZavoDateTime::utc(2024, 2, 29, 23, 59, 58, 7008);
    EXPECT_EQ(t.year(), 2024);
    EXPECT_EQ(t.month(), 2);
    EXPECT_EQ(t.day(), 29);
    EXPECT_EQ(t.hour(), 23);
    EXPECT_EQ(t.minute(), 59);
    EXPECT_EQ(t.second(), 58);
    EXPECT_EQ(t.millisecond(), 7);
    EXPECT_EQ(t.microsecond(), 8);
    EXPECT_EQ(t.toString(), "2024-02-29 23:59:58.007008Z");
    EXPECT_EQ(t.toDateString(), "2024-02-29");
    // Left-out time arguments mean midnight. The text has no Z because the value is local.
    EXPECT_EQ(ZavoDateTime::local(2024, 2, 29).toString(), "2024-02-29 00:00:00.000");
    // One microsecond before the epoch, a count of -1. The fields must round down to the previous
    // day; rounding toward zero would land on 1 January 1970.
    const auto before = ZavoDateTime::utc(1969, 12, 31, 23, 59, 59, 999999);
    EXPECT_EQ(before.day(), 31);
    EXPECT_EQ(before.microsecond(), 999);
}

TEST(ZavoDateTime, KindAndOrder)
{
    // The same reading in both kinds, so that the checks below differ by kind alone.
    const auto local = *ZavoDateTime::parse(std::string_view("2024-01-02T03:04:05"));
    const auto utc = *ZavoDateTime::parse(std::string_view("2024-01-02T03:04:05Z"));
    EXPECT_FALSE(local.isUtc());
    EXPECT_TRUE(utc.isUtc());
    // Equality includes the kind, so this holds even on a machine whose local time is UTC. To
    // compare moments across kinds, use isAtSameMomentAs.
    EXPECT_NE(local, utc);
    EXPECT_EQ(local.toUtc().toLocal(), local);
    EXPECT_TRUE(local.toUtc().isAtSameMomentAs(local));
    EXPECT_TRUE(
        utc.isAtSameMomentAs(*ZavoDateTime::parse(std::string_view("2024-01-02T05:04:05+02:00"))));
    EXPECT_LT(ZavoDateTime::utc(2024, 1, 1), ZavoDateTime::utc(2024, 1, 1, 0, 0, 0, 1));
    // The two days between them exceed any zone offset, so the result does not depend on the zone
    // of the machine: even at +14:00, local midnight on the 3rd is 10:00 UTC on the 2nd.
    EXPECT_LT(ZavoDateTime::utc(2024, 1, 1),
              ZavoDateTime::local(2024, 1, 3)); // across kinds by instant
}

TEST(ZavoDateTime, QDateTimeConversions)
{
    // QTime counts milliseconds, so its 123 must come back as 123000 microseconds.
    const QDateTime qUtc(QDate(2024, 5, 6), QTime(7, 8, 9, 123), Qt::UTC);
    const auto fromUtc = ZavoDateTime::fromQDateTime(qUtc);
    EXPECT_EQ(fromUtc, ZavoDateTime::utc(2024, 5, 6, 7, 8, 9, 123000));
    EXPECT_EQ(fromUtc.toQDateTime(), qUtc);

    const QDateTime qLocal(QDate(2024, 5, 6), QTime(7, 8, 9, 123), Qt::LocalTime);
    const auto fromLocal = ZavoDateTime::fromQDateTime(qLocal);
    EXPECT_EQ(fromLocal, ZavoDateTime::local(2024, 5, 6, 7, 8, 9, 123000));
    EXPECT_EQ(fromLocal.toQDateTime(), qLocal);

    // A fixed offset has no kind of its own here and turns into UTC: 07:08:09 less 3600 seconds is
    // 06:08:09.
    const QDateTime qOffset(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(ZavoDateTime::fromQDateTime(qOffset), ZavoDateTime::utc(2024, 5, 6, 6, 8, 9));
    // microseconds below the millisecond do not survive QDateTime
    EXPECT_EQ(ZavoDateTime::utc(2024, 1, 1, 0, 0, 0, 1999).toQDateTime().time().msec(), 1);
}

TEST(ZavoDateTime, ALocalTimeTheClocksSkipOrRepeatIsTheMomentItNames)
{
    // Has to stand before the table and live through the loop, since the expected UTC moments hold
    // for the Paris clock rules alone.
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    // Each moment is the local reading less the offset in force. On 28 March, 01:59 less 1 h is
    // 00:59 UTC and 03:00 less 2 h is 01:00 UTC; the skipped 02:30 is counted with the winter hour
    // and gives 01:30 UTC. On 31 October the table expects the first pass, 02:30 less 2 h, which
    // is 00:30 UTC.
    const struct
    {
        ZavoDateTime local;
        QDateTime moment;
    } cases[] = {
        // From 02:00 the clocks go to 03:00: 02:30 is half an hour past 02:00 CET.
        {ZavoDateTime::local(2027, 3, 28, 2, 30),
         QDateTime(QDate(2027, 3, 28), QTime(1, 30), Qt::UTC)},
        {ZavoDateTime::local(2027, 3, 28, 1, 59),
         QDateTime(QDate(2027, 3, 28), QTime(0, 59), Qt::UTC)},
        {ZavoDateTime::local(2027, 3, 28, 3, 0),
         QDateTime(QDate(2027, 3, 28), QTime(1, 0), Qt::UTC)},
        // 02:30 on 31 October comes twice; either moment is that reading.
        {ZavoDateTime::local(2027, 10, 31, 2, 30),
         QDateTime(QDate(2027, 10, 31), QTime(0, 30), Qt::UTC)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.local.toIso8601String().toStdString());
        const QDateTime converted = c.local.toQDateTime();
        EXPECT_TRUE(converted.isValid());
        EXPECT_EQ(converted.toUTC(), c.moment);
        // The date alone is compared, because the clock time may differ from the reading: the
        // skipped 02:30 is 01:30 UTC, which Paris clocks show as 03:30.
        EXPECT_EQ(converted.date(), QDate(c.local.year(), c.local.month(), c.local.day()));
        // Ties the value's own count to the QDateTime path, so the two conversions cannot disagree
        // about a skipped or repeated hour. The factor 1000 turns milliseconds into microseconds.
        EXPECT_EQ(c.local.microsSinceEpoch(), c.moment.toMSecsSinceEpoch() * 1000);
    }
}

} // namespace
